#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser benchmark: the program's site against the floor's (floor/, a
# bare Qt window with a slider, three rectangles and six labels), both built
# with the web toolchain and loaded side by side in one headless Chromium.
# Prints the medians of the bytes transferred and of the time from navigation
# to the first painted panel, with the targets. Run by hand; it exits 0
# whatever the figures are.
#
#   bash bench/web/run.sh [BUILD_DIR]      (default: build-web)
#
# RUNS (default 5) sets the loads of each site.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/tools/web/emsdk.sh"
build=$(mkdir -p "${1:-$repo/build-web}" && cd "${1:-$repo/build-web}" && pwd)

# The program's site (package.sh says so where the toolchain is missing), and
# the floor's staged the same way: the same page, loading the floor instead.
# The machine is shared with other builds.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
nice bash "$repo/tools/web/package.sh" "$build"
web_cmake "$here/floor" "$build/floor" >/dev/null
nice cmake --build "$build/floor"
floor_site=$build/floor-web
rm -rf "$floor_site"
mkdir -p "$floor_site"
sed 's/loadEmscriptenModule("teplomery")/loadEmscriptenModule("floor")/' "$repo/app/web/page.js" >"$floor_site/page.js"
grep -q 'loadEmscriptenModule("floor")' "$floor_site/page.js" || { echo "run.sh: the page no longer loads its module as expected" >&2; exit 1; }
cp "$repo/app/web/index.html" "$build/floor/floor.js" "$build/floor/floor.wasm" "$build/teplomery-web/icon-32.png" "$prefix/plugins/platforms/qtloader.js" "$floor_site/"
for file in "$floor_site"/*.{html,js,wasm}; do
    gzip -9 -k -n "$file"
done

if [ ! -f "$repo/tests/web/node_modules/playwright-core/package.json" ]; then
    (cd "$repo/tests/web" && npm ci --no-audit --no-fund)
fi
node "$here/measure.mjs" "$build/teplomery-web" "$floor_site" "${RUNS:-5}"
