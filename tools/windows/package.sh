#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for Windows against the toolchain that build-toolchain.sh
# made, and stages a folder that runs by double click on a PC with no Qt
# (msi.sh then makes the MSI from it):
#
#   bash tools/windows/package.sh     # → build-windows/teplomery-windows-x86_64/ and .zip
#
# The folder holds teplomery.exe and its sound module, Media Foundation under the
# name Qt Multimedia looks for (ui/mfplat_forward_windows.def), the Qt and MinGW run-time
# DLLs they import (found by walking the import tables, so nothing unused comes
# along), the windows platform plugin, the multimedia backend, the metric twins
# of the panel's faces, and the licences of all of these.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$here/mingw.sh"
build=${1:-$repo/build-windows}
name=teplomery-windows-x86_64
stage=$build/$name

if ! toolchain_ready "$prefix"; then
    echo "package.sh: no Windows toolchain in $prefix; make it first with bash tools/windows/build-toolchain.sh" >&2
    exit 1
fi

windows_cmake "$repo" "$build"
cmake --build "$build" --target teplomery teplomery-sound mfplat-forward

rm -rf "$stage" "$stage.zip"
mkdir -p "$stage/platforms" "$stage/fonts" "$stage/licences"
cp "$build/teplomery.exe" "$build/teplomery-sound.dll" "$build/Mfplat.dll.dll" "$stage/"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
# Without its backend Qt Multimedia plays nothing.
mkdir -p "$stage/multimedia"
cp "$prefix/plugins/multimedia/windowsmediaplugin.dll" "$stage/multimedia/"

# Windows' own DLLs that the staged binaries import: every PC from Windows 10
# on has them, so they are never carried.
windows_dlls=(
    KERNEL32.dll msvcrt.dll               # the core and the C run-time
    ADVAPI32.dll AUTHZ.dll Secur32.dll    # the registry, security, access checks
    USER32.dll GDI32.dll IMM32.dll        # windows, drawing, input methods
    comdlg32.dll SHELL32.dll SHLWAPI.dll  # the common dialogs and the shell
    SHCORE.dll dwmapi.dll UxTheme.dll     # DPI, the compositor, themes
    ole32.dll OLEAUT32.dll PROPSYS.dll    # COM and its properties
    USERENV.dll VERSION.dll WTSAPI32.dll  # profiles, file versions, sessions
    MPR.dll NETAPI32.dll                  # network drives and shares
    WS2_32.dll DNSAPI.dll IPHLPAPI.DLL WINHTTP.dll  # sockets, names, interfaces, HTTP
    WINMM.dll                             # the old multimedia timer
    d3d9.dll d3d11.dll dxgi.dll dxva2.dll # Direct3D and video decoding
    MF.dll MFPlat.DLL MFReadWrite.dll EVR.dll  # Media Foundation
    # API sets, which Windows maps to its own DLLs
    api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll api-ms-win-core-winrt-string-l1-1-0.dll
)

# The DLLs that the staged binaries import, and theirs in turn, from Qt's
# prefix and MinGW's run-time. Any other DLL is an error: the folder would not
# start on a PC.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
search=("$prefix/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)
pending=("$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll)
declare -A seen=()
for dll in "${windows_dlls[@]}"; do
    seen[${dll,,}]=1
done
missing=()
while [ ${#pending[@]} -gt 0 ]; do
    binary=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
        key=${dll,,}
        [ -z "${seen[$key]:-}" ] || continue
        seen[$key]=1
        found=
        for dir in "${search[@]}"; do
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit)
            [ -z "$found" ] || break
        done
        if [ -z "$found" ]; then
            missing+=("$dll, imported by ${binary#"$stage"/}")
            continue
        fi
        cp "$found" "$stage/"
        pending+=("$stage/$(basename "$found")")
    done
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "package.sh: DLLs in neither Qt's prefix, MinGW's run-time nor Windows' own list:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
# All of them are built here, Qt too, so all are signed when a certificate is given.
bash "$here/sign.sh" "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# Arial and Arial Narrow are missing on many PCs: their metric twins, unmodified,
# as the build names them.
product=$build/product.txt
fonts=$(sed -n 's/^FONTS=//p' "$product")
[ -n "$fonts" ] || { echo "package.sh: $product names no fonts" >&2; exit 1; }
for font in $fonts; do
    cp "$(sed -n 's/^FONTS_FROM=//p' "$product")/$font" "$stage/fonts/"
done
cp /usr/share/doc/fonts-liberation/copyright "$stage/fonts/LICENCE-Liberation.txt"

cp -r "$prefix/share/licences/." "$stage/licences/"
for package in gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev; do
    cp "/usr/share/doc/$package/copyright" "$stage/licences/copyright-$package"
done

(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "Staged $stage ($(du -sh "$stage" | cut -f1)), $(du -h "$stage.zip" | cut -f1) zipped"
