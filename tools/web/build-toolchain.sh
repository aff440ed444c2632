#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds, once, what the browser build of the program links against: Qt's
# qtbase for WebAssembly (Core, Gui, Widgets and the wasm platform, static) and
# libjpeg-turbo, both from Debian's source packages of the versions the Linux
# build uses, compiled with Debian's emscripten.
#
#   bash tools/web/build-toolchain.sh        # about 40 minutes the first time on 2 cores
#   bash tools/web/build-toolchain.sh --stock
#
# --stock makes Qt as it comes instead, without this project's patches and
# with only what cannot work in a page left out: the browser benchmark's floor
# (bench/web) is built on it, into TEPLOMERY_WASM_STOCK_PREFIX or the default
# that tools/places.sh names.
# Where it installs and how a broken run resumes: tools/toolchain.sh.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stock=false
if [ "${1:-}" = --stock ]; then
    stock=true
    source "$here/../places.sh"
    export TEPLOMERY_WASM_PREFIX=${TEPLOMERY_WASM_STOCK_PREFIX:-$HOME/$wasm_stock_default}
fi
source "$here/emsdk.sh"
source "$here/../toolchain.sh"
patches=$here/patches

# Only what the program uses: no network, SQL, printing, D-Bus, tests or
# examples, and none of the widgets' machinery that a panel of pictures and one
# slider never reaches (each of these took its bytes off every download:
# docs/benchmarks.md).
qt_features_off=(
    sql printsupport network dbus
    graphicsview itemviews style-stylesheet mimetype gestures
    textmarkdownreader textmarkdownwriter textodfwriter movie
)
if $stock; then
    qt_features_off=(sql printsupport network dbus)
    patches=$here/no-patches
fi

# Debian's emscripten comes with its C and C++ libraries built; a first
# program shows that the compiler, its libraries and node work together.
compiler_check() {
    local dir=$work/probe
    mkdir -p "$dir"
    printf '#include <string>\nint main() { return std::string("x").size() - 1; }\n' > "$dir/probe.cpp"
    em++ -O2 "$dir/probe.cpp" -o "$dir/probe.js"
}

qtbase_configure() {
    rm -rf "$work/build/qtbase"
    mkdir -p "$work/build/qtbase"
    cd "$work/build/qtbase"
    "$(source_of qt6-base)/configure" -prefix "$into" -qt-host-path "$host_qt" -platform wasm-emscripten \
        -release -static -optimize-size -nomake tests -nomake examples \
        "${qt_features_off[@]/#/-no-feature-}" \
        -- -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
        -DCMAKE_TOOLCHAIN_FILE="$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake"
}

# The site carries emscripten's run-time too.
web_licences() {
    licences qt6-base
    cp "$apt_root/usr/share/doc/emscripten/copyright" "$into/share/licences/copyright-emscripten"
}

web_steps() {
    # The emsdk folder of the recipe's own folder, which Qt's CMake records.
    export EMSDK=$into/emsdk
    make_emsdk
    step compiler-check compiler_check
    # emcmake runs CMake's type-size checks under node with an option this node no
    # longer takes, and reads its exit status 9 as the size; wasm32's sizes are
    # given instead.
    step libjpeg-turbo libjpeg emcmake cmake -DWITH_SIMD=OFF \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
    step qtbase-configure qtbase_configure
    step qtbase-build build_install "$work/build/qtbase"
    step licences web_licences
}

build_toolchain --prefix "$prefix" --jobs "${TEPLOMERY_WASM_JOBS:-$(nproc)}" --patches "$patches" \
    --packages "emscripten cmake ninja-build dpkg-dev patch zip gzip ${site_packages[*]}
        qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev fonts-liberation" \
    --sources "qt6-base libjpeg-turbo" --shaped-by "emscripten qt6-base-dev-tools" \
    --steps web_steps --functions "make_emsdk compiler_check qtbase_configure web_licences" \
    --settings "qt_features_off host_qt host_qt_cmake"
