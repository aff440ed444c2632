#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# System benchmarks: the program against the floor program, each run in turn
# (A B A B) on a display, window manager and sound server of their own, with
# the medians, their ratios and the targets in one table. Builds nothing.
# Informational: it exits 0 whatever the figures are.
#
#   bash bench/system/run.sh [BUILD_DIR]      (default: build-test, where the test command builds)
#
# RUNS (default 10) sets the runs of each program, CALLGRIND_RUNS (default 2)
# its runs under callgrind, whose instruction counts repeat within 0.1 %: exec
# to the first frame (the process ended there by a preloaded library) and per
# slider step.
set -euo pipefail

build=$(cd "${1:-build-test}" && pwd)
program=$build/app/teplomery
# Callgrind counts the program itself: the launcher in front of it only execs.
counted_program=$build/lib/teplomery/teplomery
floor=$build/bench/system/bench_floor
session=$build/bench/system/bench_session
first_frame=$build/bench/system/bench_first_frame.so
runs=${RUNS:-10}
callgrind_runs=${CALLGRIND_RUNS:-2}

for file in "$program" "$floor" "$session" "$first_frame"; do
    [[ -x $file ]] || { echo "run.sh: $file is missing; build first" >&2; exit 1; }
done
for tool in Xvfb openbox pulseaudio pactl wmctrl xdotool timeout valgrind callgrind_control; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool is not installed" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/teplomery-bench.XXXXXX)
mkdir -m 700 "$tmp/run" "$tmp/home"
servers=()

