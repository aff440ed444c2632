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

host_packages=(
    emscripten cmake ninja-build dpkg-dev patch zip gzip
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev fonts-liberation
)

apt() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # One installer at a time, however many set-ups run at once.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" flock /tmp/teplomery-apt.lock apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# step NAME COMMAND...: runs the command unless NAME has already finished.
step() {
    local name=$1
    shift
    if [ -e "$work/stamps/$name" ]; then
        echo "== $name: done before"
        return 0
    fi
    echo "== $name: $(date -u +%H:%M:%S)"
    local start=$SECONDS
    "$@"
    local took=$((SECONDS - start))
    printf '%-24s %5d s  (%s)\n' "$name" "$took" "$(date -u +%FT%TZ)" >> "$work/steps.log"
    touch "$work/stamps/$name"
    echo "== $name: finished in $took s"
}

install_packages() {
    local missing=()
    for package in "${host_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local start=$SECONDS
        apt update -qq
        apt install -y -qq --no-install-recommends "${missing[@]}"
        printf '%-24s %5d s  (%s)\n' packages $((SECONDS - start)) "$(date -u +%FT%TZ)" >> "$work/steps.log"
    fi
}

# apt-get source needs deb-src entries for the archive the machine already uses.
enable_sources() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${sudo[@]}" tee /etc/apt/sources.list.d/teplomery-deb-src.sources > /dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/teplomery-deb-src.list > /dev/null
    fi
    apt update -qq
}

fetch_sources() {
    enable_sources
    cd "$work/src"
    # The same upstream versions as the host's Qt and libjpeg.
    apt-get source -qq qt6-base libjpeg-turbo
}

source_dir() { # the unpacked directory of a Debian source package
    find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# Applies tools/web/patches/NAME/*.patch to the unpacked source of NAME.
apply_patches() {
    local name=$1 dir
    dir=$(source_dir "$name")
    for patch_file in "$here/patches/$name"/*.patch; do
        [ -e "$patch_file" ] || continue
        # One that went in before a broken run is not applied twice.
        if patch -d "$dir" -p1 --reverse --dry-run --force --silent < "$patch_file" > /dev/null 2>&1; then
            echo "   $(basename "$patch_file"): applied before"
            continue
        fi
        echo "   $(basename "$patch_file")"
        patch -d "$dir" -p1 --forward --batch < "$patch_file"
    done
}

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
step sources fetch_sources
step patch-qtbase apply_patches qt6-base
step compiler-check compiler_check
step libjpeg-turbo libjpeg
step qtbase-configure qtbase_configure
step qtbase-build qtbase_build
step licences licences
echo "Web toolchain ready in $prefix"
cat "$work/steps.log"
