#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker into a staged site: the site's files to keep, each
# with the SHA-256 of its content, and a version that is their hash, so that
# any change makes a new version. They take the places of the template's
# self.__TEPLOMERY_FILES and self.__TEPLOMERY_VERSION. The licences stay on
# the site and out of what a visit keeps, as the compressed copies do.
#
#   bash tools/web/stamp-worker.sh STAGED_FOLDER
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
stage=${1:?usage: stamp-worker.sh STAGED_FOLDER}
cd "$stage"
rm -f sw.js
mapfile -t files < <(find . -type f ! -name '*.gz' ! -name '*.br' ! -path './licences/*' | sed 's|^\./||' | LC_ALL=C sort)
sums=$(sha256sum "${files[@]}")
version=$(sha256sum <<< "$sums" | cut -c1-16)
# The page is kept as ./ too, where the site is opened.
list=$(awk '{ printf "%s\"%s\": \"%s\"", (NR > 1 ? ", " : ""), $2, $1 }
            $2 == "index.html" { printf ", \"./\": \"%s\"", $1 }' <<< "$sums")
template=$repo/app/web/sw.js
for placeholder in self.__TEPLOMERY_VERSION self.__TEPLOMERY_FILES; do
    if ! grep -qF "$placeholder" "$template"; then
        echo "stamp-worker.sh: $template has no $placeholder to fill in" >&2
        exit 1
    fi
done
sed -e "s|self\.__TEPLOMERY_VERSION|\"$version\"|" -e "s|self\.__TEPLOMERY_FILES|{ $list }|" "$template" > sw.js
