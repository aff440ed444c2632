# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows and web scripts: where their toolchains and this
# machine's Qt lie. The tests' CMake reads the defaults from here too
# (tests/CMakeLists.txt).
# shellcheck disable=SC2034 # used by the scripts that source this

# The toolchains' prefixes, under the home folder unless TEPLOMERY_MINGW_PREFIX
# or TEPLOMERY_WASM_PREFIX names another.
mingw_default=.cache/teplomery/mingw
wasm_default=.cache/teplomery/wasm
# Qt for the browser as it comes, for the browser benchmark's floor only
# (TEPLOMERY_WASM_STOCK_PREFIX names another).
wasm_stock_default=.cache/teplomery/wasm-stock

# A toolchain's prefix holds this file, with its recipe, once it is whole
# (tools/toolchain.sh).
recipe_file=teplomery-recipe

# toolchain_ready PREFIX: whether a whole toolchain is there.
toolchain_ready() {
    [ -f "$1/$recipe_file" ]
}

# This machine's Qt, whose tools (moc, rcc, uic) a build for another system
# runs, Qt's own included; its CMake packages lie in Debian's multiarch folder.
host_qt=/usr
host_qt_cmake=/usr/lib/x86_64-linux-gnu/cmake
cross_options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH="$host_qt" -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake")
