#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a built tree, as `cpack -G DEB` there does.
#
# build-package.sh CPACK BUILD-DIR OUTPUT-DIR
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: build-package.sh CPACK BUILD-DIR OUTPUT-DIR" >&2
    exit 2
fi
cpack=$1
build=$2
output=$3

rm -rf "$output"
mkdir -p "$output"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$output"
ls -l "$output"/*.deb
