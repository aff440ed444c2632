#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every language's data is whole: each folder of languages/ but Czech's (the
# texts' own) holds the .ts file of its code, which says that language, is
# what lupdate makes of the code's texts today (a text added, changed or
# removed in the code and not in the file fails), and has every text
# translated; its pictures with words, each as make-artwork draws it from
# that translation, whose words tesseract reads back from them; and its
# commentary's text, voice and recording, as make-commentary speaks it; and a
# list of all its texts for a native speaker's review. The
# menu entry and the metainfo carry every language's words.
#
#   bash tests/languages/test-languages.sh LUPDATE LRELEASE MAKE_ARTWORK SOURCE_LIST
source "$(dirname "${BASH_SOURCE[0]}")/../tools/testing.sh"
source "$repo/tools/ts.sh"
lupdate=$1
lrelease=$2
make_artwork=$3
sources=$4

# Tesseract's data for each language (Debian's tesseract-ocr-LANG).
declare -A ocr_language=([cs]=ces [sk]=slk [uk]=ukr [en]=eng [de]=deu [pl]=pol)


# What tesseract reads in a part of a picture, enlarged, as one line: white
# words on red negated, dark ones on the plate as they are.
read_back() { # PICTURE CROP LANGUAGE [-negate]
    local negate=()
    [ $# -lt 4 ] || negate=("$4")
    convert "$1" -crop "$2" +repage -scale 400% -colorspace gray "${negate[@]}" "$scratch/words.png"
    tesseract "$scratch/words.png" - -l "$3" --psm 7 2> /dev/null | tr -d '\f' | sed '/^ *$/d'
}

# Whether make-commentary speaks a language's text into the committed file.
spoken_as_committed() { # CODE SCRATCH COMMITTED
    bash "$repo/tools/commentary/make-commentary.sh" "$1" "$2" > /dev/null 2>&1 && cmp -s "$2" "$3"
}

# Whether the review list of a language lists that many texts, each
# translated.
reviewable() { # CODE MESSAGES
    local list
    list=$(bash "$repo/tools/review-list.sh" "$1") || return 1
    [ "$(grep -cE '^\| [0-9]+ \|' <<< "$list")" = "$2" ] && ! grep -qF '(not translated)' <<< "$list"
}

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
    for file in commentary.txt voice; do
        check "it has $file" [ -s "$folder/$file" ]
    done
    check "it has commentary.wav as make-commentary speaks it (tools/commentary)" \
        spoken_as_committed "$code" "$scratch/$code.wav" "$folder/commentary.wav"
    messages=$(grep -c '<message>' "$ts")
    check "its review list (tools/review-list.sh) has its $messages texts and its commentary" \
        reviewable "$code" "$messages"
    tesseract=${ocr_language[$code]:-}
    if [ -z "$tesseract" ]; then
        check "the test knows tesseract's name for $code (ocr_language)" false
        continue
    fi
    title=$(translation "$ts" Artwork "Teplotní stupnice")
    button=$(translation "$ts" Artwork "Komentář")
    check "the title reads '$title'" [ "$(read_back "$folder/title.jpg" 201x27+0+0 "$tesseract" -negate)" = "$title" ]
    check "the button reads '$button'" [ "$(read_back "$folder/commentary.jpg" 67x27+27+0 "$tesseract")" = "$button" ]
done

# The menu entry and the software centre's summary in every language.
start_case "menu entry"
if bash "$repo/tools/desktop/translate-entry.sh" "$scratch/desktop" 2> "$scratch/entry.err"; then
    for file in cz.teplomery.Teplomery.desktop cz.teplomery.Teplomery.metainfo.xml; do
        check "$file is as translate-entry.sh writes it (tools/desktop)" \
            cmp -s "$repo/assets/desktop/$file" "$scratch/desktop/$file"
    done
else
    check "translate-entry.sh finds every translation: $(cat "$scratch/entry.err")" false
fi
finish
