#!/usr/bin/env bash
# End-to-end tests of the clock's windows on a desktop whose screens change while it runs: a
# resolution change (RandR on Xvfb), and a second monitor (RandR monitors) that goes away.
# Usage: screens_e2e.sh TEST-NAME (see the functions named test_*). Exit status 0 passes, 77
# skips, anything else fails.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

# The screen's RandR output (Xvfb has one).
output_name() { xrandr | awk '/ connected/ {print $1; exit}'; }

# The centre of a control of the options window on the screen, from the trace
# "options-control NAME X Y W H" (window coordinates).
control_centre() {
    local line win g
    line=$(e2e_trace_line "^lumora-trace: $1 ") || return 1
    [ -n "$line" ] || e2e_fail "nothing traced for $1"
    win=$(e2e_options_window) || e2e_fail "the options window is not shown"
    read -r -a g <<<"$(e2e_geometry "$win")"
    awk -v x="${g[0]}" -v y="${g[1]}" -v f="$2" \
        '{print x + $f + int($(f + 2) / 2), y + $(f + 1) + int($(f + 3) / 2)}' <<<"$line"
}
click_at() {
    # shellcheck disable=SC2086
    e2e_pointer_to $1
    xdotool click 1
}

# The id of the program's visible window titled exactly TITLE.
titled_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '.' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
open_legend() {
    click_at "$(control_centre 'options-control LegOffButton' 4)"
    e2e_wait 5 "the legend to show" titled_window "Обозначения"
}
open_about_box() {
    local windows
    windows=$(e2e_window_count)
    click_at "$(control_centre 'options-menu-item Help1' 3)"
    e2e_wait 5 "the Help menu to open" e2e_window_count_above "$windows"
    xdotool key Down Return
    e2e_wait 5 "the about box to show" titled_window "О программе"
}

# inside WIN LEFT TOP RIGHT BOTTOM: the window lies wholly in that rectangle.
inside() {
    local g
    read -r -a g <<<"$(e2e_geometry "$1")"
    ((g[0] >= $2 && g[1] >= $3 && g[0] + g[2] <= $4 && g[1] + g[3] <= $5))
}
# centred_in WIN LEFT RIGHT: the window's centre is within 2 pixels of the middle of LEFT-RIGHT.
centred_in() {
    local g
    read -r -a g <<<"$(e2e_geometry "$1")"
    local middle=$(((g[0] * 2 + g[2]) / 2)) expected=$((($2 + $3) / 2))
    ((middle - expected <= 2 && expected - middle <= 2))
}

# drag_clock DX DY: drags the clock by its middle, and waits for the drop.
drag_clock() {
    local g before
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    before=$(e2e_count_lines '^lumora-trace: dropped')
    e2e_pointer_to "$cx" "$cy"
    xdotool mousedown 1 mousemove --sync $((cx + $1 / 2)) $((cy + $2 / 2)) \
        mousemove --sync $((cx + $1)) $((cy + $2)) mouseup 1
    e2e_wait_more 5 "the drop" '^lumora-trace: dropped' "$before"
    e2e_wait 5 "the clock at the drop point" e2e_geometry_is "$E2E_WIN" $((g[0] + $1)) $((g[1] + $2)) - -
}

