#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C and C++ source of the tree is in the style .clang-format
# states, with clang-format --dry-run --Werror, and lists the files that are
# not. Exits 1 when there are any. With --fix it formats those files instead.
#
# check-format.sh [--fix] [FILE...]   (default: every tracked .c, .cpp and .h)
#
# Needs Debian's clang-format; .clang-format is tuned for version 14, and
# another version may format some lines its own way. Set CLANG_FORMAT to use a
# particular binary.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
clang_format=${CLANG_FORMAT:-clang-format}

fix=0
if [ "${1:-}" = --fix ]; then
    fix=1
    shift
fi
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (Debian package clang-format)" >&2
    exit 2
fi
version=$("$clang_format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
[ "$version" = 14 ] || echo "check-format: $clang_format is version $version; .clang-format is tuned for 14" >&2

if [ $# -gt 0 ]; then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
else
    mapfile -t files < <(find . \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -type f \
        ! -path './build*' ! -path '*/node_modules/*' | sed 's|^\./||' | LC_ALL=C sort)
fi

# clang-format reads the JavaScript in an emscripten EM_JS body as C++ and
# breaks it (() => {} becomes () = > {}), so each such body has to be fenced
# with // clang-format off and // clang-format on.
unfenced=$(for file in "${files[@]}"; do
    awk -v file="$file" '/^EM_JS\(/ && previous != "// clang-format off" { print file ":" FNR }
                         { previous = $0 }' "$file"
done)
if [ -n "$unfenced" ]; then
    echo "EM_JS without // clang-format off on the line before:" >&2
    echo "$unfenced" >&2
fi

# One clang-format a file, four at a time; each file that differs is printed
# with the number of places where it does.
# A failure other than a difference (a bad .clang-format, say) counts too.
# shellcheck disable=SC2016 # the script of sh -c, expanded where it runs
differing=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P 4 sh -c '
    report=$("$0" --dry-run --Werror "$1" 2>&1) && exit 0
    places=$(printf "%s\n" "$report" | grep -c "code should be clang-formatted")
    if [ "$places" = 0 ]; then
        echo "$1 (clang-format failed: $(printf "%s\n" "$report" | head -n 1))"
    else
        [ "$places" = 1 ] && echo "$1 (1 place)" || echo "$1 ($places places)"
    fi
' "$clang_format" | LC_ALL=C sort)

if [ -z "$differing" ]; then
    echo "check-format: ${#files[@]} files in the style of .clang-format"
    [ -z "$unfenced" ] || exit 1
    exit 0
fi
if [ "$fix" = 1 ]; then
    [ -z "$unfenced" ] || { echo "check-format: fence those first; nothing formatted" >&2; exit 1; }
    echo "check-format: formatting"
    echo "$differing"
    # Each line is "FILE (N places)".
    # shellcheck disable=SC2001 # one substitution a line, not of the whole
    sed 's/ ([^()]*)$//' <<<"$differing" | xargs -d '\n' "$clang_format" -i
    exit 0
fi
echo "check-format: not in the style of .clang-format (tools/check-format.sh --fix formats them):"
echo "$differing"
exit 1
