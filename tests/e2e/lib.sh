#!/usr/bin/env bash
# Harness for end-to-end tests of the clock in a private X server: Xvfb (24-bit), openbox and
# trayer, a private configuration and runtime folder, and the real program driven by xdotool.
# Source it, call e2e_setup (e2e_setup_session for another program; e2e_start_sni_host for a
# panel that shows the tray icon over D-Bus), then the helpers below. Every wait has a deadline,
# and every exit path ends the processes this harness started (by their ids) and removes its
# folder.
#
# Input from the environment:
#   LUMORA_CLOCK   the program to test (required by e2e_setup)
#   LUMORA_RENDER  the headless renderer (needed by pixel comparisons)
#   E2E_KEEP=1     keep the temporary folder (screenshots, logs) for a look after a failure

# The state below is read by the scripts that source this file.
# shellcheck disable=SC2034
set -euo pipefail

E2E_DIR=""
E2E_PIDS=()    # everything we started, in start order
E2E_APP=""     # pid of the running clock
E2E_WIN=""     # its main window id
E2E_SCREEN_W=1280
E2E_SCREEN_H=1024
E2E_APP_ENV=() # extra VAR=value settings for the clock only
E2E_LOCALE=(LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8) # the clock's language: its own
E2E_FAKETIME_LIB=${E2E_FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}

# The test's own standard error, also reachable from checks whose output a wait discards.
exec {E2E_STDERR}>&2

e2e_log() { echo "e2e: $*" >&"$E2E_STDERR"; }

