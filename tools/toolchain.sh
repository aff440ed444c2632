# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the toolchain scripts of tools/windows and tools/web: a toolchain
# built from Debian's source packages into its prefix, and known by its recipe.
#
# A script describes its toolchain and hands it to build_toolchain:
#
#   build_toolchain --prefix DIR --jobs N --patches DIR --packages "..." \
#       --sources "..." --shaped-by "..." --steps FUNCTION \
#       [--functions "..."] [--settings "..."] [--files "..."]
#
#   --packages   the Debian packages the build runs on, installed where missing
#   --sources    the Debian source packages it builds, each unpacked afresh for
#                a recipe and patched from PATCHES/NAME/*.patch
#   --shaped-by  the installed packages whose version shapes what is built
#                (the compiler, the host Qt)
#   --steps      the function that runs the build, as `step NAME COMMAND...`;
#                it installs into $into and builds in $work
#   --functions  the other functions of the script that the steps call
#   --settings   the script's variables that they read
#   --files      other files that they read (a CMake toolchain file)
#
# The recipe is a hash of everything that shapes the toolchain: those
# functions and the ones below that build (as bash prints them, without
# comments, so that words about them do not count), the settings and files,
# the patches, and the versions of the sources and of the packages that
# shape it. How a recipe is carried out (this file's first half) is not part
# of it. PREFIX is a link to PREFIX-RECIPE, the folder that recipe
# installs into; its file teplomery-recipe, written last, holds the recipe,
# and is what the callers check (toolchain_ready in places.sh). Another
# recipe is built into a fresh folder beside it, then swapped in by renaming
# the link, and the old one deleted: a prefix never holds two recipes' files.
#
# Sources are downloaded once into PREFIX.build/src; each recipe's sources,
# build trees and stamps go in PREFIX.build/RECIPE, which can be deleted
# afterwards. Each finished step leaves a stamp and is not redone, so a broken
# run resumes where it stopped; the time of each is appended to its steps.log.
# Two runs for one prefix wait for each other (PREFIX.lock).
source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"
source "$(dirname "${BASH_SOURCE[0]}")/places.sh"

build_toolchain() {
    local prefix jobs patches steps packages=() sources=() shaped_by=() functions=() settings=() files=()
    # A list may run over several lines: read takes all of it, not the first.
    while [ $# -gt 0 ]; do
        case $1 in
            --prefix) prefix=$2 ;;
            --jobs) jobs=$2 ;;
            --patches) patches=$2 ;;
            --packages) read -rd "" -a packages <<< "$2" || true ;;
            --sources) read -rd "" -a sources <<< "$2" || true ;;
            --shaped-by) read -rd "" -a shaped_by <<< "$2" || true ;;
            --settings) read -rd "" -a settings <<< "$2" || true ;;
            --files) read -rd "" -a files <<< "$2" || true ;;
            --steps) steps=$2 ;;
            --functions) read -rd "" -a functions <<< "$2" || true ;;
            *)
                echo "build_toolchain: no option $1" >&2
                return 2
                ;;
        esac
        shift 2
    done
    mkdir -p "$(dirname "$prefix")"
    (
        exec 8> "$prefix.lock"
        if ! flock -n 8; then
            echo "== waiting for another run on $prefix"
            flock 8
        fi
        build_locked
    )
}

# The rest runs holding the prefix's lock, with build_toolchain's settings.
build_locked() {
    install_missing "${packages[@]}"
    mkdir -p "$prefix.build/src"
    fetch_sources "${sources[@]}"
    local recipe
    recipe=$(recipe_of)
    if [ "$(recipe_in "$prefix")" = "$recipe" ]; then
        echo "== recipe $recipe: ready in $prefix"
        return 0
    fi
    into=$prefix-$recipe
    work=$prefix.build/$recipe
    if [ "$(recipe_in "$into")" != "$recipe" ]; then
        echo "== recipe $recipe: building into $into"
        mkdir -p "$into" "$work/stamps" "$work/src"
        local name
        for name in "${sources[@]}"; do
            step "unpack-$name" patched_afresh "$name"
        done
        "$steps"
        write_whole "$into/$recipe_file" <<< "$recipe"
    fi
    swap_in
    echo "== recipe $recipe: ready in $prefix"
    cat "$work/steps.log"
}

