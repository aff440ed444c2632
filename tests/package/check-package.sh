#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as school IT and Debian's tools see it: lintian, the
# exact list of files, the control fields, the launcher and software-centre files
# as the package carries them (desktop-file-validate, appstreamcli), and one
# version and one licence throughout.
#
# check-package.sh DEB SOURCE-DIR VERSION
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: check-package.sh DEB SOURCE-DIR VERSION" >&2
    exit 2
fi
deb=$1
source=$2
version=$3
here=$(dirname "${BASH_SOURCE[0]}")

for tool in lintian:lintian dpkg-deb:dpkg dpkg-parsechangelog:dpkg-dev desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool##*:})" >&2
        exit 77
    fi
done
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lintian: no error, and no warning but the ones listed with their reason.
allowed=$(grep -v '^#' "$here/lintian-allowed.txt" | sed '/^$/d')
# With --fail-on none lintian fails only when it cannot check the package.
if ! lintian --allow-root --fail-on none "$deb" >"$work/lintian" 2>&1; then
    cat "$work/lintian"
    fail "lintian could not check $deb"
fi
cat "$work/lintian"
while read -r level _ tag _; do
    [ "$level" = "E:" ] || [ "$level" = "W:" ] || continue
    grep -qxF "$tag" <<<"$allowed" || fail "lintian: $level $tag"
done <"$work/lintian"

# Exactly the files the installation has, as root's, with these modes.
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$work/contents"
if ! diff -u <(grep -v '^#' "$here/contents.txt") "$work/contents"; then
    fail "dpkg-deb -c lists other files than contents.txt (above: - expected, + in the package)"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = teplomery ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not the project's $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)', not education"
[[ "$(field Homepage)" =~ ^https://[^/]+\.example/ ]] || fail "Homepage '$(field Homepage)' is not the project's page under its reserved domain"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is no name and address"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "the long description is missing: '$description'"
# What the program and its sound module link, found by dpkg-shlibdeps, and what
# they load at run time without linking.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libc6 libjpeg62-turbo libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 fonts-liberation; do
    grep -qxF "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
twice=$(sort <<<"$depends" | uniq -d)
[ -z "$twice" ] || fail "Depends names $twice more than once: $(field Depends)"

# The launcher, software-centre description, icons and sound module as the package
# carries them, checked as an installed tree is.
dpkg-deb -x "$deb" "$work/files"
bash "$here/../install/check-installed-tree.sh" "$work/files/usr" bin share lib || fail "the packaged files are no valid installation"
metainfo=$work/files/usr/share/metainfo/cz.teplomery.Teplomery.metainfo.xml
# The project has no web host of its own yet, so no address belongs in the metainfo.
if grep -q 'https\?://' "$metainfo"; then
    fail "the metainfo points at a web address: $(grep -o 'https\?://[^<"]*' "$metainfo" | head -1)"
fi

# One version: the package's, the changelog's newest entry, the metainfo's newest release, the manual page's.
changelog_version=$(zcat "$work/files/usr/share/doc/teplomery/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, not $version"
release=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not $version"
manual_version=$(zcat "$work/files/usr/share/man/man1/teplomery.1.gz" | sed -n '1s/^\.TH [^"]*"Teploměry \([^"]*\)".*/\1/p')
[ "$manual_version" = "$version" ] || fail "the manual page is of version '$manual_version', not $version"

# One licence: the GPL 3 text in the tree, "or later" in the copyright file and the metainfo.
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL version 3"
copyright=$work/files/usr/share/doc/teplomery/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
files_licence=$(awk '/^Files: \*$/ { found = 1 } found && /^License:/ { print $2; exit }' "$copyright")
[ "$files_licence" = GPL-3+ ] || fail "the copyright file licenses the program under '$files_licence', not GPL-3+"
project_licence=$(sed -n 's:.*<project_license>\([^<]*\)</project_license>.*:\1:p' "$metainfo")
[ "$project_licence" = GPL-3.0-or-later ] || fail "the metainfo's project licence is '$project_licence', not GPL-3.0-or-later"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $deb" >&2
    exit 1
fi
echo "$deb: lintian clean but for the listed tags, $(grep -vc '^#' "$here/contents.txt") entries as expected, valid files, one version and licence"