e2e_fail() {
    exec 2>&"$E2E_STDERR"
    echo "FAIL: $*" >&2
    if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then
        # What the screen showed, for a look with E2E_KEEP=1.
        [ -z "${DISPLAY:-}" ] || import -window root "$E2E_DIR/failure.png" 2>/dev/null || true
        xwininfo -root -tree >"$E2E_DIR/failure-tree.txt" 2>/dev/null || true
        for f in "$E2E_DIR"/*.log; do
            [ -s "$f" ] || continue
            echo "--- $(basename "$f") (last lines)" >&2
            tail -n 20 "$f" >&2
        done
    fi
    exit 1
}

e2e_skip() {
    echo "SKIP: $*" >&"$E2E_STDERR"
    exit 77
}

# e2e_kill PID: TERM, up to 3 s for it to end, then KILL. Only for pids this harness started.
e2e_kill() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 150; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.02
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
    local rc=$? i
    trap - EXIT INT TERM
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        e2e_kill "${E2E_PIDS[i]}"
    done
    if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then
        if [ "${E2E_KEEP:-0}" = 1 ]; then
            e2e_log "kept $E2E_DIR"
        else
            rm -rf "$E2E_DIR"
        fi
    fi
    exit "$rc"
}

# e2e_wait SECONDS WHAT COMMAND...: runs COMMAND every 20 ms until it succeeds; fails the test
# with WHAT after SECONDS.
e2e_wait() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
    while ! "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME//[.,]/} < deadline)) || e2e_fail "timed out after ${seconds}s waiting for: $what"
        sleep 0.02
    done
}

e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || e2e_skip "$tool is not installed (scripts/deps.sh installs it)"
    done
}

# e2e_make_dir PREFIX: a private folder for this test in E2E_DIR, removed with everything the
# test started when it ends, however it ends.
e2e_make_dir() {
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    chmod 700 "$E2E_DIR"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# e2e_private_home: a home, XDG folders and a runtime folder of the test's own, so that nothing
# the program stores or reads is the user's.
e2e_private_home() {
    mkdir -p "$E2E_DIR/config" "$E2E_DIR/data" "$E2E_DIR/runtime" "$E2E_DIR/home"
    chmod 700 "$E2E_DIR/runtime"
    export XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data"
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CACHE_HOME="$E2E_DIR/home/.cache"
    export HOME="$E2E_DIR/home"
}

# e2e_setup [WxH]: a fresh X server with a window manager and a tray host, and a private home,
# for the clock named by LUMORA_CLOCK.
e2e_setup() {
    e2e_require Xvfb openbox trayer xdotool xprop xwininfo import convert compare
    { [ -n "${LUMORA_CLOCK:-}" ] && [ -x "$LUMORA_CLOCK" ]; } || e2e_fail "LUMORA_CLOCK is not a program"
    e2e_setup_session "$@"
}

# e2e_setup_session [WxH]: the same session for any program a test starts itself (add its pid
# to E2E_PIDS so that it ends with the test).
e2e_setup_session() {
    local size=${1:-1280x1024}
    e2e_require Xvfb openbox trayer xdotool xprop xwininfo import convert compare
    E2E_SCREEN_W=${size%x*}
    E2E_SCREEN_H=${size#*x}
    e2e_make_dir lumora-e2e

    # -displayfd picks a free display number, so parallel tests never collide.
    exec {fd}>"$E2E_DIR/display"
    Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    exec {fd}>&-
    e2e_wait 10 "Xvfb to report its display" test -s "$E2E_DIR/display"
    DISPLAY=":$(head -n1 "$E2E_DIR/display")"
    export DISPLAY

    e2e_private_home
    # No session bus: the tray icon must use XEmbed, never a StatusNotifier host.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER || true

    # Openbox and trayer started close together sometimes leave the panel unmapped and the
    # window manager stuck; a start that does not settle is retried from scratch.
    local attempt
    for attempt in 1 2 3; do
        e2e_start_desktop && return 0
        e2e_log "desktop did not settle (attempt $attempt), starting it again"
        e2e_kill "$E2E_TRAY_PID"
        e2e_kill "$E2E_WM_PID"
    done
    e2e_fail "openbox and trayer did not start"
}

E2E_WM_PID=""
E2E_TRAY_PID=""

# Starts openbox, then trayer; true once both are up and the panel is mapped.
e2e_start_desktop() {
    openbox --sm-disable >>"$E2E_DIR/wm.log" 2>&1 &
    E2E_WM_PID=$!
    E2E_PIDS+=("$E2E_WM_PID")
    e2e_wait 10 "openbox to manage the screen" e2e_wm_ready
    # trayer started at the same moment as the WM sometimes never maps.
    sleep 0.5
    trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
        --transparent false >>"$E2E_DIR/tray.log" 2>&1 &
    E2E_TRAY_PID=$!
    E2E_PIDS+=("$E2E_TRAY_PID")
    e2e_poll 5 e2e_tray_panel_mapped
}

# e2e_poll SECONDS COMMAND...: like e2e_wait, but returns false at the deadline.
e2e_poll() {
    local seconds=$1
    shift
    local deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
    while ! "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME//[.,]/} < deadline)) || return 1
        sleep 0.02
    done
}

e2e_tray_panel_mapped() {
    local panel
    panel=$(e2e_tray_panel) && xwininfo -id "$panel" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        return 0
    e2e_nudge_wm
    return 1
}

# Openbox on a quiet Xvfb now and then leaves a map request unhandled until some other event
# reaches it; a property change on the root window is such an event and changes nothing else.
e2e_nudge_wm() {
    xprop -root -f _LUMORA_E2E_NUDGE 32c -set _LUMORA_E2E_NUDGE "$RANDOM" 2>/dev/null || true
}

e2e_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Prints the id of trayer's visible panel window.
e2e_tray_panel() {
    xwininfo -root -tree 2>/dev/null | awk '/\("panel" "trayer"\)/ && !found {print $1; found=1} END {exit !found}'
}

# Prints the id of the clock's tray icon window once it is embedded under trayer's panel.
e2e_tray_icon_window() {
    local panel
    panel=$(e2e_tray_panel) || return 1
    xwininfo -tree -id "$panel" 2>/dev/null | awk '/\("lumora-clock" / && !f {print $1; f=1} END {exit !f}'
}

# e2e_start_app [FAKED-MOMENT]: starts the clock (under libfaketime when a moment is given, e.g.
# "@2026-12-07 10:30:00") and waits until its main window is visible. Sets E2E_APP, E2E_WIN.
# The clock sees no skins installed on this machine (XDG_DATA_DIRS, unless E2E_APP_ENV sets it;
# the desktop's programs keep theirs, for their themes), and speaks its own language (Russian)
# whatever the language of the shell that runs the tests, unless E2E_APP_ENV chooses another.
e2e_start_app() {
    local moment=${1:-}
    local log="$E2E_DIR/app.log"
    if [ -n "$moment" ]; then
        [ -r "$E2E_FAKETIME_LIB" ] || e2e_skip "libfaketime is not installed"
        # An "@" moment keeps the clock running from there, so timers work. Leaving the
        # monotonic clock unfaked (FAKETIME_DONT_FAKE_MONOTONIC) stops Qt's window from mapping.
        # A sanitizer build accepts the preloaded library when told not to check the order.
        env XDG_DATA_DIRS="$E2E_DIR/data-dirs" "${E2E_LOCALE[@]}" "${E2E_APP_ENV[@]}" \
            LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME="$moment" \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
            LUMORA_CLOCK_TRACE=1 "$LUMORA_CLOCK" >>"$log" 2>&1 &
    else
        env XDG_DATA_DIRS="$E2E_DIR/data-dirs" "${E2E_LOCALE[@]}" "${E2E_APP_ENV[@]}" \
            LUMORA_CLOCK_TRACE=1 "$LUMORA_CLOCK" >>"$log" 2>&1 &
    fi
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
    E2E_WIN=""
    e2e_wait 15 "the clock window to map" e2e_find_window
    E2E_WIN=$(e2e_find_window)
}

# Prints the id of the running clock's visible main window: the managed one (in the window
# manager's client list), as the tray icon's window carries the same title.
e2e_find_window() {
    local ids id clients
    kill -0 "$E2E_APP" 2>/dev/null || e2e_fail "the clock ended unexpectedly"
    if ! ids=$(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora Clock$' 2>/dev/null); then
        e2e_nudge_wm
        return 1
    fi
    clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //; s/,/ /g')
    for id in $ids; do
        for c in $clients; do
            # "_NET_CLIENT_LIST: not found." before the window manager lists any client.
            [[ $c =~ ^0x[0-9a-fA-F]+$ ]] || continue
            if ((c == id)); then
                echo "$id"
                return 0
            fi
        done
    done
    return 1
}

# e2e_stop_app: ends the clock the way a session manager does (SIGTERM) and waits for it.
# Sets E2E_EXIT_STATUS.
e2e_stop_app() {
    kill -TERM "$E2E_APP" 2>/dev/null || true
    e2e_wait_exit 10
}

e2e_not_running() { ! kill -0 "$1" 2>/dev/null; }

# e2e_wait_exit SECONDS: waits for the clock to end by itself and sets E2E_EXIT_STATUS.
E2E_EXIT_STATUS=""
e2e_wait_exit() {
    e2e_wait "$1" "the clock to end" e2e_not_running "$E2E_APP"
    E2E_EXIT_STATUS=0
    wait "$E2E_APP" 2>/dev/null || E2E_EXIT_STATUS=$?
}

# e2e_pointer_to X Y: moves the pointer there and returns once the X server has it there
# (xdotool's --sync would wait for a move that never comes when it is there already).
e2e_pointer_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    ((X == $1 && Y == $2)) || xdotool mousemove --sync "$1" "$2"
}

# e2e_geometry WIN: prints "X Y W H" of a window in root coordinates, as the X server has it.
e2e_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# e2e_window_region WIN: prints a window's rectangle as WxH+X+Y, as e2e_shot takes it.
e2e_window_region() {
    local g
    read -r -a g <<<"$(e2e_geometry "$1")"
    echo "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
}

# e2e_geometry_is WIN X Y W H (any of them "-" to skip): true when the window has that geometry.
e2e_geometry_is() {
    local g
    read -r -a g <<<"$(e2e_geometry "$1")"
    local want=("$2" "$3" "$4" "$5") i
    for i in 0 1 2 3; do
        [ "${want[i]}" = - ] || [ "${want[i]}" = "${g[i]}" ] || return 1
    done
}

# e2e_shot FILE [WxH+X+Y]: screenshot of the whole screen or of one region, 8-bit RGB PNG.
e2e_shot() {
    local file=$1 region=${2:-}
    if [ -n "$region" ]; then
        import -window root -crop "$region" +repage -depth 8 "png24:$file"
    else
        import -window root -depth 8 "png24:$file"
    fi
}

# e2e_ocr LANGUAGES WxH+X+Y: prints the text that tesseract reads in a region of the screen
# (LANGUAGES as tesseract names them: eng, rus, eng+rus), one line per line of text. The region
# is enlarged first: tesseract reads the forms' 11-pixel texts poorly at their own size.
e2e_ocr() {
    local picture="$E2E_DIR/ocr-$RANDOM.png"
    import -window root -crop "$2" +repage -colorspace Gray -filter Lanczos -resize 400% \
        "png:$picture"
    tesseract "$picture" - -l "$1" --psm 6 2>/dev/null
}

# e2e_pixel X Y: prints the screen pixel at (X, Y) as #RRGGBB.
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- |
        awk 'NR == 2 {for (i = 1; i <= NF; i++) if ($i ~ /^#[0-9A-Fa-f]+$/ && length($i) == 7) {print toupper($i); break}}'
}

# e2e_diff_pixels A B: prints how many pixels of two same-sized images differ.
e2e_diff_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{print int($1)}'
}

# e2e_region_differs REGION FILE [MIN]: true when the screen's REGION (WxH+X+Y) now differs
# from the picture FILE in more than MIN pixels (default 0).
e2e_region_differs() {
    local now="$E2E_DIR/region-now.png"
    e2e_shot "$now" "$1"
    (($(e2e_diff_pixels "$2" "$now") > ${3:-0}))
}

# e2e_region_matches REGION FILE: true when the screen's REGION shows exactly the picture FILE.
e2e_region_matches() { ! e2e_region_differs "$1" "$2" 0; }

# e2e_region_still REGION: true when two shots of REGION 50 ms apart are the same, that is,
# nothing is drawing there any more.
e2e_region_still() {
    local before="$E2E_DIR/region-before.png"
    e2e_shot "$before" "$1"
    sleep 0.05
    e2e_region_matches "$1" "$before"
}

# e2e_wait_still SECONDS REGION: waits until the screen's REGION stops changing.
e2e_wait_still() { e2e_wait "$1" "the screen at $2 to settle" e2e_region_still "$2"; }

# e2e_window_count: how many visible windows the clock has (its menus and dialogs included).
e2e_window_count() {
    xdotool search --all --onlyvisible --pid "$E2E_APP" --name '' 2>/dev/null | wc -l
}
e2e_window_count_above() { (($(e2e_window_count) > $1)); }

# e2e_trace_line REGEX: prints the last line of the clock's trace output that matches.
e2e_trace_line() {
    grep -E "$1" "$E2E_DIR/app.log" | tail -n1
}

# e2e_menu_item NAME: prints "X Y", the centre of a popup menu item on the screen, from the
# geometry the clock traces when its menu opens.
e2e_menu_item() {
    local line
    line=$(e2e_trace_line "^lumora-trace: menu-item $1 ") || return 1
    [ -n "$line" ] || return 1
    awk '{print $4 + int($6 / 2), $5 + int($7 / 2)}' <<<"$line"
}

e2e_menu_shown_count() { grep -c '^lumora-trace: menu-shown' "$E2E_DIR/app.log" || true; }
e2e_menu_hidden_count() { grep -c '^lumora-trace: menu-hidden' "$E2E_DIR/app.log" || true; }

# e2e_reg_value SECTION NAME: prints the stored string of Software\Quillbeck\SECTION\NAME from
# the user's store file, empty when missing.
e2e_reg_value() {
    local file="$XDG_CONFIG_HOME/quillbeck/user.reg"
    [ -f "$file" ] || return 0
    python3 - "$file" "$1" "$2" <<'PY'
import sys
path, section, name = sys.argv[1], sys.argv[2].lower(), sys.argv[3].lower()
current = None
for raw in open(path, encoding="utf-8", errors="replace"):
    line = raw.strip()
    if line.startswith("[") and line.endswith("]"):
        current = line[1:-1].lower()
        continue
    if current is None or not current.endswith("\\quillbeck\\" + section) or "=" not in line:
        continue
    key, _, value = line.partition("=")
    if key.strip().strip('"').lower() != name:
        continue
    value = value.strip()
    if value.startswith('"') and value.endswith('"'):
        value = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    elif value.lower().startswith("dword:"):
        value = str(int(value[6:], 16))
    print(value)
    break
PY
}

# e2e_write_reg SECTION NAME VALUE...: writes a user store file with the given string values
# before the clock starts (arguments in triples).
e2e_write_reg() {
    mkdir -p "$XDG_CONFIG_HOME/quillbeck"
    python3 - "$XDG_CONFIG_HOME/quillbeck/user.reg" "$@" <<'PY'
import sys
path, args = sys.argv[1], sys.argv[2:]
sections = {}
for i in range(0, len(args), 3):
    sections.setdefault(args[i], []).append((args[i + 1], args[i + 2]))
with open(path, "w", encoding="utf-8") as f:
    f.write("REGEDIT4\n")
    for section, values in sections.items():
        f.write("\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\%s]\n" % section)
        for name, value in values:
            value = value.replace("\\", "\\\\").replace('"', '\\"')
            f.write('"%s"="%s"\n' % (name, value))
PY
}

# e2e_start_sni_host: a private session bus with a StatusNotifierWatcher and a panel that shows
# items over D-Bus (gtk-sni-tray-standalone, at the bottom of the screen). Call after
# e2e_setup: the clock started afterwards shows its tray icon there instead of in trayer.
e2e_start_sni_host() {
    e2e_require dbus-daemon gdbus status-notifier-watcher gtk-sni-tray-standalone
    if ! /usr/bin/python3 -c 'import dbus' 2>/dev/null; then
        e2e_skip "python3-dbus is not installed (scripts/deps.sh installs it)"
    fi
    exec {fd}>"$E2E_DIR/bus-address"
    dbus-daemon --session --nofork --address="unix:path=$E2E_DIR/runtime/bus" \
        --print-address="$fd" >"$E2E_DIR/dbus.log" 2>&1 &
    E2E_PIDS+=($!)
    exec {fd}>&-
    e2e_wait 10 "the session bus to report its address" test -s "$E2E_DIR/bus-address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_DIR/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
    status-notifier-watcher >"$E2E_DIR/watcher.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 10 "the StatusNotifierWatcher" e2e_sni_watcher_property RegisteredStatusNotifierItems
    # NO_AT_BRIDGE: no accessibility bus gets started on the private bus for the panel.
    NO_AT_BRIDGE=1 gtk-sni-tray-standalone --bottom >"$E2E_DIR/sni-host.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 10 "the panel to register as a StatusNotifierHost" e2e_sni_host_registered
}

# e2e_sni_watcher_property NAME: prints a property of the watcher as gdbus shows it.
e2e_sni_watcher_property() {
    gdbus call --session --timeout 2 --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher "$1"
}

e2e_sni_host_registered() {
    e2e_sni_watcher_property IsStatusNotifierHostRegistered | grep -q true
}

# e2e_sni ARGS...: the panel's side of the D-Bus conversation (see sni_client.py).
e2e_sni() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sni_client.py" "$@"
}

# e2e_count_lines PATTERN: how many lines of the program's output match PATTERN.
e2e_count_lines() { grep -c -- "$1" "$E2E_DIR/app.log" || true; }
# e2e_more_lines_than PATTERN COUNT: true once more than COUNT lines match PATTERN.
e2e_more_lines_than() { (($(e2e_count_lines "$1") > $2)); }
# e2e_wait_more SECONDS WHAT PATTERN COUNT: waits until more than COUNT lines match PATTERN.
e2e_wait_more() { e2e_wait "$1" "$2" e2e_more_lines_than "$3" "$4"; }

# The options window's id: the program's visible window titled "Lumora clock" (the clock's own
# title is "Lumora Clock").
e2e_options_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora' 2>/dev/null); do
        [[ "$(xdotool getwindowname "$w")" == "Lumora clock"* ]] && { echo "$w"; return 0; }
    done
    return 1
}

# e2e_open_options: opens the options window with a double click on the clock and waits until it
# is shown and mapped.
e2e_open_options() {
    local before g
    before=$(e2e_count_lines '^lumora-trace: options-shown')
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click --repeat 2 --delay 80 1
    e2e_wait_more 10 "the options window to show" '^lumora-trace: options-shown' "$before"
    e2e_wait 5 "the options window to map" e2e_options_window
}
