#!/usr/bin/env bash
# Builds, once, what the browser build of the program links against: Qt's
# qtbase for WebAssembly (Core, Gui, Widgets and the wasm platform, static) and
# libjpeg-turbo, both from Debian's source packages of the versions the Linux
# build uses, compiled with Debian's emscripten.
#
#   bash tools/web/build-toolchain.sh        # about an hour the first time on 2 cores
#
# Installs into TEPLOMERY_WASM_PREFIX (default ~/.cache/teplomery/wasm); sources and
# build trees go beside it in <prefix>.build, which can be deleted afterwards.
# Each finished step leaves a stamp and is not redone, so a broken run resumes
# where it stopped. The time of each step is appended to <prefix>.build/steps.log.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/emsdk.sh"
work=$prefix.build
jobs=${TEPLOMERY_WASM_JOBS:-$(nproc)}
mkdir -p "$prefix" "$work/stamps" "$work/src"
patches=$here/patches
source "$here/../toolchain.sh"

host_packages=(
    emscripten cmake ninja-build dpkg-dev patch zip gzip
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev fonts-liberation
)

# Debian's emscripten comes with its C and C++ libraries built; a first
# program shows that the compiler, its libraries and node work together.
compiler_check() {
    local dir=$work/probe
    mkdir -p "$dir"
    printf '#include <string>\nint main() { return std::string("x").size() - 1; }\n' > "$dir/probe.cpp"
    em++ -O2 "$dir/probe.cpp" -o "$dir/probe.js"
}

libjpeg() {
    local dir
    dir=$(source_dir libjpeg-turbo)
    # emcmake runs CMake's type-size checks under node with an option this
    # node no longer takes, and reads its exit status 9 as the size; wasm32's
    # sizes are given instead.
    emcmake cmake -S "$dir" -B "$work/build/libjpeg-turbo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=OFF \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
    cmake --build "$work/build/libjpeg-turbo" -j "$jobs"
    cmake --install "$work/build/libjpeg-turbo"
}

# Only what the program uses: no network, SQL, printing, D-Bus, tests or examples.
qtbase_configure() {
    mkdir -p "$work/build/qtbase"
    cd "$work/build/qtbase"
    "$(source_dir qt6-base)/configure" -prefix "$prefix" -qt-host-path /usr -platform wasm-emscripten \
        -release -static -optimize-size -nomake tests -nomake examples \
        -no-feature-sql -no-feature-printsupport -no-feature-network -no-feature-dbus \
        -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_TOOLCHAIN_FILE="$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake"
}

qtbase_build() {
    cmake --build "$work/build/qtbase" -j "$jobs"
    cmake --install "$work/build/qtbase"
}

# The licences of what the site carries, kept with the prefix so that the
# sources can be deleted.
licences() {
    local into=$prefix/share/licences
    mkdir -p "$into/qt" "$into/libjpeg-turbo"
    cp "$(source_dir qt6-base)"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$into/qt/"
    cp "$(source_dir qt6-base)/debian/copyright" "$into/qt/copyright-qtbase"
    cp "$(source_dir libjpeg-turbo)/LICENSE.md" "$(source_dir libjpeg-turbo)/README.ijg" "$into/libjpeg-turbo/"
    cp /usr/share/doc/emscripten/copyright "$into/copyright-emscripten"
}

install_packages # cheap when all are there, so never stamped
make_emsdk
step sources fetch_sources qt6-base libjpeg-turbo
step patch-qtbase apply_patches qt6-base
step compiler-check compiler_check
step libjpeg-turbo libjpeg
step qtbase-configure qtbase_configure
step qtbase-build qtbase_build
step licences licences
echo "Web toolchain ready in $prefix"
cat "$work/steps.log"
