#!/usr/bin/env bash
# The options window's figures of the Windows build (under Wine, in a private X server) beside
# the Linux build's, in one run. Needs build/windows and
# build/dev's options_window_bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
win_bench=build/windows/bench/windows/options_window_win32_bench.exe
linux_bench=build/dev/bench/options_window_bench
skins="$PWD/build/windows/src/app/SKINS"
for f in "$win_bench" "$linux_bench"; do
    [ -e "$f" ] || { echo "missing $f" >&2; exit 1; }
done
work=$(mktemp -d)
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec {fd}>&-
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
echo "--- Windows build under Wine"
DISPLAY=":$(head -n1 "$work/display")" WINEPREFIX="$work/wine" WINEDEBUG=-all \
    timeout 600 wine "$win_bench" "Z:$skins" 2>/dev/null
echo "--- Linux build (10000 player skins and 10000 pictures per rescan)"
QT_QPA_PLATFORM=offscreen timeout 600 "$linux_bench" \
    --benchmark_filter='BM_RescanShown/10000|BM_Rescan/10000'