# The screen shrinks from 1280x1024 to 800x600 while the clock sits in its bottom-right corner
# and the options window and the legend are open: the clock keeps its distance from the
# bottom-right corner, and the other two come back onto the screen.
test_shrinking_screen_keeps_windows_in_sight() {
    e2e_require xrandr
    e2e_setup 1280x1024
    local out
    out=$(output_name)
    [ -n "$out" ] || e2e_skip "the X server offers no RandR output"
    if ! xrandr --newmode lumora-800x600 40 800 840 968 1056 600 601 605 628 ||
        ! xrandr --addmode "$out" lumora-800x600; then
        e2e_skip "the X server cannot change its size"
    fi
    e2e_start_app
    # A small drag keeps the clock near the bottom-right corner, which anchors it there.
    drag_clock -20 -10
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    local right=$((1280 - g[0] - g[2])) bottom=$((1024 - g[1] - g[3]))
    ((right < 80 && bottom < 80)) || e2e_fail "the clock is not near the corner: ${g[*]}"
    e2e_open_options
    open_legend
    local options legend
    options=$(e2e_options_window)
    legend=$(titled_window "Обозначения")

    xrandr --output "$out" --mode lumora-800x600
    e2e_wait 10 "the screen to shrink" bash -c "xdpyinfo | grep -q 'dimensions: *800x600 '"
    e2e_wait 5 "the clock in the new bottom-right corner" e2e_geometry_is "$E2E_WIN" \
        $((800 - right - g[2])) $((600 - bottom - g[3])) "${g[2]}" "${g[3]}"
    e2e_wait 5 "the options window on the screen" inside "$options" 0 0 800 600
    e2e_wait 5 "the legend on the screen" inside "$legend" 0 0 800 600
    e2e_stop_app
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" \
        "$((800 - right - g[2])),$((600 - bottom - g[3]))" "stored position"
}

# Two monitors side by side: the options window opens on the clock's monitor, the legend
# beside it, the about box on the same monitor; when that monitor goes away, every window comes
# onto the one left, the clock at the same place relative to its monitor.
# right_of A B: true when window B starts within 40 pixels to the right of window A's right edge.
right_of() {
    local a b
    read -r -a a <<<"$(e2e_geometry "$1")"
    read -r -a b <<<"$(e2e_geometry "$2")"
    ((b[0] >= a[0] + a[2] && b[0] <= a[0] + a[2] + 40))
}

test_windows_follow_the_clocks_monitor() {
    e2e_require xrandr
    e2e_setup 2560x1024
    local out
    out=$(output_name)
    [ -n "$out" ] || e2e_skip "the X server offers no RandR output"
    if ! xrandr --setmonitor lumora-left 1280/0x1024/0+0+0 "$out" ||
        ! xrandr --setmonitor lumora-right 1280/0x1024/0+1280+0 none; then
        e2e_skip "the X server cannot split its screen into monitors"
    fi
    e2e_start_app
    # The first start places the clock in the primary (left) monitor's bottom-right corner;
    # it goes to the middle of the right one.
    drag_clock 700 -500
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    ((g[0] >= 1280)) || e2e_fail "the clock is not on the right monitor: ${g[*]}"

    e2e_open_options
    local options legend about
    options=$(e2e_options_window)
    e2e_wait 5 "the options window centred on the right monitor" centred_in "$options" 1280 2560
    open_legend
    legend=$(titled_window "Обозначения")
    # Beside the options window: on its right, level with its top (the frames may differ). The
    # window manager may show the legend first where it maps and move it there a moment later.
    e2e_wait 5 "the legend beside the options window" right_of "$options" "$legend"
    local o l
    read -r -a o <<<"$(e2e_geometry "$options")"
    read -r -a l <<<"$(e2e_geometry "$legend")"
    ((l[1] >= o[1] - 40 && l[1] <= o[1] + 40)) ||
        e2e_fail "the legend is not level with the options window: legend ${l[*]}, options ${o[*]}"
    open_about_box
    about=$(titled_window "О программе")
    e2e_wait 5 "the about box centred on the right monitor" centred_in "$about" 1280 2560

    xrandr --delmonitor lumora-right
    e2e_wait 5 "the clock on the left monitor, where it was on the right one" \
        e2e_geometry_is "$E2E_WIN" $((g[0] - 1280)) "${g[1]}" "${g[2]}" "${g[3]}"
    e2e_wait 5 "the options window on the left monitor" inside "$options" 0 0 1280 1024
    e2e_wait 5 "the legend on the left monitor" inside "$legend" 0 0 1280 1024
    e2e_wait 5 "the about box on the left monitor" inside "$about" 0 0 1280 1024
}

name=${1:-}
declare -F "test_$name" >/dev/null || { echo "unknown test '$name'" >&2; exit 2; }
"test_$name"
echo "PASS: $name"
