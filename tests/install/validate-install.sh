#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks what a desktop needs to find the
# program there (check-installed-tree.sh).
#
# validate-install.sh CMAKE BUILD-DIR BINDIR DATADIR LIBDIR   (the directories relative to the prefix)
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: validate-install.sh CMAKE BUILD-DIR BINDIR DATADIR LIBDIR" >&2
    exit 2
fi
cmake=$1
build=$2
bindir=$3
datadir=$4
libdir=$5

prefix=$(mktemp -d)
# cmake --install rewrites the build's install manifest, which is what uninstalling a
# real installation reads: put the previous one back afterwards.
manifest=$build/install_manifest.txt
saved=
if [ -e "$manifest" ]; then
    saved=$(mktemp)
    cp -p "$manifest" "$saved"
fi
clean_up() {
    if [ -n "$saved" ]; then
        mv -f "$saved" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$prefix"
}
trap clean_up EXIT

# A DESTDIR from the environment would put everything outside the prefix.
if ! env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix"; then
    echo "FAIL: cmake --install $build --prefix $prefix" >&2
    exit 1
fi

bash "$(dirname "${BASH_SOURCE[0]}")/check-installed-tree.sh" "$prefix" "$bindir" "$datadir" "$libdir"
