# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by setup.sh and toolchain.sh: Debian packages installed as root, one
# installer at a time, however many set-ups and toolchain runs start at once.

# The tests stand a folder of their own in for /, with stubs of apt on PATH.
apt_root=${TEPLOMERY_APT_ROOT:-}
# The lock that every installer of the project takes.
apt_lock=$apt_root/tmp/teplomery-apt.lock

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# sudo drops the caller's environment, so the front end is set after it.
root_apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# with_apt_lock COMMAND...: runs the command (a function too) holding the lock.
# Nothing in it may take the lock again: flock in a child waits for ever for
# the parent that holds it.
with_apt_lock() {
    # Another user's lock is read, not touched.
    touch "$apt_lock" 2> /dev/null || true
    (
        flock 9
        "$@"
    ) 9< "$apt_lock"
}

# missing_packages PACKAGE...: prints those that are not installed, one a line.
missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "ok installed" || echo "$package"
    done
}

# install_missing PACKAGE...: installs those that are not installed yet, with
# the package lists brought up to date first.
install_missing() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    with_apt_lock update_and_install "${missing[@]}"
}

update_and_install() {
    root_apt_get update -qq
    root_apt_get install -y -qq --no-install-recommends "$@"
}
