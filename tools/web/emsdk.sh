# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the web scripts: where the toolchain lies, the environment
# Debian's emscripten needs to build Qt and the program, and how a build
# against the toolchain is configured.
source "$(dirname "${BASH_SOURCE[0]}")/../places.sh"
prefix=${TEPLOMERY_WASM_PREFIX:-$HOME/$wasm_default}
export TEPLOMERY_WASM_PREFIX=$prefix
# Qt's CMake insists on an emsdk folder; one of links to Debian's emscripten serves.
export EMSDK=$prefix/emsdk
# Debian's emscripten runs on Debian's Python, not whatever python3 comes
# first on the PATH (a pyenv shim made each of configure's thousands of
# compiler runs three times as slow).
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# emcc's JavaScript tools use Debian's node modules (acorn) under any node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# What staging a site runs besides the toolchain: the recording's encoder and
# the compressor of the copies that servers send as they are.
# shellcheck disable=SC2034 # installed by build-toolchain.sh and package.sh
site_packages=(lame brotli)

make_emsdk() {
    local root=$EMSDK/upstream/emscripten settings=$EMSDK/.emscripten
    # The settings are written last: where they are, every link is there.
    [ -e "$settings" ] && return 0
    mkdir -p "$root"
    for entry in /usr/share/emscripten/* /usr/share/emscripten/.[!.]*; do
        [ -e "$entry" ] && ln -sfn "$entry" "$root/${entry##*/}"
    done
    ln -sfn /usr/bin/emcc "$root/emcc"
    ln -sfn /usr/bin/em++ "$root/em++"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$settings~"
    mv -f "$settings~" "$settings"
}

# web_cmake SOURCE BUILD [OPTION...]: configures a build for the browser
# against the toolchain.
web_cmake() {
    "$prefix/bin/qt-cmake" -S "$1" -B "$2" "${cross_options[@]}" -DCMAKE_PREFIX_PATH="$prefix" "${@:3}"
}

# copy_loader PREFIX FOLDER: Qt's qtloader.js from that toolchain into the
# site, changed to load the program's runtime without eval() and to let the
# page prepare the module (qtloader.patch).
copy_loader() {
    patch --quiet --force -o "$2/qtloader.js" "$1/plugins/platforms/qtloader.js" \
        "$(dirname "${BASH_SOURCE[0]}")/qtloader.patch"
}
