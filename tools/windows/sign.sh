#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs Windows files in place with osslsigncode when TEPLOMERY_SIGN_PFX names a
# PKCS#12 certificate (its password in TEPLOMERY_SIGN_PASSWORD, its time-stamp
# server, if any, in TEPLOMERY_SIGN_TIMESTAMP); without one it signs nothing.
#
#   bash tools/windows/sign.sh FILE...
set -euo pipefail

[ -n "${TEPLOMERY_SIGN_PFX:-}" ] || exit 0
if [ ! -f "$TEPLOMERY_SIGN_PFX" ]; then
    echo "sign.sh: TEPLOMERY_SIGN_PFX names no file: $TEPLOMERY_SIGN_PFX" >&2
    exit 1
fi
command -v osslsigncode > /dev/null || { echo "sign.sh: osslsigncode is not installed" >&2; exit 1; }

options=(-pkcs12 "$TEPLOMERY_SIGN_PFX" -h sha256 -n "Teploměry")
if [ -n "${TEPLOMERY_SIGN_TIMESTAMP:-}" ]; then
    options+=(-ts "$TEPLOMERY_SIGN_TIMESTAMP")
fi

for file in "$@"; do
    # The password goes through a pipe, never on a command line or in the log.
    if ! osslsigncode sign "${options[@]}" -readpass <(printf '%s' "${TEPLOMERY_SIGN_PASSWORD:-}") \
        -in "$file" -out "$file.signed" > "$file.sign.log" 2>&1; then
        cat "$file.sign.log" >&2
        rm -f "$file.signed" "$file.sign.log"
        echo "sign.sh: cannot sign $file" >&2
        exit 1
    fi
    mv "$file.signed" "$file"
    rm -f "$file.sign.log"
done
echo "Signed $# file(s) with $(basename "$TEPLOMERY_SIGN_PFX")"