recipe_of() {
    {
        declare -f "$steps" "${functions[@]}" patched_afresh build_install libjpeg licences
        [ ${#settings[@]} -eq 0 ] || declare -p "${settings[@]}"
        [ ${#files[@]} -eq 0 ] || cat "${files[@]}"
        printf '%s\n' "${sources[@]}" "${shaped_by[@]}"
        local name patch_file
        for name in "${sources[@]}"; do
            find "$prefix.build/src" -maxdepth 1 -name "${name}_*.dsc" -printf '%f\n'
            for patch_file in "$patches/$name"/*.patch; do
                [ ! -e "$patch_file" ] || cat "$patch_file"
            done
        done
        [ ${#shaped_by[@]} -eq 0 ] || dpkg-query -W -f='${Package} ${Version}\n' "${shaped_by[@]}"
    } | sha256sum | cut -c1-12
}

recipe_in() { # DIR: the recipe whose toolchain the folder holds whole, if any
    [ ! -f "$1/$recipe_file" ] || cat "$1/$recipe_file"
}

# The link PREFIX → PREFIX-RECIPE, renamed into place, and the folders of
# other recipes deleted. A prefix of the time before recipes is a folder.
swap_in() {
    ln -sfn "${into##*/}" "$prefix.next"
    if [ -d "$prefix" ] && [ ! -L "$prefix" ]; then
        rm -rf "$prefix.unlinked"
        mv "$prefix" "$prefix.unlinked"
    fi
    mv -T "$prefix.next" "$prefix"
    rm -rf "$prefix.unlinked" "$prefix.build/stamps" "$prefix.build/build" "$prefix.build/steps.log"
    local other
    for other in "$prefix"-* "$prefix.build"/*; do
        if [ "$other" = "$into" ] || [ "$other" = "$work" ]; then
            continue
        fi
        # Only PREFIX-RECIPE and PREFIX.build/RECIPE: wasm-stock is a prefix of its own.
        if [[ ${other#"$prefix"[-.]} =~ ^(build/)?[0-9a-f]{12}$ ]]; then
            rm -rf "$other"
        fi
    done
}

# write_whole FILE: standard input into FILE, whole or not at all.
write_whole() {
    cat > "$1~"
    mv -f "$1~" "$1"
}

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

# fetch_sources PACKAGE...: the same upstream versions as the host's, kept in
# PREFIX.build/src. apt-get source takes a half-unpacked folder for a whole
# one, so they are unpacked aside and moved into place when whole.
fetch_sources() {
    local missing=() package src=$prefix.build/src aside=$prefix.build/src/.unpacking
    for package in "$@"; do
        [ -n "$(unpacked "$src" "$package")" ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    enable_sources "${missing[@]}"
    rm -rf "$aside"
    mkdir "$aside"
    (cd "$aside" && apt-get source -qq "${missing[@]}")
    mv -f "$aside"/* "$src/"
    rmdir "$aside"
}

unpacked() { # FOLDER PACKAGE: the unpacked folder of a Debian source package
    find "$1" -maxdepth 1 -type d -name "$2-*" | head -n 1
}

# What builds a toolchain, part of every recipe.

source_of() { # PACKAGE: its source as this recipe builds it
    unpacked "$work/src" "$1"
}

# patched_afresh NAME: the source of NAME unpacked again from its kept Debian
# source package into this recipe's folder, aside and moved into place when
# whole, with this recipe's patches.
patched_afresh() {
    local name=$1 aside=$work/src/.unpacking dsc
    dsc=$(find "$prefix.build/src" -maxdepth 1 -name "${name}_*.dsc" | head -n 1)
    rm -rf "$aside" "$(source_of "$name")"
    mkdir "$aside"
    (cd "$aside" && dpkg-source --no-check -x "$dsc" > /dev/null)
    mv "$aside"/* "$work/src/"
    rmdir "$aside"
    local dir patch_file
    dir=$(source_of "$name")
    for patch_file in "$patches/$name"/*.patch; do
        [ -e "$patch_file" ] || continue
        echo "   $(basename "$patch_file")"
        patch -d "$dir" -p1 --forward --batch < "$patch_file"
    done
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
    "$@" -S "$(source_of libjpeg-turbo)" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$into" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
    build_install "$build"
}

# licences QT-SOURCE...: the licences of Qt (the copyright files of these of
# its source packages) and of libjpeg-turbo, kept with the prefix so that the
# sources can be deleted.
licences() {
    local licences=$into/share/licences qt_source
    mkdir -p "$licences/qt" "$licences/libjpeg-turbo"
    cp "$(source_of qt6-base)"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt \
        "$licences/qt/"
    for qt_source in "$@"; do
        cp "$(source_of "$qt_source")/debian/copyright" "$licences/qt/copyright-qt${qt_source#qt6-}"
    done
    cp "$(source_of libjpeg-turbo)/LICENSE.md" "$(source_of libjpeg-turbo)/README.ijg" "$licences/libjpeg-turbo/"
}
