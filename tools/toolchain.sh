# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the toolchain scripts of tools/windows and tools/web: the steps
# that build a toolchain from Debian's source packages, each done once.
#
# A toolchain installs into its prefix (the defaults are in tools/places.sh);
# sources and build trees go beside it in <prefix>.build, which can be deleted
# afterwards. Each finished step leaves a stamp and is not redone, so a broken
# run resumes where it stopped. The time of each step is appended to
# <prefix>.build/steps.log.
#
# The script sets prefix before it sources this, and jobs, patches (the folder
# of its patches, one folder per source package) and host_packages before it
# calls these.
source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"
work=$prefix.build
mkdir -p "$prefix" "$work/stamps" "$work/src"

log_time() { # NAME SECONDS
    printf '%-24s %5d s  (%s)\n' "$1" "$2" "$(date -u +%FT%TZ)" >> "$work/steps.log"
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
    log_time "$name" "$took"
    # Last, so that a step broken off anywhere is done again.
    touch "$work/stamps/$name"
    echo "== $name: finished in $took s"
}

install_packages() {
    [ -n "$(missing_packages "${host_packages[@]}")" ] || return 0
    local start=$SECONDS
    install_missing "${host_packages[@]}"
    log_time packages $((SECONDS - start))
}

# sources_known PACKAGE...: whether apt has the source packages in its lists.
sources_known() {
    local records package
    records=$(apt-cache showsrc --only-source "$@" 2> /dev/null) || return 1
    for package in "$@"; do
        grep -qx "Package: $package" <<< "$records" || return 1
    done
}

# enable_sources PACKAGE...: apt-get source needs deb-src entries for the
# archive the machine already uses. apt itself is asked whether it has them:
# a file of entries whose lists were never fetched (a run broken off, or two
# started at once) is not enough.
enable_sources() {
    sources_known "$@" || with_apt_lock add_sources "$@"
}

# Holding the lock, since another run may have added them meanwhile.
add_sources() {
    sources_known "$@" && return 0
    local etc=$apt_root/etc/apt
    if [ -f "$etc/sources.list.d/debian.sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$etc/sources.list.d/debian.sources" |
            write_as_root "$etc/sources.list.d/teplomery-deb-src.sources"
    else
        sed -n 's/^deb /deb-src /p' "$etc/sources.list" | write_as_root "$etc/sources.list.d/teplomery-deb-src.list"
    fi
    root_apt_get update -qq
}

# write_as_root FILE: standard input into FILE, whole or not at all; apt
# passes over the half-written FILE~ without a word.
write_as_root() {
    as_root tee "$1~" > /dev/null
    as_root mv -f "$1~" "$1"
}

# fetch_sources PACKAGE...: the same upstream versions as the host's. apt-get
# source takes a half-unpacked folder for a whole one, so they are unpacked
# aside and moved into place when whole.
fetch_sources() {
    local missing=() package aside=$work/src/.unpacking
    for package in "$@"; do
        [ -n "$(unpacked "$package")" ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    enable_sources "${missing[@]}"
    rm -rf "$aside"
    mkdir "$aside"
    (cd "$aside" && apt-get source -qq "${missing[@]}")
    mv -f "$aside"/* "$work/src/"
    rmdir "$aside"
}

unpacked() { # PACKAGE: the unpacked folder of a Debian source package
    find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# Applies $patches/NAME/*.patch to the unpacked source of NAME.
apply_patches() {
    local name=$1 dir
    dir=$(unpacked "$name")
    for patch_file in "$patches/$name"/*.patch; do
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

# patched_afresh NAME: the source of NAME unpacked again from its kept Debian
# source package, aside and moved into place when whole, with today's patches.
patched_afresh() {
    local name=$1 aside=$work/src/.unpacking dir
    dir=$(unpacked "$name")
    rm -rf "$aside"
    mkdir "$aside"
    (cd "$aside" && dpkg-source --no-check -x "$work/src/${name}"_*.dsc > /dev/null)
    rm -rf "$dir"
    mv "$aside"/* "$work/src/"
    rmdir "$aside"
    apply_patches "$name"
}

build_install() { # BUILD-DIR
    cmake --build "$1" -j "$jobs"
    cmake --install "$1"
}

# libjpeg CMAKE-COMMAND...: libjpeg-turbo, static and without its TurboJPEG
# API, configured by the given command (cmake with the options of the target)
# and installed into the prefix.
libjpeg() {
    local build=$work/build/libjpeg-turbo
    "$@" -S "$(unpacked libjpeg-turbo)" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
    build_install "$build"
}

# licences QT-SOURCE...: the licences of Qt (the copyright files of these of
# its source packages) and of libjpeg-turbo, kept with the prefix so that the
# sources can be deleted.
licences() {
    local into=$prefix/share/licences qt_source
    mkdir -p "$into/qt" "$into/libjpeg-turbo"
    cp "$(unpacked qt6-base)"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$into/qt/"
    for qt_source in "$@"; do
        cp "$(unpacked "$qt_source")/debian/copyright" "$into/qt/copyright-qt${qt_source#qt6-}"
    done
    cp "$(unpacked libjpeg-turbo)/LICENSE.md" "$(unpacked libjpeg-turbo)/README.ijg" "$into/libjpeg-turbo/"
}
