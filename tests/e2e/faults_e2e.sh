#!/usr/bin/env bash
# End-to-end tests of the clock under faults: special and broken settings files, a held lock,
# signals, the X server going away. Nothing may hang and nothing the user set may be lost.
# Usage: faults_e2e.sh TEST-NAME (see the functions named test_*). Exit status 0 passes, 77
# skips, anything else fails.
source "$(dirname "$0")/lib.sh"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

config() { echo "$XDG_CONFIG_HOME/quillbeck"; }

# Prints the ids of the clock's visible message boxes.
message_boxes() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora Clock$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$id"
    done
    return 0
}
has_message_box() { [ -n "$(message_boxes)" ]; }
no_message_box() { ! has_message_box; }

# Prints the id of the clock's main window (the managed window that is no message box).
main_window() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora Clock$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && continue
        xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$id")" || continue
        echo "$id"
        return 0
    done
    return 1
}

# Starts the clock and sets E2E_WIN to its main window, whatever message box comes with it.
start_clock() {
    e2e_start_app
    e2e_wait 10 "the main window" main_window
    E2E_WIN=$(main_window)
}

skips_taskbar() { xprop -id "$E2E_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }

app_log_has() { grep -q -- "$1" "$E2E_DIR/app.log"; }

# SIGTERM, and the clock must be gone within SECONDS, with no message box shown meanwhile.
stop_unattended() {
    kill -TERM "$E2E_APP"
    local deadline=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
    while kill -0 "$E2E_APP" 2>/dev/null; do
        has_message_box && e2e_fail "a message box waits for a person at exit"
        ((${EPOCHREALTIME//[.,]/} < deadline)) || e2e_fail "the clock did not end within $1 s of SIGTERM"
        sleep 0.05
    done
    E2E_EXIT_STATUS=0
    wait "$E2E_APP" 2>/dev/null || E2E_EXIT_STATUS=$?
}

test_named_pipe_settings() {
    e2e_setup
    mkdir -p "$(config)"
    mkfifo "$(config)/user.reg" "$(config)/machine.reg"
    start_clock
    e2e_wait 10 "the error to be reported" app_log_has "not a regular file"
    stop_unattended 10
    [ -p "$(config)/user.reg" ] || e2e_fail "the named pipe was replaced"
}

test_held_lock() {
    e2e_setup
    e2e_write_reg Options ShowDate 1 Common Left 100 Common Top 200
    # Another program holds the store's lock, also the lock file older versions used.
    touch "$(config)/user.reg.lock"
    # One process, so that ending it by its id releases both.
    python3 -c 'import fcntl, os, sys, time
for path in sys.argv[1:]:
    fcntl.flock(os.open(path, os.O_RDONLY), fcntl.LOCK_EX)
time.sleep(600)' "$(config)" "$(config)/user.reg.lock" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 5 "the lock to be held" bash -c "! flock -n '$(config)' true"
    start_clock
    # The values read are used: position and date.
    e2e_wait 10 "the stored position" e2e_geometry_is "$E2E_WIN" 100 200 - -
    # The writes that failed at start are reported once, in a box the user closes.
    e2e_wait 10 "the start-up report" has_message_box
    local id
    for id in $(message_boxes); do wmctrl -i -c "$(printf '0x%x' "$id")"; done
    e2e_wait 5 "the report closed" no_message_box
    stop_unattended 10
    app_log_has "Failed to set data" || e2e_fail "the failed write at exit was not reported"
}

test_sigterm_with_unwritable_store() {
    e2e_setup
    start_clock
    e2e_wait 5 "the store to be written" test -f "$(config)/user.reg"
    # The store can no longer be written: it became a folder.
    rm "$(config)/user.reg"
    mkdir "$(config)/user.reg"
    stop_unattended 10
    app_log_has "lumora-clock: Failed to" || e2e_fail "the failed save was not reported on stderr"
}

test_sighup_saves() {
    e2e_setup
    start_clock
    kill -HUP "$E2E_APP"
    e2e_wait_exit 10
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status after SIGHUP"
    [ -n "$(e2e_reg_value TMainForm NormPos)" ] || e2e_fail "SIGHUP did not end the clock the orderly way"
    [ -n "$(e2e_reg_value Common Left)" ] || e2e_fail "no position stored at SIGHUP"
}

test_position_survives_x_server_death() {
    e2e_setup
    start_clock
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    xdotool mousemove --sync "$cx" "$cy" mousedown 1 mousemove --sync $((cx - 150)) $((cy - 100)) \
        mousemove --sync $((cx - 300)) $((cy - 200)) mouseup 1
    e2e_wait 5 "the drop" app_log_has "lumora-trace: dropped"
    local x=$((g[0] - 300)) y=$((g[1] - 200))
    e2e_wait 5 "the window at the drop point" e2e_geometry_is "$E2E_WIN" "$x" "$y" - -
    # The session ends without asking the clock: the display goes away.
    e2e_kill "${E2E_PIDS[0]}"
    e2e_wait 10 "the clock to end with its display" e2e_not_running "$E2E_APP"
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" "$x,$y" "stored position"
}

test_bad_line_keeps_settings() {
    e2e_setup
    mkdir -p "$(config)"
    printf '%s\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Quillbeck\Options]' \
        '"AutoRun"="0"' '"LeftGap"="17' '"ShowDate"="1"' >"$(config)/user.reg"
    start_clock
    e2e_wait 10 "a message box naming the line" has_message_box
    app_log_has "Line 5 of the settings file $(config)/user.reg" || e2e_fail "the line was not named"
    [ ! -e "$XDG_CONFIG_HOME/autostart/Quillbeck.desktop" ] || e2e_fail "AutoRun was reset"
    xdotool windowactivate --sync "$(message_boxes | head -n1)" >/dev/null 2>&1 || true
    xdotool key Return
    e2e_wait 5 "the message box to close" no_message_box
    e2e_stop_app
    grep -qx '"LeftGap"="17' "$(config)/user.reg" || e2e_fail "the unread line was not kept"
    expect_eq "$(e2e_reg_value Options AutoRun)" 0 "AutoRun"
    ! compgen -G "$(config)/user.reg.broken-*" >/dev/null || e2e_fail "the file was moved aside"
}

test_startup_error_finishes_setup() {
    e2e_setup
    e2e_write_reg Common Left 100 Common Top 200 Options TopGap 20
    # The autostart entry cannot be written: its folder is a file.
    mkdir -p "$XDG_CONFIG_HOME"
    echo x >"$XDG_CONFIG_HOME/autostart"
    start_clock
    e2e_wait 10 "the error to be shown" has_message_box
    e2e_wait 5 "the stored position" e2e_geometry_is "$E2E_WIN" 100 200 - -
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    ((g[3] > 30)) || e2e_fail "the stored gap was not applied (height ${g[3]})"
    e2e_wait 5 "the window states" skips_taskbar
    [ "$(grep -c 'Failed to create key' "$E2E_DIR/app.log")" = 1 ] || e2e_fail "not reported exactly once"
    stop_unattended 10
}

name=${1:-}
declare -F "test_$name" >/dev/null || { echo "unknown test '$name'" >&2; exit 2; }
"test_$name"
echo "PASS: $name"
