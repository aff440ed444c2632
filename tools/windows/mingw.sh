# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows scripts: where the toolchain lies, and how a build
# for Windows is configured.
source "$(dirname "${BASH_SOURCE[0]}")/../places.sh"
prefix=${TEPLOMERY_MINGW_PREFIX:-$HOME/$mingw_default}
# mingw-w64-x86_64.cmake looks for libraries in it.
export TEPLOMERY_MINGW_PREFIX=$prefix
toolchain_file=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/mingw-w64-x86_64.cmake

# windows_cmake SOURCE BUILD [OPTION...]: configures a build for Windows with
# MinGW-w64 that runs this machine's Qt tools.
windows_cmake() {
    cmake -S "$1" -B "$2" "${cross_options[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" "${@:3}"
}
