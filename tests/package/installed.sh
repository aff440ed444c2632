#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as installed in the throw-away root, and taken out of it again.
#
# installed.sh check ROOT    installed, every library the program and its sound
#                            module link is there, the fonts the panel names are
#                            found, and the machine itself has no such package
# installed.sh remove ROOT   apt-get remove takes out every file of the package
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
if [ $# -ne 2 ] || { [ "$1" != check ] && [ "$1" != remove ]; }; then
    echo "usage: installed.sh check|remove ROOT" >&2
    exit 2
fi
root=$2
[ -d "$root/usr" ] || { echo "FAIL: no root at $root" >&2; exit 1; }
in_root() { bash "$here/root.sh" run "$root" "$@"; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The files of the package, from the list its contents are checked against.
packaged_files() { grep -v '^#' "$here/contents.txt" | awk '$1 !~ /^d/ { sub(/^\./, "", $3); print $3 }'; }

if [ "$1" = check ]; then
    # shellcheck disable=SC2016 # dpkg-query's own field
    status=$(in_root dpkg-query -W -f '${Status}' teplomery 2>&1) || true
    [ "$status" = "install ok installed" ] || fail "teplomery in the root: '$status'"
    for file in $(packaged_files); do
        [ -f "$root$file" ] || fail "$file is not installed"
    done
    # The program behind the launcher, which is linked statically.
    if ! libraries=$(in_root ldd /usr/lib/teplomery/teplomery /usr/lib/teplomery/teplomery-sound.so 2>&1); then
        fail "ldd cannot read the program and its sound module: $libraries"
    elif grep -q 'not found' <<< "$libraries"; then
        fail "libraries the package's Depends do not bring: $(grep 'not found' <<< "$libraries")"
    fi
    for family in "Arial:Liberation Sans" "Arial Narrow:Liberation Sans Narrow"; do
        found=$(in_root fc-match -f '%{family[0]}' "${family%%:*}")
        [ "$found" = "${family##*:}" ] || fail "'${family%%:*}' is drawn in '$found', not ${family##*:}"
    done
    if dpkg-query -W teplomery >/dev/null 2>&1; then
        fail "the machine itself has a teplomery package: $(dpkg-query -W teplomery)"
    fi
else
    in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -q teplomery' || fail "apt-get remove teplomery"
    # shellcheck disable=SC2016 # dpkg-query's own field
    status=$(in_root dpkg-query -W -f '${Status}' teplomery 2>/dev/null) || true
    # With a postrm script of its own, dpkg keeps the package's name until a purge.
    case "$status" in "" | *" not-installed" | "deinstall ok config-files") ;; *) fail "after removal teplomery is '$status'" ;; esac
    for file in $(packaged_files); do
        [ ! -e "$root$file" ] || fail "$file is left after removal"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) with the package in $root" >&2
    exit 1
fi
echo "package in $root: $1 passed"
