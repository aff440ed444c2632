#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page tests of the three browsers, side by side, run after run on a
# machine kept busy, as CI's machine is when other work shares it: a row that
# passes only on a quiet machine shows here.
#
#   bash tests/web/loaded-runs.sh BUILD_FOLDER [RUNS] [BUSY_CPUS]
#
# BUILD_FOLDER is a configured build of the tests (tools/test.sh makes
# build-test). Its site is staged once, by the first run; the others use it.
# stress-ng keeps BUSY_CPUS (all of them by default) busy throughout. Reports
# each run and ends non-zero when any failed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/apt.sh"
build=${1:?usage: loaded-runs.sh BUILD_FOLDER [RUNS] [BUSY_CPUS]}
runs=${2:-10}
busy=${3:-$(nproc)}
install_missing stress-ng

cmake --build "$build" --target tst_web
stress-ng --cpu "$busy" --quiet &
stress=$!
trap 'kill "$stress" 2> /dev/null || true' EXIT

passed=0
for run in $(seq "$runs"); do
    log=$build/loaded-run-$run.log
    # The first run stages the site; the others leave its staging out (it
    # carries the label too, so it is left out by name as well).
    fixture=()
    [ "$run" = 1 ] || fixture=(--fixture-exclude-setup web_site --exclude-regex '^tst_web_site$')
    started=$(date +%s)
    if ! ctest --test-dir "$build" --output-on-failure -j3 --label-regex web "${fixture[@]}" > "$log" 2>&1; then
        result="FAILED: $(grep -E '^ *[0-9]+/[0-9]+ Test .*(Failed|Timeout|Not Run)' "$log" | sed 's/  */ /g' | tr '\n' ';')"
    elif grep -q 'Skipped' "$log"; then
        # A skipped browser proves nothing.
        result="SKIPPED: $(grep -E '^ *[0-9]+/[0-9]+ Test .*Skipped' "$log" | sed 's/  */ /g' | tr '\n' ';')"
    else
        result=passed
        passed=$((passed + 1))
    fi
    echo "run $run of $runs, $(($(date +%s) - started)) s, with $busy CPUs kept busy: $result (log: $log)"
done
echo "loaded-runs: $passed of $runs runs passed"
[ "$passed" = "$runs" ]
