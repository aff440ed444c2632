#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser benchmark: the program's site against the floor's (floor/, a
# bare Qt window with a slider, three rectangles and six labels, on Qt for the
# browser as it comes), loaded in turn in Chromium. Prints what measure.mjs
# tells, with the targets. Run by hand; it exits 0 whatever the figures are.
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
# The floor is Qt as it comes: on the stock toolchain, which has none of the
# program's trimming of Qt.
stock=${TEPLOMERY_WASM_STOCK_PREFIX:-$HOME/$wasm_stock_default}
if ! toolchain_ready "$stock"; then
    echo "run.sh: no stock web toolchain in $stock; make it with bash tools/web/build-toolchain.sh --stock" >&2
    exit 1
fi
floor_site=$build/floor-web
rm -rf "$floor_site"
mkdir -p "$floor_site"
(
    export TEPLOMERY_WASM_PREFIX=$stock
    source "$repo/tools/web/emsdk.sh"
    # Afresh, so that no cache keeps another toolchain's Qt.
    rm -rf "$build/floor"
    web_cmake "$here/floor" "$build/floor" >/dev/null
    nice cmake --build "$build/floor"
    copy_loader "$stock" "$floor_site"
)
sed 's/^const program = "teplomery";$/const program = "floor";/' "$repo/app/web/page.js" >"$floor_site/page.js"
grep -q '^const program = "floor";$' "$floor_site/page.js" || { echo "run.sh: the page no longer names its program as expected" >&2; exit 1; }
cp "$repo/app/web/index.html" "$repo/app/web/page.css" "$build/floor/floor.js" "$build/floor/floor.wasm" "$build/teplomery-web/icon-32.png" "$floor_site/"
for file in "$floor_site"/*.{html,css,js,wasm}; do
    gzip -9 -k -n "$file"
    brotli -q 11 -k "$file"
done

if [ ! -f "$repo/tests/web/node_modules/playwright-core/package.json" ]; then
    (cd "$repo/tests/web" && npm ci --no-audit --no-fund)
fi
node "$here/measure.mjs" "$build/teplomery-web" "$floor_site" "${RUNS:-5}"