# shellcheck disable=SC2317 # called by the trap below
stop_servers() {
    local i
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        kill "${servers[i]}" 2>/dev/null || true
        wait "${servers[i]}" 2>/dev/null || true
    done
    servers=()
    rm -rf "$tmp"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

# Waits up to ten seconds for a command to succeed.
wait_for() {
    local i
    for ((i = 0; i < 100; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "run.sh: gave up waiting for: $*" >&2
    return 1
}

# Xvfb takes a free display number itself and writes it out once it listens.
Xvfb -displayfd 3 -br -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
servers+=($!)
wait_for grep -q . "$tmp/display"
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp/run HOME=$tmp/home
export PULSE_SERVER=unix:$tmp/pulse.socket
unset WAYLAND_DISPLAY

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
servers+=($!)
wait_for wmctrl -m

PULSE_RUNTIME_PATH=$tmp/pulse pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm \
    --log-target=stderr --log-level=error \
    -L "module-null-sink sink_name=out rate=44100 channels=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse.socket" \
    -L module-always-sink 2>"$tmp/pulse.log" &
servers+=($!)
wait_for pactl info

echo "Display $DISPLAY; $runs runs of each, program and floor in turn."

# One session, at most two minutes; its figures go to the program's file.
run_session() {
    local name=$1 binary=$2 line
    shift 2
    line=$(timeout -k 5 120 "$session" "$@" "$binary" 2>>"$tmp/$name.log") ||
        [[ $line == error=* ]] || line="error=session-stopped $line"
    echo "$name: $line"
    [[ $* == *--startup-only* ]] || echo "$line" >>"$tmp/$name.txt"
}

# Warm the caches once, uncounted.
run_session program "$program" --startup-only
run_session floor "$floor" --startup-only
: >"$tmp/program.txt"
: >"$tmp/floor.txt"
for ((run = 1; run <= runs; run++)); do
    # Bounded whatever happens: no new round after eight minutes.
    if ((SECONDS > 480)); then
        echo "run.sh: out of time after $((run - 1)) rounds" >&2
        break
    fi
    run_session program "$program"
    run_session floor "$floor"
done

# Instructions from exec to the first frame, and per step, under callgrind.
first_frame_ir() {
    local name=$1 binary=$2 out=$tmp/first-frame.$1.$3
    local ir='' status=0
    LD_PRELOAD=$first_frame timeout -k 5 300 valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" \
        >/dev/null 2>>"$tmp/$name.log" || status=$?
    [[ ! -f $out ]] || ir=$(sed -n 's/^summary: //p' "$out")
    if [[ -n $ir ]]; then
        echo "$name under callgrind: first_frame_ir=$ir"
        echo "first_frame_ir=$ir" >>"$tmp/$name.ir.txt"
    else
        # A run without a count goes on; why it has none is the log's end.
        echo "$name under callgrind: first_frame_ir=none (status $status): $(tail -n 3 "$tmp/$name.log")"
    fi
}
step_ir() {
    local name=$1 binary=$2 line
    line=$(timeout -k 5 600 "$session" --callgrind-steps "$tmp/steps.$1.$3" "$binary" 2>>"$tmp/$name.log") ||
        [[ $line == error=* ]] || line="error=session-stopped $line"
    echo "$name under callgrind: $line"
    [[ $line == error=* ]] || echo "$line" >>"$tmp/$name.ir.txt"
}
: >"$tmp/program.ir.txt"
: >"$tmp/floor.ir.txt"
for ((run = 1; run <= callgrind_runs; run++)); do
    first_frame_ir program "$counted_program" "$run"
    first_frame_ir floor "$floor" "$run"
    step_ir program "$counted_program" "$run"
    step_ir floor "$floor" "$run"
done

# The median of one figure over a program's good sessions, instruction counts
# from the callgrind runs only; -1 marks a figure a session could not take.
median() {
    local file=$tmp/$2.txt
    [[ $1 == *_ir ]] && file=$tmp/$2.ir.txt
    grep -v '^error=' "$file" | grep -o "\b$1=[^ ]*" | cut -d= -f2 | grep -vx -- '-1.000' | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The largest of one figure over a program's good sessions.
maximum() {
    grep -v '^error=' "$tmp/$2.txt" | grep -o "\b$1=[^ ]*" | cut -d= -f2 | sort -g | tail -n1 | grep . || echo nan
}
# grep -c prints 0 and fails where it finds none.
count() {
    grep -c -- "$1" "$tmp/$2.txt" || true
}

# measure, program, floor, rule (ratio:LIMIT, below:LIMIT, plus:LIMIT, none)
row() {
    awk -v what="$1" -v a="$2" -v b="$3" -v rule="$4" 'BEGIN {
        split(rule, r, ":")
        ratio = (b + 0 != 0) ? sprintf("%.3f", a / b) : "-"
        if (r[1] == "ratio") { target = "<= " r[2] "x floor"; ok = (ratio != "-" && a / b <= r[2]) }
        else if (r[1] == "below") { target = "< " r[2]; ok = (a < r[2]) }
        else if (r[1] == "plus") { target = "<= floor + " r[2]; ok = (a <= b + r[2]) }
        else { target = "-"; ok = -1 }
        if (a == "nan" || b == "nan") ok = 0
        printf "%-46s %10s %10s %7s  %-16s %s\n", what, a, b, ratio, target, ok < 0 ? "" : (ok ? "pass" : "FAIL")
    }'
}

mib() { awk -v k="$1" 'BEGIN { print (k == "nan") ? "nan" : sprintf("%.1f", k / 1024) }'; }

good_program=$(grep -vc '^error=' "$tmp/program.txt" || true)
good_floor=$(grep -vc '^error=' "$tmp/floor.txt" || true)
echo
echo "Medians over $good_program program and $good_floor floor sessions"
printf "%-46s %10s %10s %7s  %-16s %s\n" measure program floor ratio target result
mega() { awk -v n="$1" 'BEGIN { print (n == "nan") ? "nan" : sprintf("%.2f", n / 1e6) }'; }
row "instructions, exec to first frame (M)" "$(mega "$(median first_frame_ir program)")" "$(mega "$(median first_frame_ir floor)")" ratio:1.10
row "instructions per slider step (M)" "$(mega "$(median step_ir program)")" "$(mega "$(median step_ir floor)")" ratio:1.15
row "start-up, exec to first frame (ms)" "$(median startup_ms program)" "$(median startup_ms floor)" ratio:1.15
row "start-up CPU, exec to first frame (ms)" "$(median startup_cpu_ms program)" "$(median startup_cpu_ms floor)" ratio:1.10
row "CPU, exec to 1 s after the first frame (ms)" "$(median settled_cpu_ms program)" "$(median settled_cpu_ms floor)" none
row "key sent at first frame to column moved (ms)" "$(median key_first_frame_ms program)" "$(median key_first_frame_ms floor)" ratio:1.2
row "close, WM_DELETE_WINDOW to exit (ms)" "$(median close_ms program)" "$(median close_ms floor)" ratio:1.15
row "close, slowest session (ms)" "$(maximum close_ms program)" "$(maximum close_ms floor)" below:1000
row "slider step, CPU (us per step)" "$(median step_cpu_us program)" "$(median step_cpu_us floor)" ratio:1.2
row "slider step, keys to last shown (us per step)" "$(median step_wall_us program)" "$(median step_wall_us floor)" none
row "idle 10 s, pointer on button, CPU (ms)" "$(median idle_cpu_ms program)" "$(median idle_cpu_ms floor)" below:5
row "peak RSS, VmHWM (MiB)" "$(mib "$(median hwm_kib program)")" "$(mib "$(median hwm_kib floor)")" plus:8
row "RSS growth, 10,000 swaps + 200 clicks (KiB)" "$(median rss_growth_kib program)" "$(median rss_growth_kib floor)" below:1024
echo
echo "Keys sent at the first frame and never shown: $(count 'key_first_frame_ms=-1' program) program," \
    "$(count 'key_first_frame_ms=-1' floor) floor; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Program sessions with a lost step: $(count 'steps_ok=0' program) of $good_program;" \
    "ended with status 0: $(count 'exit=0 ' program) of $good_program;" \
    "failed sessions: $(count '^error=' program) program, $(count '^error=' floor) floor"
exit 0
