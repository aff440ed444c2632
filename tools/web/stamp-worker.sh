#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker into a staged site: the site's files to keep, and a
# version that is their own hash, so that any change makes a new version.
#
#   bash tools/web/stamp-worker.sh STAGED_FOLDER
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
stage=${1:?usage: stamp-worker.sh STAGED_FOLDER}
cd "$stage"
rm -f sw.js
files=$(find . -type f ! -name '*.gz' ! -name '*.br' | sed 's|^\./||' | LC_ALL=C sort)
version=$(sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for file in $files; do printf ', "%s"' "$file"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$repo/app/web/sw.js" > sw.js
