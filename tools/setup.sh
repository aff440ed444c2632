# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh: installs what is missing and builds from scratch.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/apt.sh

# qt6-wayland lets the program run natively on a Wayland session; qt6-tools-dev
# (CMake's LinguistTools) and qt6-l10n-tools (lrelease, lupdate) build the
# English translation into it.
# shellcheck disable=SC2034 # installed by run.sh and test.sh
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-wayland libpulse-dev pkg-config libgl-dev libjpeg62-turbo-dev fonts-liberation
    qt6-tools-dev qt6-l10n-tools)

# configure DIR [cmake options...]
configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# build DIR [cmake options...]: configures and builds everything.
build() {
    configure "$@"
    cmake --build "$1"
}
