#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The toolchain scripts themselves (tools/web and tools/windows, with
# tools/toolchain.sh) and the installer of the set-up (tools/apt.sh) on a
# machine of stubs, with the test's own patches: a run broken off at any point
# is finished by the next plain run, a prefix holds one recipe whole and never
# a half-installed one, a changed recipe is built afresh and swapped in, two
# runs for one prefix wait for each other, two for two prefixes on a machine
# without deb-src entries both finish, and apt-get is always run under the
# project's lock with its front end set through sudo.
source "$(dirname "${BASH_SOURCE[0]}")/testing.sh"
fixtures=$tests/machine
export PATH=$tests/stubs:$PATH TEPLOMERY_WASM_JOBS=2 TEPLOMERY_MINGW_JOBS=2
source "$repo/tools/places.sh"

# The scripts as they are, with the test's patches in place of their own.
tree=$scratch/tree
cp -r "$repo/tools" "$tree"
for kind in web windows; do
    rm -rf "${tree:?}/$kind/patches"
    mkdir "$tree/$kind/patches"
    cp -r "$tests/patches/qt6-base" "$tree/$kind/patches/"
done
second_patch=$tree/web/patches/qt6-base/0002-two.patch

# The sources as apt-get source unpacks them whole.
whole=$scratch/whole
mkdir -p "$whole/state"
echo "deb-src entries" > "$whole/state/lists"
(cd "$whole" && TEPLOMERY_APT_ROOT=$whole STUB_STATE=$whole/state apt-get source -qq qt6-base libjpeg-turbo > /dev/null)

# new_machine CASE: a machine with Debian's deb822 sources and no deb-src
# entries, on which every package the scripts need is installed.
new_machine() {
    start_case "$1"
    machine=$scratch/$(printf '%s' "$1" | tr -c 'a-z0-9' -)
    mkdir -p "$machine/root/etc/apt/sources.list.d" "$machine/root/tmp" "$machine/state" \
        "$machine/root/usr/share/doc/emscripten"
    cp "$fixtures/debian.sources" "$machine/root/etc/apt/sources.list.d/"
    echo "emscripten's licence" > "$machine/root/usr/share/doc/emscripten/copyright"
    touch "$machine/state/missing"
    export TEPLOMERY_APT_ROOT=$machine/root STUB_STATE=$machine/state
    sources=$machine/root/etc/apt/sources.list.d
}

# run KIND PREFIX [VARIABLE=VALUE...]: tools/KIND/build-toolchain.sh in a
# process group of its own, which a stub may kill; its output goes to
# $machine/log, or to run_log where that is set.
run() {
    local kind=$1 prefix=$2
    shift 2
    env "$@" TEPLOMERY_WASM_PREFIX="$prefix" TEPLOMERY_MINGW_PREFIX="$prefix" \
        setsid --wait bash "$tree/$kind/build-toolchain.sh" >> "${run_log:-$machine/log}" 2>&1
}

# run_broken_off KIND PREFIX POINT: a run that goes down at the point.
run_broken_off() {
    # The shell's word on the killed run would only repeat what the checks say.
    if PATH=$tests/breaks:$PATH run "$1" "$2" STUB_KILL="$3" 2> /dev/null; then
        echo "the run was not broken off at $3" >> "$machine/log"
    fi
}

# What the test's sources build into: the text of their files as patched.
built() { # PACKAGE PATCHED-FILE...
    local file patched
    for file in one two; do
        patched=
        [[ " ${*:2} " != *" $file "* ]] || patched=", patched"
        echo "src/$file.txt of $1$patched"
    done
}

