#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every language's data is whole: each folder of languages/ but Czech's (the
# texts' own) holds the .ts file of its code, which says that language, is
# what lupdate makes of the code's texts today (a text added, changed or
# removed in the code and not in the file fails), and has every text
# translated; and its pictures with words, each as make-artwork draws it
# from that translation.
#
#   bash tests/languages/test-languages.sh LUPDATE LRELEASE MAKE_ARTWORK SOURCE_LIST
source "$(dirname "${BASH_SOURCE[0]}")/../tools/testing.sh"
lupdate=$1
lrelease=$2
make_artwork=$3
sources=$4

for folder in "$repo"/languages/*/; do
    code=$(basename "$folder")
    start_case "$code"
    ts=$folder/teplomery_$code.ts
    if [ "$code" = cs ]; then
        check "Czech takes no translation" [ ! -e "$ts" ]
        continue
    fi
    if ! [ -f "$ts" ]; then
        check "it has teplomery_$code.ts" false
        continue
    fi
    check "it says its language" grep -q "<TS version=\"2.1\" language=\"$code\" sourcelanguage=\"cs\">" "$ts"
    copy=$scratch/$code.ts
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none "@$sources" -ts "$copy" > /dev/null
    check "it is up to date with the code (run the update_translations target)" diff -u "$ts" "$copy"
    check "every text is translated" not grep -qE '<translation type="unfinished"|<translation>\s*</translation>|<translation/>' "$ts"
    "$lrelease" -silent "$ts" -qm "$scratch/$code.qm"
    QT_QPA_PLATFORM=offscreen "$make_artwork" --language "$scratch/$code.qm" "$scratch/$code" 2> /dev/null
    for picture in title.jpg commentary.jpg commentary-lit.jpg; do
        check "it has $picture as make-artwork draws it (tools/artwork)" cmp -s "$folder/$picture" "$scratch/$code/$picture"
    done
done
finish
