#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/windows/msi.sh with stubs of wixl, msibuild and osslsigncode: the MSI
# is there whole and signed, or not at all, however a step fails, and one of an
# earlier build does not stay behind.
source "$(dirname "${BASH_SOURCE[0]}")/testing.sh"
export PATH=$tests/stubs:$PATH STUB_STATE=$scratch
build=$scratch/build
msi=$build/teplomery-1.2.0-x86_64.msi
mkdir -p "$build/teplomery-windows-x86_64/platforms"
touch "$build/teplomery-windows-x86_64/teplomery.exe" "$build/teplomery-windows-x86_64/platforms/qwindows.dll"
printf 'VERSION=1.2.0\nPUBLISHER=The Teploměry developers\nURL=https://example.org/\n' > "$build/product.txt"
echo "a test certificate" > "$scratch/test.pfx"

# case, the tool that fails, whether a certificate is given, the package made
cases=(
    "wixl fails|wixl|no|"
    "wixl warns|wixl-warns|no|"
    "msibuild fails|msibuild|no|"
    "signing fails|osslsigncode|yes|"
    "unsigned||no|wixl tables"
    "signed||yes|wixl tables signed"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name failing signed made <<< "$row"
    start_case "$name"
    echo "an earlier build" > "$msi"
    pfx=
    [ "$signed" = no ] || pfx=$scratch/test.pfx
    if STUB_FAIL=$failing TEPLOMERY_SIGN_PFX=$pfx bash "$repo/tools/windows/msi.sh" "$build" > "$scratch/log" 2>&1; then
        check "msi.sh fails" [ -n "$made" ]
        check "the package whole" [ "$(tr '\n' ' ' < "$msi")" = "$made " ]
    else
        check "msi.sh succeeds" [ -z "$made" ]
        check "no package" [ ! -e "$msi" ]
    fi
    left="product.txt teplomery-windows-x86_64"
    [ -z "$made" ] || left="product.txt ${msi##*/} teplomery-windows-x86_64"
    check "nothing half-made beside it" [ "$(find "$build" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')" = "$left " ]
done

finish
