# Sourced by run.sh and test.sh: installs what is missing and builds from scratch.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# qt6-wayland lets the program run natively on a Wayland session; qt6-tools-dev
# (CMake's LinguistTools) and qt6-l10n-tools (lrelease, lupdate) build the
# English translation into it.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-wayland libpulse-dev pkg-config libgl-dev libjpeg62-turbo-dev fonts-liberation
    qt6-tools-dev qt6-l10n-tools)

# Installs the Debian packages among the arguments that are not installed yet.
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # One installer at a time, however many set-ups run at once.
    local apt=("${sudo[@]}" flock /tmp/teplomery-apt.lock apt-get -o DPkg::Lock::Timeout=600)
    "${apt[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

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
