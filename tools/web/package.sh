#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for the browser against the toolchain that
# build-toolchain.sh made, and stages a site that any static web server serves:
#
#   bash tools/web/package.sh     # → build-web/teplomery-web/ and .zip
#
# The folder holds the program's own page, each language's bundle and its
# still of the panel, which the page shows until the program has drawn the
# panel (drawn here by the desktop build of the panel, in BUILD_DIR/host),
# the program (.js and .wasm, with the metric twins of the panel's faces
# built in), Qt's loader, the licences, and gzip and brotli copies beside the
# larger files for servers that serve those.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build-web}")
source "$here/emsdk.sh"
# The desktop build's packages and configure(), for the panel's still.
source "$here/../setup.sh"
install_missing "${site_packages[@]}" "${build_packages[@]}"
name=teplomery-web
stage=$build/$name

if ! toolchain_ready "$prefix"; then
    echo "package.sh: no web toolchain in $prefix; make it first with bash tools/web/build-toolchain.sh" >&2
    exit 1
fi

web_cmake "$repo" "$build" -DJPEG_ROOT="$prefix"
cmake --build "$build" --target teplomery
# The panel's still, drawn by the desktop build of the panel as its tests
# render it offscreen.
configure "$build/host" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build/host" --target panel-still

rm -rf "$stage" "$stage.zip"
mkdir -p "$stage/licences"
cp "$repo/app/web/page.js" "$repo/app/web/language.js" "$repo/app/web/page.css" "$repo/app/web/manifest.webmanifest" \
    "$stage/"
# Each language's bundle, fetched for the language the page speaks alone.
mkdir -p "$stage/languages"
cp "$build"/assets/languages/*.rcc "$stage/languages/"
languages=$(find "$stage/languages" -name '*.rcc' -printf '%f\n' | sed 's/\.rcc$//' | LC_ALL=C sort | paste -sd ' ')
# Each language's still beside its bundle, and the still's size at each
# window size after the page's look.
# shellcheck disable=SC2086 # one argument per language
QT_QPA_PLATFORM=offscreen "$build/host/tools/web/panel-still" "$stage/languages" $languages >> "$stage/page.css"
# The program's size, for the progress bar where the server sends it
# compressed, and the languages there are bundles of.
sed -e "s|</head>|<meta name=\"teplomery-wasm-bytes\" content=\"$(stat -c %s "$build/app/teplomery.wasm")\">\n</head>|" \
    -e "s|</head>|<meta name=\"teplomery-languages\" content=\"$languages\">\n</head>|" \
    "$repo/app/web/index.html" > "$stage/index.html"
# The page's own texts in each language, from the .ts files.
# Through the environment, which awk takes without reading escapes in it.
texts=$(bash "$here/page-texts.sh") awk '/<\/head>/ { print ENVIRON["texts"] } { print }' "$stage/index.html" \
    > "$stage/index.html.new"
mv "$stage/index.html.new" "$stage/index.html"
for size in 32 192 512; do
    cp "$repo/assets/desktop/icons/${size}x${size}/teplomery.png" "$stage/icon-$size.png"
done
cp "$build/app/teplomery.js" "$build/app/teplomery.wasm" "$stage/"
copy_loader "$prefix" "$stage"
cp -r "$prefix/share/licences/." "$stage/licences/"
cp /usr/share/doc/fonts-liberation/copyright "$stage/licences/LICENCE-Liberation.txt"
cp "$repo/LICENSE" "$stage/licences/LICENSE-teplomery.txt"
# Their index, which the page links to; they are not part of what a visit
# downloads or keeps offline.
(
    cd "$stage/licences"
    printf '<!DOCTYPE html>\n<html lang="en">\n<meta charset="utf-8">\n<title>Teploměry: licences</title>\n<ul>\n'
    find . -type f ! -name index.html -printf '%P\n' | LC_ALL=C sort | sed 's|.*|<li><a href="&">&</a>|'
    printf '</ul>\n'
) > "$stage/licences/index.html"

bash "$here/stamp-worker.sh" "$stage"

# Compressed copies for servers that send them as they are (nginx's
# gzip_static and brotli_static); brotli's best takes a fifth off gzip's.
for file in "$stage"/*.{html,css,js,wasm}; do
    gzip -9 -k -n "$file"
    brotli -q 11 -k "$file"
done

(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "Staged $stage ($(du -sh "$stage" | cut -f1)), $(du -h "$stage.zip" | cut -f1) zipped"
