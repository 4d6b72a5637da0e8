#!/usr/bin/env bash
# End-to-end tests of the clock in a Wayland session: weston's headless backend with XWayland,
# a private runtime folder and home, the real program. Usage: wayland_e2e.sh TEST-NAME
#   xwayland  the clock on weston's XWayland display: placed where it was, its menu, its options
#             window, its stored position on exit, with the tray on and no tray host
#   native    the clock on Wayland itself (no DISPLAY): it says what it cannot do there, runs,
#             and ends cleanly
# Exit status 0 passes, 77 skips (weston cannot start here), anything else fails.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

WL_SOCKET=lumora-wayland

# Starts weston headless with XWayland in a private folder; sets WAYLAND_DISPLAY and DISPLAY.
wl_setup() {
    e2e_require weston Xwayland xdotool xwininfo xprop python3
    [ -x "${LUMORA_CLOCK:-}" ] || e2e_fail "LUMORA_CLOCK is not a program"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/lumora-wayland.XXXXXX")
    chmod 700 "$E2E_DIR"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkdir -p "$E2E_DIR/config" "$E2E_DIR/data" "$E2E_DIR/runtime" "$E2E_DIR/home"
    chmod 700 "$E2E_DIR/runtime"
    export XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data"
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CACHE_HOME="$E2E_DIR/home/.cache"
    export HOME="$E2E_DIR/home"
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER XDG_SESSION_TYPE || true

    weston --backend=headless-backend.so --xwayland --socket="$WL_SOCKET" --width=1280 \
        --height=1024 --idle-time=0 --log="$E2E_DIR/weston.log" >/dev/null 2>&1 &
    local weston=$!
    E2E_PIDS+=("$weston")
    local deadline=$((${EPOCHREALTIME//[.,]/} + 15000000))
    until [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ]; do
        if ! kill -0 "$weston" 2>/dev/null; then
            e2e_skip "weston cannot start headless here: $(tail -n 5 "$E2E_DIR/weston.log" 2>/dev/null)"
        fi
        ((${EPOCHREALTIME//[.,]/} < deadline)) || e2e_fail "weston made no Wayland socket in 15 s"
        sleep 0.02
    done
    export WAYLAND_DISPLAY="$WL_SOCKET"
    # Weston's XWayland module names its display in the log before it starts Xwayland for the
    # first X client.
    e2e_wait 10 "weston to name its XWayland display" xwayland_display
    XWAYLAND_DISPLAY=$(xwayland_display)
}

XWAYLAND_DISPLAY=""
xwayland_display() {
    local n
    n=$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$E2E_DIR/weston.log" |
        tail -n1)
    [ -n "$n" ] && echo "$n"
}

# Starts the clock with the given extra VAR=value settings; sets E2E_APP.
wl_start_app() {
    env "$@" LUMORA_CLOCK_TRACE=1 "$LUMORA_CLOCK" >>"$E2E_DIR/app.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
}

app_running() { kill -0 "$E2E_APP" 2>/dev/null || e2e_fail "the clock ended unexpectedly"; }
count_lines() { grep -c -- "$1" "$E2E_DIR/app.log" || true; }
more_lines_than() {
    app_running
    (($(count_lines "$1") > $2))
}
wait_more() { e2e_wait "$1" "$2" more_lines_than "$3" "$4"; }

# The clock's viewable main window on the XWayland display (weston keeps no client list, and
# with no tray host there is no tray icon window to tell apart).
clock_window() {
    local id
    app_running
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora Clock$' 2>/dev/null); do
        echo "$id"
        return 0
    done
    return 1
}

window_at() { e2e_geometry_is "$E2E_WIN" "$1" "$2" - -; }

test_xwayland() {
    wl_setup
    export DISPLAY="$XWAYLAND_DISPLAY"
    # A stored place, and the tray icon on with no tray host anywhere.
    e2e_write_reg Common Left 200 Common Top 150 Options ShowTrayIcon 1 Options AutoRun 0
    wl_start_app QT_QPA_PLATFORM=xcb
    e2e_wait 20 "the clock window to map on XWayland" clock_window
    E2E_WIN=$(clock_window)
    e2e_wait 5 "the window at its stored place 200,150 (it is at $(e2e_geometry "$E2E_WIN"))" \
        window_at 200 150
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))

    # The right button opens the clock's own menu.
    local shown
    shown=$(count_lines '^lumora-trace: menu-shown')
    xdotool mousemove --sync "$cx" "$cy" click 3
    wait_more 5 "the popup menu to open" '^lumora-trace: menu-shown' "$shown"
    xdotool key Escape
    e2e_wait 5 "the popup menu to close" more_lines_than '^lumora-trace: menu-hidden' 0

    # A double click opens the options window; Escape closes it again.
    local options
    options=$(count_lines '^lumora-trace: options-shown')
    xdotool mousemove --sync "$cx" "$cy" click --repeat 2 --delay 80 1
    wait_more 10 "the options window to show" '^lumora-trace: options-shown' "$options"
    local closed
    closed=$(count_lines '^lumora-trace: options-closed')
    xdotool key Escape
    wait_more 5 "the options window to close" '^lumora-trace: options-closed' "$closed"

    # Dragged elsewhere, then ended from its menu: the new place is stored.
    xdotool mousemove --sync "$cx" "$cy" mousedown 1
    xdotool mousemove --sync $((cx + 120)) $((cy + 90)) mouseup 1
    e2e_wait 5 "the window to follow the drag (it is at $(e2e_geometry "$E2E_WIN"))" \
        window_at $((g[0] + 120)) $((g[1] + 90))
    shown=$(count_lines '^lumora-trace: menu-shown')
    xdotool mousemove --sync $((cx + 120)) $((cy + 90)) click 3
    wait_more 5 "the popup menu to open again" '^lumora-trace: menu-shown' "$shown"
    local item
    item=$(e2e_menu_item Close1) || e2e_fail "the menu traced no Close1 item"
    read -r -a item <<<"$item"
    xdotool mousemove --sync "${item[0]}" "${item[1]}" click 1
    e2e_wait_exit 10
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status"
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" \
        "$((g[0] + 120)),$((g[1] + 90))" "stored position"
    # With no tray host the tray setting costs nothing and is kept as it was.
    expect_eq "$(e2e_reg_value Options ShowTrayIcon)" 1 "stored tray setting"
    if grep -v '^lumora-trace:' "$E2E_DIR/app.log" | grep -q .; then
        e2e_fail "the clock wrote messages: $(grep -v '^lumora-trace:' "$E2E_DIR/app.log" | head -n 5)"
    fi
}

test_native() {
    wl_setup
    # No DISPLAY: the clock runs as a Wayland client.
    e2e_write_reg Common Left 300 Common Top 200 Options AutoRun 0
    wl_start_app
    wait_more 20 "the clock to be ready on Wayland" '^lumora-trace: ready' 0
    grep -q '^lumora-clock: running on Wayland, where the window cannot stay on top' \
        "$E2E_DIR/app.log" || e2e_fail "no message about what the clock cannot do on Wayland"
    [ "$(count_lines '^lumora-clock: running on Wayland')" = 1 ] || e2e_fail "the message is repeated"
    app_running
    e2e_stop_app
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status on SIGTERM"
    # The place it had on X11 is kept for the next start there.
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" "300,200" "stored position"
}

"test_${1:?usage: wayland_e2e.sh xwayland|native}"
