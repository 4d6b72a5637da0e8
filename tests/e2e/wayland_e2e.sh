#!/usr/bin/env bash
# End-to-end tests of the clock in a Wayland session: weston's headless backend with XWayland,
# a private runtime folder and home, the real program. Usage: wayland_e2e.sh TEST-NAME
#   xwayland  the clock on weston's XWayland display: it asks for its stored place, its menu and
#             options window open, it stores its real place on exit, with the tray on and no
#             tray host
#   native    the clock on Wayland itself (no DISPLAY): it says what it cannot do there, runs,
#             and ends cleanly
# Exit status 0 passes, 77 skips (weston cannot start here), anything else fails.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

WL_SOCKET=lumora-wayland

# Starts weston headless with XWayland in a private folder; sets WAYLAND_DISPLAY and DISPLAY.
wl_setup() {
    e2e_require weston weston-debug Xwayland xdotool xwininfo xprop python3
    [ -x "${LUMORA_CLOCK:-}" ] || e2e_fail "LUMORA_CLOCK is not a program"
    e2e_make_dir lumora-wayland
    e2e_private_home
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER XDG_SESSION_TYPE || true

    # --debug lets weston-debug show the compositor's scene (which windows it shows).
    weston --backend=headless-backend.so --xwayland --socket="$WL_SOCKET" --width=1280 \
        --height=1024 --idle-time=0 --debug --log="$E2E_DIR/weston.log" >"$E2E_DIR/weston-output.log" 2>&1 &
    local weston=$!
    E2E_PIDS+=("$weston")
    local deadline=$((${EPOCHREALTIME//[.,]/} + 15000000))
    until [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ]; do
        if ! kill -0 "$weston" 2>/dev/null; then
            e2e_skip "weston cannot start headless here: $(cat "$E2E_DIR"/weston*.log 2>/dev/null |
                tail -n 5)"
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
more_lines_than() {
    app_running
    (($(e2e_count_lines "$1") > $2))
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

# xtest_move X Y: moves the pointer with XTEST. Xwayland without a pointer device in the
# compositor (weston headless has none) dies on a pointer warp, which is how xdotool moves it.
xtest_move() {
    python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
if not display:
    sys.exit("cannot open the X display")
xtst.XTestFakeMotionEvent(display, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
x11.XSync(display, 0)
x11.XCloseDisplay(display)
PY
}

# The window's place as the X server has it, "X Y".
window_place() { e2e_geometry "$E2E_WIN" | awk '{print $1, $2}'; }

# frame_place [WIN]: the place of the frame the window manager put around a window (default: the
# clock's), "X Y": the position a toolkit reports for a top-level window.
frame_place() {
    local win=${1:-$E2E_WIN} parent
    parent=$(xwininfo -id "$win" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    if [ -z "$parent" ] || xwininfo -id "$parent" | grep -q '(the root window)'; then
        e2e_geometry "$win" | awk '{print $1, $2}'
    else
        e2e_geometry "$parent" | awk '{print $1, $2}'
    fi
}

# scene_place TITLE-START: "X Y" of the first window weston shows whose title starts so.
scene_place() {
    weston-debug scene-graph 2>/dev/null | awk -v title="top-level window '$1" '
        index($0, title) {found = 1; next}
        found && /position:/ {gsub(/[(),]/, " "); print $2, $3; exit}'
}

# settled WIN TITLE-START: true once weston has placed the window and told the X server, so that
# X coordinates are screen coordinates (weston places X11 windows itself, a moment after they map).
settled() {
    local scene
    scene=$(scene_place "$2")
    [ -n "$scene" ] && [ "$scene" = "$(frame_place "$1")" ]
}

test_xwayland() {
    wl_setup
    export DISPLAY="$XWAYLAND_DISPLAY"
    # A stored place, and the tray icon on with no tray host anywhere.
    e2e_write_reg Common Left 200 Common Top 150 Options ShowTrayIcon 1 Options AutoRun 0
    wl_start_app QT_QPA_PLATFORM=xcb
    e2e_wait 20 "the clock window to map on XWayland" clock_window
    E2E_WIN=$(clock_window)
    # The clock asks for its stored place. Weston's X window manager (unlike those of other
    # compositors) places X11 windows itself and ignores that request, so where the window
    # lands is weston's choice; what the clock stores on exit must be where it really was.
    xprop -id "$E2E_WIN" WM_NORMAL_HINTS | grep -q 'user specified location: 200, 150' ||
        e2e_fail "the window does not ask for its stored place: $(xprop -id "$E2E_WIN" WM_NORMAL_HINTS)"
    # Weston places the window a moment after it maps and usually tells the X server; where it
    # does not, X coordinates stay consistent among themselves, which is all the clicks need.
    e2e_poll 5 settled "$E2E_WIN" "Lumora Clock" ||
        e2e_log "weston shows the clock at $(scene_place "Lumora Clock"), X at $(frame_place)"
    e2e_log "weston placed the clock at $(window_place), its frame at $(frame_place)" \
        "(it asked for 200 150)"

    # The right button opens the clock's own menu.
    local g shown
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    shown=$(e2e_count_lines '^lumora-trace: menu-shown')
    xtest_move "$cx" "$cy"
    xdotool click 3
    wait_more 5 "the popup menu to open" '^lumora-trace: menu-shown' "$shown"
    xdotool key Escape
    e2e_wait 5 "the popup menu to close" more_lines_than '^lumora-trace: menu-hidden' 0

    # A double click opens the options window; its Cancel button closes it again (weston
    # gives no keyboard focus without a keyboard, so no Escape).
    local options closed
    options=$(e2e_count_lines '^lumora-trace: options-shown')
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    xtest_move "$cx" "$cy"
    xdotool click --repeat 2 --delay 80 1
    wait_more 10 "the options window to show" '^lumora-trace: options-shown' "$options"
    e2e_wait 5 "the options window to map" e2e_options_window
    local o cancel
    e2e_poll 5 settled "$(e2e_options_window)" "Lumora clock" || true
    read -r -a cancel <<<"$(e2e_trace_line '^lumora-trace: options-control CancelButton ' |
        awk '{print $4 + int($6 / 2), $5 + int($7 / 2)}')"
    [ ${#cancel[@]} = 2 ] || e2e_fail "the options window traced no Cancel button"
    closed=$(e2e_count_lines '^lumora-trace: options-closed')
    # Clicked where the window is now; should weston move it just then, once more.
    local attempt
    for attempt in 1 2 3; do
        read -r -a o <<<"$(e2e_geometry "$(e2e_options_window)")"
        xtest_move $((o[0] + cancel[0])) $((o[1] + cancel[1]))
        xdotool click 1
        e2e_poll 3 more_lines_than '^lumora-trace: options-closed' "$closed" && break
        e2e_log "the Cancel click (attempt $attempt) did not close the options window"
    done
    wait_more 1 "the options window to close" '^lumora-trace: options-closed' "$closed"

    # Ended from its menu, the clock stores the place it has: the window's, or its frame's once
    # the toolkit has learnt of the frame (the same place on the screen, either way).
    local place frame item
    place=$(window_place)
    frame=$(frame_place)
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    shown=$(e2e_count_lines '^lumora-trace: menu-shown')
    xtest_move "$cx" "$cy"
    xdotool click 3
    wait_more 5 "the popup menu to open again" '^lumora-trace: menu-shown' "$shown"
    item=$(e2e_menu_item Close1) || e2e_fail "the menu traced no Close1 item"
    read -r -a item <<<"$item"
    xtest_move "${item[0]}" "${item[1]}"
    xdotool click 1
    e2e_wait_exit 10
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status"
    local stored
    stored="$(e2e_reg_value Common Left) $(e2e_reg_value Common Top)"
    [ "$stored" = "$place" ] || [ "$stored" = "$frame" ] ||
        e2e_fail "stored position: expected '$place' (or its frame's '$frame'), got '$stored'"
    # With no tray host the tray setting costs nothing and is kept as it was.
    expect_eq "$(e2e_reg_value Options ShowTrayIcon)" 1 "stored tray setting"
    if grep -v '^lumora-trace:' "$E2E_DIR/app.log" | grep -q .; then
        e2e_fail "the clock wrote messages: $(grep -v '^lumora-trace:' "$E2E_DIR/app.log" | head -n 5)"
    fi
}

# True when weston shows a top-level window titled "Lumora Clock".
clock_in_scene() {
    app_running
    weston-debug scene-graph 2>/dev/null | grep -q "top-level window 'Lumora Clock'"
}

test_native() {
    wl_setup
    # No DISPLAY: the clock runs as a Wayland client.
    e2e_write_reg Common Left 300 Common Top 200 Options AutoRun 0
    # The toolkit's Wayland plugins leave an allocation behind in a module they unload at exit,
    # where no suppression can name it; the clock's own leaks are checked by the X11 runs.
    wl_start_app ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    wait_more 20 "the clock to be ready on Wayland" '^lumora-trace: ready' 0
    e2e_wait 10 "the clock's window in weston's scene" clock_in_scene
    grep -q '^lumora-clock: running on Wayland, where the window cannot stay on top' \
        "$E2E_DIR/app.log" || e2e_fail "no message about what the clock cannot do on Wayland"
    [ "$(e2e_count_lines '^lumora-clock: running on Wayland')" = 1 ] || e2e_fail "the message is repeated"
    app_running
    e2e_stop_app
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status on SIGTERM"
    # The place it had on X11 is kept for the next start there.
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" "300,200" "stored position"
}

"test_${1:?usage: wayland_e2e.sh xwayland|native}"