# What a finished run leaves: the prefix a link to the folder of its recipe,
# the only one, whose file says the recipe; each part built from its source
# unpacked whole with this recipe's patches (two, or those named); the emsdk
# folder with its settings for the web; the licences; a stamp and a line in
# steps.log for each step.
check_whole() { # KIND PREFIX [PATCHED-FILE...]
    local kind=$1 prefix=$2 recipe steps
    local patched=("${@:3}")
    [ $# -gt 2 ] || patched=(one two)
    recipe=$(cat "$prefix/$recipe_file" 2> /dev/null)
    check "the run finished" grep -q "ready in $prefix\$" "$machine/log"
    check "the toolchain is ready" toolchain_ready "$prefix"
    check "the prefix links to its recipe's folder" [ "$(readlink "$prefix")" = "${prefix##*/}-$recipe" ]
    check "no other recipe's folder" [ "$(compgen -G "$prefix-*" | wc -l)" -eq 1 ]
    check "no other recipe's build" [ "$(find "$prefix.build" -mindepth 1 -maxdepth 1 ! -name src | wc -l)" -eq 1 ]
    check "no link left half made" [ ! -e "$prefix.next" ]
    check "nothing is left half unpacked" [ -z "$(find "$prefix.build" -name .unpacking)" ]
    check "qt6-base unpacked whole for the recipe" diff -r --exclude=one.txt --exclude=two.txt \
        "$whole/qt6-base-1.0" "$prefix.build/$recipe/src/qt6-base-1.0"
    check "Qt built as patched" [ "$(cat "$prefix/lib/qtbase.a")" = "$(built qt6-base "${patched[@]}")" ]
    check "libjpeg-turbo built unpatched" [ "$(cat "$prefix/lib/libjpeg-turbo.a")" = "$(built libjpeg-turbo)" ]
    check "Qt's licences kept" [ -f "$prefix/share/licences/qt/copyright-qtbase" ]
    check "libjpeg-turbo's licences kept" [ -f "$prefix/share/licences/libjpeg-turbo/README.ijg" ]
    if [ "$kind" = web ]; then
        check "emsdk has its settings" [ -f "$prefix/emsdk/.emscripten" ]
        check "emsdk links emcc" [ -L "$prefix/emsdk/upstream/emscripten/emcc" ]
        check "emscripten's licence kept" [ -f "$prefix/share/licences/copyright-emscripten" ]
        steps="compiler-check libjpeg-turbo licences qtbase-build qtbase-configure unpack-libjpeg-turbo unpack-qt6-base"
    else
        check "Qt Multimedia built" [ "$(cat "$prefix/lib/qtmultimedia.a")" = "$(built qt6-multimedia)" ]
        check "Qt Multimedia's licence kept" [ -f "$prefix/share/licences/qt/copyright-qtmultimedia" ]
        steps="libjpeg-turbo licences qtbase-build qtbase-configure qtmultimedia-build qtmultimedia-configure"
        steps+=" unpack-libjpeg-turbo unpack-qt6-base unpack-qt6-multimedia"
    fi
    check "a stamp for each step" [ "$(find "$prefix.build/$recipe/stamps" -type f -printf '%f\n' | sort | tr '\n' ' ')" = "$steps " ]
    check "a line in steps.log for each" \
        [ "$(cut -d' ' -f1 "$prefix.build/$recipe/steps.log" | sort | tr '\n' ' ')" = "$steps " ]
}

# What the machine is left with: whole deb-src entries beside its own, which
# apt knows, and every change made under the lock with apt-get's front end.
check_machine() { # FILE-OF-ENTRIES
    check "the deb-src entries whole" cmp -s "$fixtures/$1" "$sources/$1"
    check "no half-written entries" [ -z "$(find "$sources" -name '*~')" ]
    check "apt knows the sources" [ -s "$STUB_STATE/lists" ]
    check "every apt-get noninteractive" [ -z "$(grep ^apt-get "$STUB_STATE/calls" | grep -v DEBIAN_FRONTEND=noninteractive)" ]
    check "the run under the lock" [ -z "$(grep 'without the project' "$machine/log")" ]
}

for point in update source unpack emsdk patch build install; do
    new_machine "broken off at $point"
    prefix=$machine/wasm
    run_broken_off web "$prefix" "$point"
    check "the run went down at $point" [ -e "$STUB_STATE/killed-$point" ]
    check "the toolchain is not taken for ready" not toolchain_ready "$prefix"
    case $point in
        install) check "though a file of it is there" [ -e "$prefix"-*/bin/libjpeg-turbo ] ;;
        build) check "its build half done" grep -qx half "$prefix".build/*/build/libjpeg-turbo/result ;;
    esac
    run web "$prefix" || check "the next run succeeded" false
    check_whole web "$prefix"
    check_machine teplomery-deb-src.sources
done

new_machine "another recipe, and back"
prefix=$machine/wasm
run web "$prefix" || check "the first run succeeded" false
first=$(cat "$prefix/$recipe_file")
mv "$second_patch" "$scratch/"
run_log=$machine/second run web "$prefix" || check "the run with one patch succeeded" false
second=$(cat "$prefix/$recipe_file")
check "a recipe of its own" [ "$second" != "$first" ]
check "built afresh" not grep -q "done before" "$machine/second"
check_whole web "$prefix" one
mv "$scratch/${second_patch##*/}" "$second_patch"
run_log=$machine/third run web "$prefix" || check "the run with both again succeeded" false
check "the first recipe again" [ "$(cat "$prefix/$recipe_file")" = "$first" ]
check "built afresh again" not grep -q "done before" "$machine/third"
check_whole web "$prefix"
run_log=$machine/fourth run web "$prefix" || check "a run with nothing changed succeeded" false
check "which builds nothing" [ "$(grep -c '^cmake --build' "$STUB_STATE/calls")" -eq 6 ]

