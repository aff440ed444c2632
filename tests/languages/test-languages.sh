#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every language's data is whole: each folder of languages/ but Czech's (the
# texts' own) holds the .ts file of its code, which says that language, is
# what lupdate makes of the code's texts today (a text added, changed or
# removed in the code and not in the file fails), and has every text
# translated.
#
#   bash tests/languages/test-languages.sh LUPDATE SOURCE_LIST
source "$(dirname "${BASH_SOURCE[0]}")/../tools/testing.sh"
lupdate=$1
sources=$2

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
done
finish
