# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the stubs in stubs/, which stand in for apt, dpkg, sudo, cmake and
# the MSI tools on a machine of the test's own, and by those in breaks/, real
# tools that go down at a point (on PATH only for a run that is to go down
# there, as they are called often):
#   TEPLOMERY_APT_ROOT  the machine's stand-in for / (etc/apt, tmp)
#   STUB_STATE          what the stubs keep between calls: the package lists,
#                       the installed packages, a log of the calls
#   STUB_KILL           the point at which a stub kills its process group, as
#                       a machine that goes down or a Ctrl-C would
#   STUB_FAIL           a tool that fails
set -euo pipefail
state=${STUB_STATE:?the stubs need STUB_STATE}
# A stub is found on PATH, so its folder is spelled as PATH has it.
stub_folder=${0%/*}

# real TOOL ARGUMENT...: the tool that the stub stands in for.
real() {
    PATH=${PATH//"$stub_folder:"/} "$@"
}

log() {
    echo "$*" >> "$state/calls"
}

kill_point() { # NAME
    [ "${STUB_KILL:-}" = "$1" ] || return 0
    touch "$state/killed-$1"
    kill -KILL 0
}

# unpack_source PACKAGE POINT: its source as apt-get source and dpkg-source
# -x unpack it into the current folder, file by file, going down at POINT
# halfway; its configure records the prefix and the source, as cmake
# (stubs/cmake) does.
unpack_source() {
    local dir=$1-1.0 file
    local files=(
        LICENSES/LGPL-3.0-only.txt LICENSES/GPL-2.0-only.txt LICENSES/GPL-3.0-only.txt
        LICENSES/Qt-GPL-exception-1.0.txt src/one.txt src/two.txt LICENSE.md README.ijg debian/copyright
    )
    mkdir -p "$dir/LICENSES" "$dir/src" "$dir/debian"
    # shellcheck disable=SC2016 # a script of its own, expanded when it runs
    printf '%s\n' '#!/usr/bin/env bash' \
        'while [ $# -gt 0 ]; do [ "$1" != -prefix ] || echo "$2" > prefix; shift; done' \
        'cd "${0%/*}" && pwd > "$OLDPWD/source"' > "$dir/configure"
    chmod +x "$dir/configure"
    for file in "${files[@]}"; do
        echo "$file of $1" > "$dir/$file"
        [ "$file" != src/one.txt ] || kill_point "$2"
    done
}
