#!/usr/bin/env bash
# Builds, once, what the Windows build of the program links against: libjpeg-turbo,
# Qt's qtbase (Core, Gui, Widgets, Network for Multimedia, the windows platform
# plugin) and qtmultimedia (Windows Media Foundation), all from Debian's source
# packages of the versions the Linux build uses, cross-compiled with MinGW-w64.
#
#   bash tools/windows/build-toolchain.sh        # about 1.5 h the first time on 2 cores
#
# Installs into TEPLOMERY_MINGW_PREFIX (default ~/.cache/teplomery/mingw); sources and
# build trees go beside it in <prefix>.build, which can be deleted afterwards.
# Each finished step leaves a stamp and is not redone, so a broken run resumes
# where it stopped. The time of each step is appended to <prefix>.build/steps.log.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=${TEPLOMERY_MINGW_PREFIX:-$HOME/.cache/teplomery/mingw}
work=$prefix.build
jobs=${TEPLOMERY_MINGW_JOBS:-$(nproc)}
toolchain=$here/mingw-w64-x86_64.cmake
export TEPLOMERY_MINGW_PREFIX=$prefix
mkdir -p "$prefix" "$work/stamps" "$work/src"
patches=$here/patches
source "$here/../toolchain.sh"

host_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    cmake ninja-build nasm dpkg-dev patch
    qt6-base-dev qt6-base-dev-tools qt6-shadertools-dev
    fonts-liberation wine wine64
)

libjpeg() {
    local dir
    dir=$(source_dir libjpeg-turbo)
    cmake -S "$dir" -B "$work/build/libjpeg-turbo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
    cmake --build "$work/build/libjpeg-turbo" -j "$jobs"
    cmake --install "$work/build/libjpeg-turbo"
}

# Only what the program uses: no OpenGL, SQL, D-Bus, printing, XML, tests or examples.
qtbase_configure() {
    cmake -S "$(source_dir qt6-base)" -B "$work/build/qtbase" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_freetype=OFF -DFEATURE_network=ON -DFEATURE_ssl=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_png=ON \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_sql_sqlite=OFF
}

build_install() { # build DIR
    cmake --build "$1" -j "$jobs"
    cmake --install "$1"
}

# The Windows Media Foundation backend only: no FFmpeg, GStreamer or spatial audio.
qtmultimedia_configure() {
    cmake -S "$(source_dir qt6-multimedia)" -B "$work/build/qtmultimedia" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_spatialaudio=OFF -DFEATURE_spatialaudio_quick3d=OFF -DFEATURE_gstreamer=OFF -DFEATURE_ffmpeg=OFF
}

# The licences of what the Windows folder carries, kept with the prefix so
# that the sources can be deleted.
licences() {
    local into=$prefix/share/licences
    mkdir -p "$into/qt" "$into/libjpeg-turbo"
    cp "$(source_dir qt6-base)"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$into/qt/"
    cp "$(source_dir qt6-base)/debian/copyright" "$into/qt/copyright-qtbase"
    cp "$(source_dir qt6-multimedia)/debian/copyright" "$into/qt/copyright-qtmultimedia"
    cp "$(source_dir libjpeg-turbo)/LICENSE.md" "$(source_dir libjpeg-turbo)/README.ijg" "$into/libjpeg-turbo/"
}

install_packages # cheap when all are there, so never stamped
step sources fetch_sources qt6-base qt6-multimedia libjpeg-turbo
step patch-qtbase apply_patches qt6-base
step libjpeg-turbo libjpeg
step qtbase-configure qtbase_configure
step qtbase-build build_install "$work/build/qtbase"
step patch-qtmultimedia apply_patches qt6-multimedia
step qtmultimedia-configure qtmultimedia_configure
step qtmultimedia-build build_install "$work/build/qtmultimedia"
step licences licences
echo "Windows toolchain ready in $prefix"
cat "$work/steps.log"
