#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A throw-away Debian root beside the machine's own, for installing the package
# the way school IT does, without touching the machine's packages.
#
# root.sh make DEB ROOT      debootstrap a minimal root of this machine's release from
#                            the Debian archive it uses (kept in a cache between runs),
#                            then apt-get install ./DEB there, without recommends
# root.sh run ROOT [--share DIR] COMMAND...
#                            run COMMAND in the root with /proc mounted and DIR seen at
#                            its own path; everything is exec'd, so COMMAND keeps this
#                            script's process id
# root.sh remove ROOT        delete the root
#
# Mounts are made only in a mount namespace of their own, so none outlives the
# command that needed it and deleting the root never reaches the machine's files.
set -euo pipefail

skip=77
cache=${TEPLOMERY_ROOT_CACHE:-/var/cache/teplomery-package-test}

need() {
    if ! command -v "$1" >/dev/null; then
        echo "SKIP: $1 is not installed (Debian package $2)" >&2
        exit $skip
    fi
}

# The Debian archives this machine's apt reads, one "URI SUITE" a line.
archives() {
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 'Origin: Debian' | sort -u
}

# enter ROOT [--bind HOST-DIR PATH]... COMMAND...: execs COMMAND in the root with
# /proc and the bind mounts set up in a private mount namespace.
enter() {
    local root=$1
    shift
    local mounts
    printf -v mounts 'mount -t proc proc %q/proc' "$root"
    while [ "${1:-}" = --bind ]; do
        printf -v mounts '%s && mkdir -p %q && mount --bind %q %q' "$mounts" "$root$3" "$2" "$root$3"
        shift 3
    done
    local command
    printf -v command '%q ' chroot "$root" "$@"
    exec unshare --mount --propagation private sh -c "$mounts && exec $command"
}

make_base() {
    local suite=$1 mirror=$2 base=$3
    local work
    work=$(mktemp -d "$cache/base.XXXXXX")
    echo "debootstrap --variant=minbase $suite from $mirror (once; kept in $base)"
    if ! debootstrap --variant=minbase "$suite" "$work/root" "$mirror" >"$work/log" 2>&1; then
        tail -20 "$work/log" >&2
        rm -rf --one-file-system "$work"
        echo "FAIL: debootstrap of $suite from $mirror" >&2
        return 1
    fi
    tar -C "$work/root" -cf "$work/base.tar" .
    mv "$work/base.tar" "$base"
    rm -rf --one-file-system "$work"
}

make_root() {
    local deb=$1 root=$2
    need debootstrap debootstrap
    need unshare util-linux
    [ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: a root of its own needs root's rights (chroot, mount)" >&2; exit $skip; }

    local suite mirror
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(archives | awk -v suite="$suite" '$2 == suite { print $1; exit }')
    if [ -z "$suite" ] || [ -z "$mirror" ]; then
        echo "FAIL: apt knows no Debian archive for '$suite' (apt-get update first)" >&2
        exit 1
    fi

    mkdir -p "$cache/archives/partial"
    local base
    base="$cache/$suite-minbase-$(echo "$mirror" | md5sum | cut -c1-8).tar"
    # One set-up at a time fills the cache; the others wait and use it.
    exec 9>"$cache/lock"
    flock 9
    [ -f "$base" ] || make_base "$suite" "$mirror" "$base"

    remove_root "$root"
    mkdir -p "$root"
    tar -C "$root" -xf "$base"
    archives | sed 's/^\([^ ]*\) \(.*\)$/deb \1 \2 main/' >"$root/etc/apt/sources.list"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # Nothing installed there may start a service on this machine.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    cp "$deb" "$root/tmp/"

    local name
    name=$(basename "$deb")
    (enter "$root" --bind "$cache/archives" /var/cache/apt/archives sh -c \
        "apt-get update -qq && cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o Dpkg::Use-Pty=0 -o Dpkg::Options::=--force-unsafe-io --no-install-recommends ./$name && apt-get autoclean -qq")
    flock -u 9
    echo "installed $name in $root"
}

remove_root() {
    # --one-file-system: never follow a mount that something left in the root.
    [ -e "$1" ] && rm -rf --one-file-system "$1"
    return 0
}

run_in_root() {
    local root=$1
    shift
    if [ "${1:-}" = --share ]; then
        local dir=$2
        shift 2
        enter "$root" --bind "$dir" "$dir" "$@"
    fi
    enter "$root" "$@"
}

case "${1:-}" in
make) [ $# -eq 3 ] || { echo "usage: root.sh make DEB ROOT" >&2; exit 2; }; make_root "$2" "$3" ;;
run) [ $# -ge 3 ] || { echo "usage: root.sh run ROOT [--share DIR] COMMAND..." >&2; exit 2; }; shift; run_in_root "$@" ;;
remove) [ $# -eq 2 ] || { echo "usage: root.sh remove ROOT" >&2; exit 2; }; remove_root "$2" ;;
*) echo "usage: root.sh make DEB ROOT | run ROOT [--share DIR] COMMAND... | remove ROOT" >&2; exit 2 ;;
esac
