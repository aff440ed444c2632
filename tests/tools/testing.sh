# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests of tools/: a scratch folder that goes at the end, and
# the verdicts.
set -euo pipefail
export LC_ALL=C
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck disable=SC2034 # the tree of the scripts under test
repo=$(cd "$tests/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case_name=
failures=0

check() { # WHAT COMMAND...
    local what=$1
    shift
    "$@" || {
        echo "FAIL: $case_name: $what" >&2
        failures=$((failures + 1))
    }
}

not() { # COMMAND...: whether the command fails
    ! "$@"
}

start_case() { # NAME
    case_name=$1
    echo "-- $case_name"
}

finish() {
    if [ $failures -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "All passed"
}
