#!/usr/bin/env bash
# Harness for end-to-end tests of the Windows programs under Wine, over the X session of
# tests/e2e/lib.sh (Xvfb, openbox, trayer). Source it, then call wine_setup.
#
# The Wine prefix: a private one per test, in the test's folder, booted once and served by one
# `wineserver -p` that the test starts and ends by its id. A prefix shared between X servers
# would not do: Wine's desktop process, which holds the tray icons, stays on the display it
# was first started for. Each test so starts from an empty registry.
#
# Input from the environment:
#   LUMORA_CLOCK_EXE   lumora-clock.exe (required)
#   LUMORA_RENDER_EXE  lumora-clock-render.exe (pixel comparisons)

# shellcheck source=../../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib.sh"

# The state below is read by the scripts that source this file.
# shellcheck disable=SC2034
WINE_APP_PID=""   # the wine process of the running clock
WINE_WIN=""       # the clock's X window
WINE_SERVER=""    # the wineserver this test started, if any

wine_find() {
    local candidate
    for candidate in "$@"; do
        if command -v "$candidate" >/dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    return 1
}

# wine_setup [WxH]: the X session, the Wine prefix and an empty settings key.
wine_setup() {
    { [ -n "${LUMORA_CLOCK_EXE:-}" ] && [ -f "$LUMORA_CLOCK_EXE" ]; } ||
        e2e_fail "LUMORA_CLOCK_EXE is not a program"
    WINE=$(wine_find wine wine-stable /usr/lib/wine/wine64) || e2e_skip "wine is not installed"
    WINESERVER_BIN=$(wine_find /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver wineserver) ||
        e2e_skip "wineserver is not installed"
    e2e_setup_session "$@"
    trap wine_cleanup EXIT
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX="$E2E_DIR/wine"
    mkdir -p "$WINEPREFIX"
    "$WINESERVER_BIN" -f -p >"$E2E_DIR/wineserver.log" 2>&1 &
    WINE_SERVER=$!
    E2E_PIDS=("$WINE_SERVER" "${E2E_PIDS[@]}")
    timeout 180 "$WINE" wineboot -i >"$E2E_DIR/wineboot.log" 2>&1 </dev/null ||
        e2e_fail "wineboot failed"
}

# Ends what the test started: with a prefix of its own, every Wine process of that prefix
# (`wineserver -k`) and then the server, waited for by its id; then the X session.
wine_cleanup() {
    local rc=$?
    if [ -n "$WINE_SERVER" ] && kill -0 "$WINE_SERVER" 2>/dev/null; then
        WINEPREFIX="$WINEPREFIX" timeout 10 "$WINESERVER_BIN" -k 2>/dev/null || true
        local i
        for ((i = 0; i < 250; i++)); do
            kill -0 "$WINE_SERVER" 2>/dev/null || break
            sleep 0.02
        done
    fi
    # e2e_cleanup reads the test's status from $?; under `set -e` a failing status would end
    # this handler here, before the X session is ended.
    set +e
    (exit "$rc")
    e2e_cleanup
}

# wine_reg ARGS...: `wine reg ARGS`, its output on standard output; a failure is no error.
wine_reg() {
    timeout 30 "$WINE" reg "$@" 2>/dev/null </dev/null | tr -d '\r' || true
}

# wine_reg_value KEY NAME: prints the data of value NAME of KEY, empty when missing.
wine_reg_value() {
    wine_reg query "$1" /v "$2" | awk -v name="$2" '
        $1 == name && $2 ~ /^REG_/ {sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit}'
}

# wine_reg_type KEY NAME: prints the type of value NAME of KEY (REG_SZ, ...).
wine_reg_type() {
    wine_reg query "$1" /v "$2" | awk -v name="$2" '$1 == name && $2 ~ /^REG_/ {print $2; exit}'
}

# Prints the id of the clock's mapped main window ("Lumora Clock", class lumora-clock.exe).
wine_find_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^lumora-clock.exe$' 2>/dev/null); do
        if xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Lumora Clock"'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wine_start_app: starts lumora-clock.exe and waits until its window is mapped. Sets
