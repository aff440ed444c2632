#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the drivers' npm packages as the lock file pins them, whenever the
# lock file differs from what npm last installed (npm keeps its own copy of
# that in node_modules); else does nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
installed='.packages | del(.[""])'
if ! cmp -s <(jq -S "$installed" "$here/package-lock.json") \
    <(jq -S "$installed" "$here/node_modules/.package-lock.json" 2> /dev/null); then
    (cd "$here" && npm ci --no-audit --no-fund)
fi
