#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a desktop needs to find the program in an installed tree: a valid
# launcher and AppStream file that point at what was installed, the executable,
# its sound module, and the icon in every size. Used on a cmake --install prefix
# and on the files of the Debian package.
#
# check-installed-tree.sh PREFIX BINDIR DATADIR LIBDIR   (the directories relative to the prefix)
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: check-installed-tree.sh PREFIX BINDIR DATADIR LIBDIR" >&2
    exit 2
fi
prefix=$1
bindir=$2
datadir=$3
libdir=$4

id=cz.teplomery.Teplomery
sizes=(16 22 24 32 48 64 128 256)

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool not found (Debian packages desktop-file-utils and appstream)" >&2
        exit 1
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

binary=$prefix/$bindir/teplomery
if [ ! -f "$binary" ] || [ ! -x "$binary" ]; then
    fail "no executable $binary"
fi
# The launcher starts the program from here, which loads its sound module beside itself.
[ -x "$prefix/$libdir/teplomery/teplomery" ] || fail "no program in $prefix/$libdir/teplomery"
[ -f "$prefix/$libdir/teplomery/teplomery-sound.so" ] || fail "no sound module in $prefix/$libdir/teplomery"

# desktop-file-validate exits with 0 on warnings, so its output is read as well; hints pass.
desktop=$prefix/$datadir/applications/$id.desktop
if [ -f "$desktop" ]; then
    if ! report=$(desktop-file-validate "$desktop" 2>&1); then
        fail "desktop-file-validate rejects $desktop"
    fi
    [ -z "$report" ] || echo "$report"
    if grep -qE ': (error|warning):' <<<"$report"; then
        fail "desktop-file-validate reports problems in $desktop"
    fi
    # The entry's own Exec and each of its actions' (one a language).
    execs=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -n "$execs" ] || fail "$desktop has no Exec"
    while read -r exec_name; do
        [ "$exec_name" = teplomery ] || fail "Exec starts '$exec_name', not the installed teplomery"
    done <<< "$execs"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon" = teplomery ] || fail "Icon is '$icon', not the installed icon teplomery"
else
    fail "no desktop file $desktop"
fi

# --strict fails on infos too (an unknown tag, a misspelt attribute); pedantic notes pass.
metainfo=$prefix/$datadir/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\([^<]*\)</launchable>.*:\1:p' "$metainfo")
    [ "$launchable" = "$id.desktop" ] || fail "metainfo launches '$launchable', not $id.desktop"
    provided=$(sed -n 's:.*<binary>\([^<]*\)</binary>.*:\1:p' "$metainfo")
    [ "$provided" = teplomery ] || fail "metainfo provides binary '$provided', not teplomery"
    component=$(sed -n 's:.*<id>\([^<]*\)</id>.*:\1:p' "$metainfo")
    [ "$component" = "$id" ] || fail "metainfo id is '$component', not $id"
else
    fail "no metainfo $metainfo"
fi

# Each icon must be a PNG of its directory's size, or the theme shows it scaled or not at all.
for size in "${sizes[@]}"; do
    png=$prefix/$datadir/icons/hicolor/${size}x${size}/apps/teplomery.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon $png"
        continue
    fi
    signature=$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')
    if [ "$signature" != 89504e470d0a1a0a ]; then
        fail "$png is not a PNG"
        continue
    fi
    read -r -a ihdr <<<"$(od -An -tu1 -j 16 -N 8 "$png")"
    width=$(((ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3]))
    height=$(((ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7]))
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "$png is ${width}x${height}, not ${size}x${size}"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree $prefix" >&2
    exit 1
fi
echo "installed tree in $prefix is complete and valid"
