#!/usr/bin/env bash
# Whole-process figures of the clock against its baselines, in a private X server (Xvfb,
# openbox, trayer): `xclock -digital -update 1`, a minimal Qt 6 clock that ticks every second
# (qt-baseline, "qt") and one that wakes at the minute boundaries (qt-minute-baseline, "qtmin").
#   start-to-map  launch to visible window, median of 5 starts
#   RSS, anon     5 s after the window maps (VmRSS, RssAnon)
#   CPU           CPU time of all threads over 60 idle seconds (from schedstat, in ns)
#   switches      voluntary + involuntary context switches of all threads in those 60 s
# Usage: bench/process/measure.sh [BUILD_DIR] [IDLE_SECONDS]   (defaults: build/dev, 60)
# Not a test: it prints the figures and the ratios against the goals.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/dev}
idle=${2:-60}
clock_bin=$build/src/app/lumora-clock
baseline_bin=$build/bench/process/lumora-qt-baseline
minute_bin=$build/bench/process/lumora-qt-minute-baseline
floor_bin=$build/bench/process/lumora-wake-floor
for f in "$clock_bin" "$baseline_bin" "$minute_bin" "$floor_bin"; do
    [ -x "$f" ] || { echo "missing $f: build the targets lumora-clock, lumora-qt-baseline, lumora-qt-minute-baseline and lumora-wake-floor" >&2; exit 2; }
done
command -v xclock >/dev/null || { echo "xclock is missing (Debian x11-apps)" >&2; exit 2; }

# shellcheck source-path=SCRIPTDIR/../.. source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
export LUMORA_CLOCK=$clock_bin
e2e_setup 1280x1024

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# window_of PID TITLE: the visible window of PID with that title.
window_of() {
    local ids
    ids=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null) || return 1
    [ -n "$ids" ]
}

# start_once NAME TITLE CMD...: starts CMD, prints "pid microseconds-to-map".
start_once() {
    local title=$2
    shift 2
    local t0 pid
    t0=$(now_us)
    "$@" >>"$E2E_DIR/bench.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    local deadline=$((t0 + 20000000))
    until window_of "$pid" "$title"; do
        (($(now_us) < deadline)) || e2e_fail "no window from $*"
        sleep 0.01
    done
    echo "$pid $(($(now_us) - t0))"
}

div() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.6f\n", (b == 0 ? 0 : a / b)}'; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

declare -A title=([clock]='^Lumora Clock$' [qt]='^Qt Baseline Clock$'
    [qtmin]='^Qt Minute Baseline Clock$' [xclock]='^xclock$')
declare -A cmd=([clock]="$clock_bin" [qt]="$baseline_bin" [qtmin]="$minute_bin"
    [xclock]="xclock -digital -update 1")
programs=(clock qt qtmin xclock)
declare -A startup pid

for name in "${programs[@]}"; do
    times=()
    for run in 1 2 3 4 5; do
        read -r -a words <<<"${cmd[$name]}"
        read -r p us < <(start_once "$name" "${title[$name]}" "${words[@]}")
        times+=("$us")
        if ((run < 5)); then e2e_kill "$p"; else pid[$name]=$p; fi
    done
    startup[$name]=$(printf '%s\n' "${times[@]}" | median)
done

sleep 5
declare -A rss anon
for name in "${programs[@]}"; do
    rss[$name]=$(awk '/^VmRSS:/ {print $2}' "/proc/${pid[$name]}/status")
    anon[$name]=$(awk '/^RssAnon:/ {print $2}' "/proc/${pid[$name]}/status")
done

# cpu_ns PID / switches PID: sums over every thread.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {s += $2} END {print s + 0}'
}
# The wake-up floor has no window; it only joins the idle measurement.
"$floor_bin" & pid[floor]=$!
E2E_PIDS+=("${pid[floor]}")
declare -A cpu0 sw0 cpu sw threads
for name in "${programs[@]}" floor; do
    cpu0[$name]=$(cpu_ns "${pid[$name]}")
    sw0[$name]=$(switches "${pid[$name]}")
done
sleep "$idle"
for name in "${programs[@]}" floor; do
    cpu[$name]=$(($(cpu_ns "${pid[$name]}") - cpu0[$name]))
    sw[$name]=$(($(switches "${pid[$name]}") - sw0[$name]))
    threads[$name]=$(awk '/^Threads:/ {print $2}' "/proc/${pid[$name]}/status")
done

printf '\n%-8s %14s %10s %10s %14s %10s %8s\n' program start-map-ms rss-kB anon-kB "cpu-ms/${idle}s" switches threads
for name in "${programs[@]}"; do
    printf '%-8s %14.1f %10d %10d %14.3f %10d %8d\n' "$name" "$(div "${startup[$name]}" 1000)" \
        "${rss[$name]}" "${anon[$name]}" "$(div "${cpu[$name]}" 1000000)" "${sw[$name]}" "${threads[$name]}"
done
ratio() { div "$1" "$2"; }
echo
echo "goal                     ratio   limit"
printf 'idle CPU vs xclock       %6.3f  <= 0.1\n' "$(ratio "${cpu[clock]}" "${cpu[xclock]}")"
printf '  (the minute Qt baseline: %.3f x xclock, the 1 s Qt baseline: %.3f x xclock)\n' \
    "$(ratio "${cpu[qtmin]}" "${cpu[xclock]}")" "$(ratio "${cpu[qt]}" "${cpu[xclock]}")"
printf '  (a bare 1 s wake-up: %.3f ms/%ss, %.3f x xclock)\n' "$(div "${cpu[floor]}" 1000000)" "$idle" \
    "$(ratio "${cpu[floor]}" "${cpu[xclock]}")"
printf 'switches vs xclock       %6.3f  <= 0.1\n' "$(ratio "${sw[clock]}" "${sw[xclock]}")"
printf '  (the minute Qt baseline: %.3f x xclock, the bare 1 s wake-up: %.3f x xclock)\n' \
    "$(ratio "${sw[qtmin]}" "${sw[xclock]}")" "$(ratio "${sw[floor]}" "${sw[xclock]}")"
printf 'RSS vs Qt baseline       %6.3f  <= 1.2\n' "$(ratio "${rss[clock]}" "${rss[qt]}")"
printf 'anon vs Qt baseline      %6.3f  <= 1.2\n' "$(ratio "${anon[clock]}" "${anon[qt]}")"
printf 'start-to-map vs Qt       %6.3f  <= 1.2\n' "$(ratio "${startup[clock]}" "${startup[qt]}")"
