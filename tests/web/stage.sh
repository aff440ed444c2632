#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stages the site once for the page tests of the three browsers, which then
# run side by side on it (CTest's fixture web_site):
#
#   bash tests/web/stage.sh BUILD_FOLDER
#
# Skipped (status 77) where the page tests skip anyway: without the web
# toolchain, which is made once on a machine, by hand or by an earlier run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/web/emsdk.sh"
if ! toolchain_ready "$prefix"; then
    echo "stage.sh: no web toolchain in $prefix (make it with bash tools/web/build-toolchain.sh): nothing to stage"
    exit 77
fi
# The drivers' packages, installed here once rather than by the three
# browsers' tests at once.
bash "$here/install-drivers.sh"
# The machine is shared with other builds.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
exec nice bash "$here/../../tools/web/package.sh" "$1"