new_machine "another recipe broken off while it installs"
prefix=$machine/wasm
run web "$prefix" || check "the first run succeeded" false
first=$(cat "$prefix/$recipe_file")
mv "$second_patch" "$scratch/"
run_broken_off web "$prefix" install
check "the run went down installing" [ -e "$STUB_STATE/killed-install" ]
check "the prefix still holds the first recipe" [ "$(cat "$prefix/$recipe_file")" = "$first" ]
check "whole" [ "$(cat "$prefix/lib/qtbase.a")" = "$(built qt6-base one two)" ]
run web "$prefix" || check "the next run succeeded" false
check_whole web "$prefix" one
mv "$scratch/${second_patch##*/}" "$second_patch"

new_machine "two runs for one prefix"
prefix=$machine/wasm
run_log=$machine/first run web "$prefix" &
first=$!
run_log=$machine/second run web "$prefix" &
second=$!
wait $first || check "the first run succeeded" false
wait $second || check "the second run succeeded" false
cat "$machine/first" "$machine/second" > "$machine/log"
check_whole web "$prefix"
check "Qt built once" [ "$(grep -c '^cmake --build qtbase' "$STUB_STATE/calls")" -eq 1 ]

new_machine "a prefix from before recipes"
prefix=$machine/wasm
mkdir -p "$prefix/bin" "$prefix.build/stamps"
touch "$prefix/bin/qt-cmake" "$prefix/old" "$prefix.build/stamps/qtbase-build"
run web "$prefix" || check "the run succeeded" false
check_whole web "$prefix"
check "the old files gone" [ ! -e "$prefix/old" ]
check "the old stamps gone" [ ! -e "$prefix.build/stamps" ]

new_machine "half-written entries from an earlier run"
head -n 3 "$fixtures/teplomery-deb-src.sources" > "$sources/teplomery-deb-src.sources"
run web "$machine/wasm" || check "the run succeeded" false
check_whole web "$machine/wasm"
check_machine teplomery-deb-src.sources

new_machine "one-line sources.list"
rm "$sources/debian.sources"
cp "$fixtures/sources.list" "$machine/root/etc/apt/"
run web "$machine/wasm" || check "the run succeeded" false
check_whole web "$machine/wasm"
check_machine teplomery-deb-src.list

new_machine "the two toolchains at once"
run web "$machine/web" STUB_RACE=2 &
first=$!
run windows "$machine/windows" STUB_RACE=2 &
second=$!
wait $first || check "the web run succeeded" false
wait $second || check "the Windows run succeeded" false
check "both found the sources missing at once" [ ! -e "$STUB_STATE/race-timed-out" ]
check_whole web "$machine/web"
check_whole windows "$machine/windows"
check_machine teplomery-deb-src.sources
check "the lists fetched once" [ "$(grep -c '^apt-get update' "$STUB_STATE/calls")" -eq 1 ]

new_machine "host packages missing"
# The host Qt is on the list's second line.
printf '%s\n' emscripten cmake qt6-base-dev-tools > "$STUB_STATE/missing"
run web "$machine/wasm" || check "the run succeeded" false
check_whole web "$machine/wasm"
check_machine teplomery-deb-src.sources
check "the lists updated, the missing installed, then the sources added" \
    [ "$(grep ^apt-get "$STUB_STATE/calls")" = "apt-get update (DEBIAN_FRONTEND=noninteractive)
apt-get install emscripten cmake qt6-base-dev-tools (DEBIAN_FRONTEND=noninteractive)
apt-get update (DEBIAN_FRONTEND=noninteractive)" ]
calls=$(wc -l < "$STUB_STATE/calls")
run web "$machine/wasm" || check "a second run succeeded" false
check "a second run installs nothing" [ "$(wc -l < "$STUB_STATE/calls")" -eq "$calls" ]

new_machine "the set-up installs what is missing"
printf '%s\n' g++ ninja-build > "$STUB_STATE/missing"
setup() { bash -c 'source "$1/tools/setup.sh" && install_missing cmake g++ ninja-build' _ "$repo"; }
said=$(setup)
check "it names what it installs" [ "$said" = "Installing g++ ninja-build" ]
check "the lists updated first" [ "$(cat "$STUB_STATE/calls")" = "apt-get update (DEBIAN_FRONTEND=noninteractive)
apt-get install g++ ninja-build (DEBIAN_FRONTEND=noninteractive)" ]
said=$(setup)
check "then it says nothing" [ -z "$said" ]
check "and runs apt-get no more" [ "$(wc -l < "$STUB_STATE/calls")" -eq 2 ]

finish
