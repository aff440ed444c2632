#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes each language's words into the menu entry (GenericName[xx],
# Comment[xx], Keywords[xx], and an action that starts the program in that
# language) and the software centre's summary into the metainfo, from the
# languages' .ts files. The Czech lines ([cs], xml:lang
# "cs") are the texts that are translated; English, the international
# default, is the untranslated value. The generic name is the title's words
# (context Artwork), the others are in context DesktopEntry
# (assets/desktop/entry-texts.cpp, which lupdate reads).
#
#   bash tools/desktop/translate-entry.sh [OUT_DIR]   (default: assets/desktop, in place)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/tools/ts.sh"
entry=$repo/assets/desktop/cz.teplomery.Teplomery.desktop
metainfo=$repo/assets/desktop/cz.teplomery.Teplomery.metainfo.xml
out=${1:-$repo/assets/desktop}

die() { echo "translate-entry: $*" >&2; exit 1; }

declare -A context=([GenericName]=Artwork [Comment]=DesktopEntry [Keywords]=DesktopEntry [summary]=DesktopEntry
                    [Action]=DesktopEntry)
codes=()
for ts in "$repo"/languages/*/teplomery_*.ts; do
    codes+=("$(basename "$(dirname "$ts")")")
done

# A language's words for a key's Czech text, as the .ts file has them.
words() { # CODE KEY CZECH
    local said
    said=$(translation "$repo/languages/$1/teplomery_$1.ts" "${context[$2]}" "$3")
    [ -n "$said" ] || die "languages/$1/teplomery_$1.ts has no translation of '$3' (context ${context[$2]})"
    printf '%s\n' "$said"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The entry's actions, one a language: the program started in it, named in
# its own words, as a pupil on a computer set to another language finds it.
codes_with_czech=(cs "${codes[@]}")
actions=$(printf '%s;' "${codes_with_czech[@]}")
action_groups=""
for code in "${codes_with_czech[@]}"; do
    own=Česky
    [ "$code" = cs ] || own=$(words "$code" Action Česky | plain)
    action_groups+=$'\n'"[Desktop Action $code]"$'\n'"Name=$own"$'\n'"Exec=teplomery --language $code"$'\n'
done

declare -A czech_of=() written=()
for key in GenericName Comment Keywords; do
    czech_of[$key]=$(sed -n "s/^$key\[cs\]=//p" "$entry")
    [ -n "${czech_of[$key]}" ] || die "$entry has no ${key}[cs]"
done
while IFS= read -r line; do
    # The actions are written anew at the end.
    [[ $line != "[Desktop Action "* ]] || break
    [[ $line != Actions=* ]] || continue
    if ! [[ $line =~ ^(GenericName|Comment|Keywords)(\[[a-z]+\])?= ]]; then
        printf '%s\n' "$line"
        continue
    fi
    key=${BASH_REMATCH[1]}
    [ -z "${written[$key]:-}" ] || continue
    written[$key]=1
    czech=${czech_of[$key]}
    printf '%s=%s\n' "$key" "$(words en "$key" "$czech" | plain)"
    printf '%s[cs]=%s\n' "$key" "$czech"
    for code in "${codes[@]}"; do
        [ "$code" = en ] || printf '%s[%s]=%s\n' "$key" "$code" "$(words "$code" "$key" "$czech" | plain)"
    done
done < "$entry" > "$tmp/entry"
# The entry's group ends at the last line with something on it.
sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$tmp/entry"
printf 'Actions=%s\n%s' "$actions" "$action_groups" >> "$tmp/entry"

czech=$(sed -n 's|^ *<summary xml:lang="cs">\(.*\)</summary>$|\1|p' "$metainfo")
[ -n "$czech" ] || die "$metainfo has no Czech summary"
summaries="  <summary>$(words en summary "$czech")</summary>"$'\n'"  <summary xml:lang=\"cs\">$czech</summary>"
for code in "${codes[@]}"; do
    [ "$code" = en ] || summaries+=$'\n'"  <summary xml:lang=\"$code\">$(words "$code" summary "$czech")</summary>"
done
awk -v summaries="$summaries" '
    /^ *<summary[ >]/ { if (!done) print summaries; done = 1; next }
    { print }
' "$metainfo" > "$tmp/metainfo"

mkdir -p "$out"
mv "$tmp/entry" "$out/$(basename "$entry")"
mv "$tmp/metainfo" "$out/$(basename "$metainfo")"
