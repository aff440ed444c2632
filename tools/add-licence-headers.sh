#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds the REUSE header (SPDX-FileCopyrightText and SPDX-License-Identifier) to
# every file of the tree that can carry a comment and has no SPDX line yet, in
# that file's comment form. Files that cannot carry one (pictures, sound, JSON,
# the commentary's text, lupdate's translations, the manual page, Debian's
# changelog and copyright, the patches to Qt) are described in .reuse/dep5
# instead and left alone here; `reuse lint` (tools/check-licences.sh) reports anything missed.
#
# add-licence-headers.sh [FILE...]   (default: every tracked file)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

year=2026
holder=$(sed -n 's/^set(TEPLOMERY_PUBLISHER "\(.*\)")$/\1/p' CMakeLists.txt)
[ -n "$holder" ] || { echo "add-licence-headers: no TEPLOMERY_PUBLISHER in CMakeLists.txt" >&2; exit 1; }
licence=GPL-3.0-or-later

# The comment form of a file: // # ; or <!-- (HTML, Markdown, XML); empty for
# a file that takes none.
form_of() {
    case $1 in
    *.c | *.cpp | *.h | *.js | *.mjs | *.rc.in) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | .gitignore | */.gitignore | *.supp | *.desktop) echo '#' ;;
    # Their readers skip lines that start with #.
    cmake/deb/lintian-overrides | cmake/windows/product.txt.in | tests/package/*.txt) echo '#' ;;
    *.def) echo ';' ;;
    *.html | *.md | *.xml | *.wxs) echo '<!--' ;;
    *) if head -n 1 "$1" | grep -q '^#!'; then echo '#'; fi ;;
    esac
}

# REUSE-IgnoreStart
has_header() {
    # The tag after at most a comment marker, at the start of a line.
    grep -qE '^\S*\s?SPDX-License-Identifier: ' "$1"
}

header() {
    local form=$1 own=$2
    if [ "$form" = '<!--' ]; then
        printf '<!--\nSPDX-FileCopyrightText: %s %s\nSPDX-License-Identifier: %s\n-->\n' "$year" "$holder" "$own"
    else
        printf '%s SPDX-FileCopyrightText: %s %s\n%s SPDX-License-Identifier: %s\n' \
            "$form" "$year" "$holder" "$form" "$own"
    fi
}
# REUSE-IgnoreEnd

add_header() {
    local file=$1 form=$2 own=$licence keep=0 next tmp
    # AppStream wants its metadata under a permissive licence; the file names it.
    if [[ $file == *.metainfo.xml ]]; then
        own=$(sed -n 's:.*<metadata_license>\(.*\)</metadata_license>.*:\1:p' "$file")
    fi
    # A shebang, <!doctype> or XML declaration has to stay the first line.
    case $(head -n 1 "$file") in
    '#!'* | '<!doctype'* | '<!DOCTYPE'* | '<?xml'*) keep=1 ;;
    esac
    next=$(sed -n "$((keep + 1))p" "$file")
    tmp=$(mktemp)
    {
        head -n "$keep" "$file"
        header "$form" "$own"
        # The header joins a comment that opens the file, else a blank line
        # sets it off.
        if [ -n "$next" ] && [[ $next != "$form"* ]]; then
            echo
        fi
        tail -n "+$((keep + 1))" "$file"
    } >"$tmp"
    # Written over in place, so that the file keeps its mode.
    cat "$tmp" >"$file"
    rm -f "$tmp"
    echo "$file"
}

main() {
    local files file form
    if [ $# -gt 0 ]; then
        files=("$@")
    elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files)
    else
        mapfile -t files < <(find . -type f ! -path './.git/*' ! -path './build*' ! -path '*/node_modules/*' |
            sed 's|^\./||' | LC_ALL=C sort)
    fi
    for file in "${files[@]}"; do
        case $file in
        LICENSE | LICENSES/* | .reuse/*) continue ;;
        esac
        [ -f "$file" ] || continue
        has_header "$file" && continue
        form=$(form_of "$file")
        [ -z "$form" ] || add_header "$file" "$form"
    done
}

# On one line, so that bash has read all it runs before it may rewrite this
# very file.
main "$@"; exit 0
