# Sourced by the web scripts: where the toolchain lies, and the environment
# Debian's emscripten needs to build Qt and the program.
prefix=${TEPLOMERY_WASM_PREFIX:-$HOME/.cache/teplomery/wasm}
export TEPLOMERY_WASM_PREFIX=$prefix
# Qt's CMake insists on an emsdk folder; one of links to Debian's emscripten serves.
export EMSDK=$prefix/emsdk
# emcc's JavaScript tools use Debian's node modules (acorn) under any node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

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