# WINE_APP_PID and WINE_WIN.
wine_start_app() {
    "$WINE" "$LUMORA_CLOCK_EXE" >>"$E2E_DIR/app.log" 2>&1 &
    WINE_APP_PID=$!
    E2E_PIDS+=("$WINE_APP_PID")
    e2e_wait 60 "the clock window to map" wine_find_window
    # shellcheck disable=SC2034 # read by the scripts that source this file
    WINE_WIN=$(wine_find_window)
}

# wine_wait_settled: waits until the clock's geometry has read the same ten times in a row (the
# window manager may still be placing a window that has just mapped).
WINE_SETTLE_LAST="" WINE_SETTLE_COUNT=0
wine_geometry_settled() {
    local now
    now=$(e2e_geometry "$WINE_WIN")
    if [ "$now" = "$WINE_SETTLE_LAST" ]; then
        WINE_SETTLE_COUNT=$((WINE_SETTLE_COUNT + 1))
    else
        WINE_SETTLE_LAST=$now WINE_SETTLE_COUNT=0
    fi
    ((WINE_SETTLE_COUNT >= 10))
}
wine_wait_settled() {
    WINE_SETTLE_LAST="" WINE_SETTLE_COUNT=0
    e2e_wait 30 "the clock to stay in one place" wine_geometry_settled
}

wine_app_gone() { ! kill -0 "$WINE_APP_PID" 2>/dev/null; }

# wine_wait_exit SECONDS: waits for the clock's process to end by itself.
wine_wait_exit() {
    e2e_wait "$1" "the clock to end" wine_app_gone
    wait "$WINE_APP_PID" 2>/dev/null || true
}

# wine_render FILE ARGS...: the Windows renderer's picture (run under Wine) into FILE.
wine_render() {
    local out=$1
    shift
    { [ -n "${LUMORA_RENDER_EXE:-}" ] && [ -f "$LUMORA_RENDER_EXE" ]; } ||
        e2e_skip "LUMORA_RENDER_EXE is not set"
    timeout 60 "$WINE" "$LUMORA_RENDER_EXE" "$@" --out "Z:$out" >"$E2E_DIR/render.log" 2>&1 ||
        e2e_fail "the renderer failed: $(cat "$E2E_DIR/render.log")"
}

# Prints the id of the tray icon's window once it is embedded under trayer's panel. Wine's
# desktop process holds the shell's icons and docks each as a window of its own into the XEmbed
# tray, so the window is explorer.exe's, not the program's.
wine_tray_icon_window() {
    local panel
    panel=$(e2e_tray_panel) || return 1
    xwininfo -tree -id "$panel" 2>/dev/null |
        awk '/\("(explorer|lumora-clock)\.exe" / && !f {print $1; f=1} END {exit !f}'
}

expect_eq() {
    [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"
}

# wine_clock_matches_render ARGS...: true when the inside of the clock window shows exactly the
# Windows renderer's picture with ARGS for the minute now (rendered afresh at every look, so a
# minute turning over between the render and the screenshot only costs one more look).
wine_clock_matches_render() {
    local g rw rh
    read -r -a g <<<"$(e2e_geometry "$WINE_WIN")"
    wine_render "$E2E_DIR/reference.png" --at "$(date '+%Y-%m-%d %H:%M')" "$@"
    read -r rw rh < <(identify -format '%w %h\n' "$E2E_DIR/reference.png")
    [ "${g[2]}x${g[3]}" = "$((rw + 2))x$((rh + 2))" ] || return 1
    e2e_region_matches "${rw}x${rh}+$((g[0] + 1))+$((g[1] + 1))" "$E2E_DIR/reference.png"
}

# The number of mapped windows of the program (its windows, menus and tray icon).
wine_mapped_windows() { xdotool search --onlyvisible --classname '^lumora-clock.exe$' 2>/dev/null | wc -l; }
wine_more_windows_than() { (($(wine_mapped_windows) > $1)); }
