#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds, once, what the Windows build of the program links against: libjpeg-turbo,
# Qt's qtbase (Core, Gui, Widgets, Network for Multimedia, the windows platform
# plugin) and qtmultimedia (Windows Media Foundation), all from Debian's source
# packages of the versions the Linux build uses, cross-compiled with MinGW-w64.
#
#   bash tools/windows/build-toolchain.sh        # about 1.5 h the first time on 2 cores
#
# Where it installs and how a broken run resumes: tools/toolchain.sh.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/mingw.sh"
source "$here/../toolchain.sh"

# Only what the program uses: no OpenGL, SQL, D-Bus, printing, XML, tests or examples.
qtbase_configure() {
    windows_cmake "$(source_of qt6-base)" "$work/build/qtbase" -DCMAKE_INSTALL_PREFIX="$into" \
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

# The Windows Media Foundation backend only: no FFmpeg, GStreamer or spatial audio.
qtmultimedia_configure() {
    windows_cmake "$(source_of qt6-multimedia)" "$work/build/qtmultimedia" -DCMAKE_INSTALL_PREFIX="$into" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_spatialaudio=OFF -DFEATURE_spatialaudio_quick3d=OFF -DFEATURE_gstreamer=OFF -DFEATURE_ffmpeg=OFF
}

windows_steps() {
    # The toolchain file finds libraries, Qt's own among them, in the recipe's folder.
    export TEPLOMERY_MINGW_PREFIX=$into
    step libjpeg-turbo libjpeg cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain_file"
    step qtbase-configure qtbase_configure
    step qtbase-build build_install "$work/build/qtbase"
    step qtmultimedia-configure qtmultimedia_configure
    step qtmultimedia-build build_install "$work/build/qtmultimedia"
    step licences licences qt6-base qt6-multimedia
}

build_toolchain --prefix "$prefix" --jobs "${TEPLOMERY_MINGW_JOBS:-$(nproc)}" --patches "$here/patches" \
    --packages "g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        mingw-w64-x86-64-dev cmake ninja-build nasm dpkg-dev patch qt6-base-dev qt6-base-dev-tools
        qt6-shadertools-dev fonts-liberation wine wine64" \
    --sources "qt6-base qt6-multimedia libjpeg-turbo" \
    --shaped-by "g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev-tools qt6-shadertools-dev" \
    --steps windows_steps --functions "windows_cmake qtbase_configure qtmultimedia_configure" \
    --settings "cross_options toolchain_file" --files "$toolchain_file"
