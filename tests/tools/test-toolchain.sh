#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The toolchain steps (tools/toolchain.sh, tools/web/emsdk.sh) and the
# installer of the set-up (tools/apt.sh) on a machine of stubs: a run broken
# off at any point is finished by the next plain run, two runs started
# together on a machine without deb-src entries both finish, and apt-get is
# always run under the project's lock with its front end set through sudo.
source "$(dirname "${BASH_SOURCE[0]}")/testing.sh"
fixtures=$tests/machine
export PATH=$tests/stubs:$PATH

# The sources as apt-get source unpacks them whole.
whole=$scratch/whole
mkdir -p "$whole/state"
echo "deb-src entries" > "$whole/state/lists"
(cd "$whole" && TEPLOMERY_APT_ROOT=$whole STUB_STATE=$whole/state apt-get source -qq qt6-base libjpeg-turbo > /dev/null)

# new_machine CASE: a machine with Debian's deb822 sources and no deb-src
# entries, on which every package the run needs is installed.
new_machine() {
    start_case "$1"
    machine=$scratch/$(printf '%s' "$1" | tr -c 'a-z0-9' -)
    mkdir -p "$machine/root/etc/apt/sources.list.d" "$machine/root/tmp" "$machine/state"
    cp "$fixtures/debian.sources" "$machine/root/etc/apt/sources.list.d/"
    printf '%s\n' emscripten cmake patch > "$machine/state/installed"
    export TEPLOMERY_APT_ROOT=$machine/root STUB_STATE=$machine/state
    sources=$machine/root/etc/apt/sources.list.d
}

# run PREFIX [VARIABLE=VALUE...]: a toolchain run in a process group of its
# own, which a stub may kill; its output goes to $machine/log.
run() {
    local prefix=$1
    shift
    env "$@" TEPLOMERY_WASM_PREFIX="$prefix" setsid --wait bash "$tests/toolchain-run.sh" >> "$machine/log" 2>&1
}

# run_broken_off PREFIX POINT: a run that goes down at the point.
run_broken_off() {
    # The shell's word on the killed run would only repeat what the checks say.
    { ! PATH=$tests/breaks:$PATH run "$1" STUB_KILL="$2"; } 2> /dev/null
}

steps="libjpeg-turbo licences patch-qtbase sources"

# What a finished run leaves: each source whole and patched once, the emsdk
# folder with its settings, a stamp for each step, and a line in steps.log for
# each step and for the packages where it installed them.
check_whole() { # PREFIX [packages]
    local prefix=$1 work=$1.build logged="$steps" package file
    [ $# -eq 1 ] || logged=$(echo "$steps $2" | tr ' ' '\n' | sort | tr '\n' ' ')
    check "the run finished" grep -q "Toolchain ready in $prefix\$" "$machine/log"
    for package in qt6-base libjpeg-turbo; do
        check "$package unpacked once" [ "$(find "$work/src" -maxdepth 1 -type d -name "$package-*" | wc -l)" -eq 1 ]
        check "$package unpacked whole" diff -r --exclude=one.txt --exclude=two.txt "$whole/$package-1.0" "$work/src/$package-1.0"
    done
    check "nothing is left half unpacked" [ ! -e "$work/src/.unpacking" ]
    for file in one two; do
        check "src/$file.txt patched once" \
            [ "$(cat "$work/src/qt6-base-1.0/src/$file.txt")" = "src/$file.txt of qt6-base, patched" ]
    done
    check "emsdk has its settings" [ -f "$prefix/emsdk/.emscripten" ]
    check "emsdk links emcc" [ -L "$prefix/emsdk/upstream/emscripten/emcc" ]
    check "libjpeg-turbo built whole" [ "$(cat "$prefix/lib/libjpeg.a")" = whole ]
    check "Qt's licences kept" [ -f "$prefix/share/licences/qt/copyright-qtbase" ]
    check "libjpeg-turbo's licences kept" [ -f "$prefix/share/licences/libjpeg-turbo/README.ijg" ]
    check "a stamp for each step" [ "$(ls "$work/stamps" | tr '\n' ' ')" = "$steps " ]
    check "a line in steps.log for each" [ "$(cut -d' ' -f1 "$work/steps.log" | sort | tr '\n' ' ')" = "${logged% } " ]
}

# What the machine is left with: whole deb-src entries beside its own, which
# apt knows, and every change made under the lock with apt-get's front end.
check_machine() { # FILE-OF-ENTRIES
    check "the deb-src entries whole" cmp -s "$fixtures/$1" "$sources/$1"
    check "no half-written entries" [ -z "$(find "$sources" -name '*~')" ]
    check "apt knows the sources" [ -s "$STUB_STATE/lists" ]
    check "every apt-get noninteractive" [ -z "$(grep -v 'DEBIAN_FRONTEND=noninteractive' "$STUB_STATE/calls")" ]
    check "the run under the lock" [ -z "$(grep 'without the project' "$machine/log")" ]
}

# point: what the run leaves behind when it goes down there.
left_behind() { # POINT PREFIX
    local work=$2.build
    case $1 in
        update) [ -f "$sources/teplomery-deb-src.sources" ] && [ ! -s "$STUB_STATE/lists" ] ;;
        source) [ -f "$work/src/.unpacking/qt6-base-1.0/src/one.txt" ] && [ ! -e "$work/src/.unpacking/qt6-base-1.0/debian/copyright" ] ;;
        emsdk) [ -L "$2/emsdk/upstream/emscripten/emcc" ] && [ ! -e "$2/emsdk/.emscripten" ] ;;
        patch) grep -q patched "$work/src/qt6-base-1.0/src/one.txt" && ! grep -q patched "$work/src/qt6-base-1.0/src/two.txt" ;;
        build) [ "$(cat "$work/build/libjpeg-turbo/result")" = half ] && [ ! -e "$2/lib/libjpeg.a" ] ;;
    esac
}

