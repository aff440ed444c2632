#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A toolchain run for test-toolchain.sh: the steps that tools/web and
# tools/windows build their toolchains with, in their order, on the machine of
# the stubs (stubs/ on PATH, TEPLOMERY_APT_ROOT, STUB_STATE), into
# TEPLOMERY_WASM_PREFIX.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/web/emsdk.sh"
source "$here/../../tools/toolchain.sh"
jobs=2
patches=$here/patches
host_packages=(emscripten cmake patch)

install_packages
make_emsdk
step sources fetch_sources qt6-base libjpeg-turbo
step patch-qtbase apply_patches qt6-base
step libjpeg-turbo libjpeg cmake
step licences licences qt6-base
echo "Toolchain ready in $prefix"
