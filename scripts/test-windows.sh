#!/usr/bin/env bash
# Builds the Windows programs (preset windows, cross-compiled with mingw-w64) and runs their
# tests under Wine: a private prefix for this run, booted once, and one persistent wineserver
# that serves every test process, ended by its id at the end. ctest starts each Windows
# program through cmake/wine-run.sh, which runs it in the prefix named by WINEPREFIX.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

find_tool() {
    for candidate in "$@"; do
        if command -v "$candidate" >/dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    echo "test-windows.sh: none of $* found (scripts/deps.sh installs Wine)" >&2
    return 1
}
wine=$(find_tool wine wine-stable /usr/lib/wine/wine64)
# The server itself, not a wrapper that would set its own persistence.
wineserver=$(find_tool /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver wineserver)

echo "--- windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# The Windows renderer's output is compared with the Linux renderer's of the dev build.
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target lumora-clock-render
# The installer and the portable zip, which the installer and zip tests check.
echo "--- windows package"
JOBS=$jobs scripts/package-windows.sh

prefix=$(mktemp -d "${TMPDIR:-/tmp}/lumora-wine-XXXXXX")
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No prompts to install Wine's Mono or Gecko: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
server_pid=""
finish() {
    if [ -n "$server_pid" ]; then
        # Ends the prefix's Wine processes, then the server; by its id if it lingers.
        "$wineserver" -k 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$prefix"
}
trap finish EXIT

echo "--- wine prefix $prefix"
started=$(date +%s)
"$wineserver" -f -p &
server_pid=$!
timeout 300 "$wine" wineboot -i >/dev/null 2>&1
echo "booted in $(($(date +%s) - started)) s"
# The prefix's desktop window starts with the first window a program makes, and under load a
# window asked for while it starts can be refused after ten seconds. One test program makes that
# first window (its result does not count) before the tests run side by side.
timeout 120 "$wine" build/windows/tests/windows/options_win32_tests.exe \
    --gtest_filter='DirMonWindowsTest.AMissingDirectoryStartsAndStopsWithoutNotices' >/dev/null 2>&1 || true
echo "desktop ready after $(($(date +%s) - started)) s"

echo "--- windows tests"
ctest --preset windows -j "$jobs" "$@"
