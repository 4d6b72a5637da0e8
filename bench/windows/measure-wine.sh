#!/usr/bin/env bash
# Figures of the Windows programs under Wine, in a private X session and a private prefix
# served by one wineserver (tests/windows/e2e/wine_lib.sh):
#   size          bytes of lumora-clock.exe, lumora-clock-render.exe and the bare window program
#   start-to-map  launch to mapped window, median of 5 starts, the clock against the bare
#                 window program, in the same run
#   switches      voluntary + involuntary context switches of all the clock's threads over an
#                 idle minute (one wake at the minute boundary is expected, plus the X traffic
#                 Wine itself makes)
# Usage: bench/windows/measure-wine.sh [BUILD_DIR] [IDLE_SECONDS]   (defaults: build/windows, 60)
# Not a test: it prints the figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/windows}
idle=${2:-60}
export LUMORA_CLOCK_EXE=$build/src/app/lumora-clock.exe
render=$build/tools/lumora-clock-render.exe
bare=$build/bench/windows/lumora-bare-window.exe
for f in "$LUMORA_CLOCK_EXE" "$render" "$bare"; do
    [ -f "$f" ] || { echo "missing $f: build the windows preset (lumora-clock, lumora-clock-render, lumora-bare-window)" >&2; exit 2; }
done

# shellcheck source=../../tests/windows/e2e/wine_lib.sh
source "$root/tests/windows/e2e/wine_lib.sh"
wine_setup 1280x1024

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

mapped_named() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
unmapped_named() { ! mapped_named "$1"; }

# start_once EXE TITLE: starts EXE, prints the microseconds until its window maps, ends it.
start_once() {
    local start pid took
    start=$(now_us)
    "$WINE" "$1" >/dev/null 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait 60 "$2 to map" mapped_named "$2"
    took=$(($(now_us) - start))
    e2e_kill "$pid"
    e2e_wait 20 "$2 to unmap" unmapped_named "$2"
    echo "$took"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

switches_of() {
    local pid=$1 total=0 f v n
    for f in /proc/"$pid"/task/*/status; do
        v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$f" 2>/dev/null || echo 0)
        n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$f" 2>/dev/null || echo 0)
        total=$((total + v + n))
    done
    echo "$total"
}

echo "size bytes: lumora-clock.exe $(stat -c %s "$LUMORA_CLOCK_EXE")," \
    "lumora-clock-render.exe $(stat -c %s "$render"), bare window $(stat -c %s "$bare")"

clock_times=() bare_times=()
for _ in 1 2 3 4 5; do
    clock_times+=("$(start_once "$LUMORA_CLOCK_EXE" "Lumora Clock")")
    bare_times+=("$(start_once "$bare" "Bare Window")")
done
clock_ms=$(printf '%s\n' "${clock_times[@]}" | median)
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)
echo "start-to-map us (median of 5): clock $clock_ms, bare window $bare_ms"

wine_start_app
pid=$WINE_APP_PID
# Start-up work (the first paint, the tray icon) settles before the idle minute is counted.
sleep 5
before=$(switches_of "$pid")
sleep "$idle"
after=$(switches_of "$pid")
echo "context switches in ${idle} idle s: $((after - before))"
