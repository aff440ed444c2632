#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every file of the tree says its copyright and licence in the
# REUSE form: an SPDX header (tools/add-licence-headers.sh adds them), or an
# entry in .reuse/dep5, with each licence's text in LICENSES/. Exits non-zero
# and lists the files when the tree is not compliant.
#
# Needs Debian's reuse (1.1, which reads .reuse/dep5).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if ! command -v reuse >/dev/null; then
    echo "check-licences: reuse not found (Debian package reuse)" >&2
    exit 2
fi
exec reuse --root "$root" lint