for point in update source emsdk patch build; do
    new_machine "broken off at $point"
    prefix=$machine/wasm
    run_broken_off "$prefix" "$point"
    check "the run went down at $point" [ -e "$STUB_STATE/killed-$point" ]
    check "it left its $point unfinished" left_behind "$point" "$prefix"
    run "$prefix" || check "the next run succeeded" false
    check_whole "$prefix"
    check_machine teplomery-deb-src.sources
done

new_machine "half-written entries from an earlier run"
head -n 3 "$fixtures/teplomery-deb-src.sources" > "$sources/teplomery-deb-src.sources"
run "$machine/wasm" || check "the run succeeded" false
check_whole "$machine/wasm"
check_machine teplomery-deb-src.sources

new_machine "one-line sources.list"
rm "$sources/debian.sources"
cp "$fixtures/sources.list" "$machine/root/etc/apt/"
run "$machine/wasm" || check "the run succeeded" false
check_whole "$machine/wasm"
check_machine teplomery-deb-src.list

new_machine "two runs at once"
run "$machine/web" STUB_RACE=2 &
first=$!
run "$machine/windows" STUB_RACE=2 &
second=$!
wait $first || check "the first run succeeded" false
wait $second || check "the second run succeeded" false
check "both found the sources missing at once" [ ! -e "$STUB_STATE/race-timed-out" ]
check_whole "$machine/web"
check_whole "$machine/windows"
check_machine teplomery-deb-src.sources
check "the lists fetched once" [ "$(grep -c '^apt-get update' "$STUB_STATE/calls")" -eq 1 ]

new_machine "host packages missing"
echo patch > "$STUB_STATE/installed"
run "$machine/wasm" || check "the run succeeded" false
check_whole "$machine/wasm" packages
check_machine teplomery-deb-src.sources
check "the lists updated, the missing installed, then the sources added" [ "$(cat "$STUB_STATE/calls")" = "apt-get update (DEBIAN_FRONTEND=noninteractive)
apt-get install emscripten cmake (DEBIAN_FRONTEND=noninteractive)
apt-get update (DEBIAN_FRONTEND=noninteractive)" ]
calls=$(wc -l < "$STUB_STATE/calls")
run "$machine/wasm" || check "a second run succeeded" false
check "a second run installs nothing" [ "$(wc -l < "$STUB_STATE/calls")" -eq "$calls" ]

new_machine "the set-up installs what is missing"
setup() { bash -c 'source "$1/tools/setup.sh" && install_missing cmake g++ ninja-build' _ "$repo"; }
said=$(setup)
check "it names what it installs" [ "$said" = "Installing g++ ninja-build" ]
check "the lists updated first" [ "$(cat "$STUB_STATE/calls")" = "apt-get update (DEBIAN_FRONTEND=noninteractive)
apt-get install g++ ninja-build (DEBIAN_FRONTEND=noninteractive)" ]
said=$(setup)
check "then it says nothing" [ -z "$said" ]
check "and runs apt-get no more" [ "$(wc -l < "$STUB_STATE/calls")" -eq 2 ]

finish
