#!/usr/bin/env bash
# End-to-end tests of the options window in a private X server: the real clock with its own
# skins folder, opened by a double click, driven by xdotool; the clock's pixels and the stored
# settings are read back. Usage: options_e2e.sh TEST-NAME (see the functions named test_*).
# Exit status 0 passes, 77 skips, anything else fails.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

RED="#FF0000"   # background of red.bmp as the clock draws it
BLUE="#0000FF"  # background of blue.bmp
SKINS=""

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

# make_strip FILE FG BG: an 11-cell digit strip (9 x 13 cells) as a 24-bit BMP, its strokes in
# FG and the rest in BG ("R,G,B" each). The clock's colour picking makes FG its background.
make_strip() {
    python3 - "$@" <<'PY'
import struct, sys
path, fg, bg = sys.argv[1], tuple(map(int, sys.argv[2].split(","))), tuple(map(int, sys.argv[3].split(",")))
w, h, cw = 99, 13, 9
row = (w * 3 + 3) & ~3
data = bytearray()
for y in range(h - 1, -1, -1):
    line = bytearray()
    for x in range(w):
        c, lx = divmod(x, cw)
        on = lx in (1, 2) or y in (1, 2) or (c * 3 + y) % 5 == 0
        r, g, b = fg if on else bg
        line += bytes((b, g, r))
    data += line + b"\0" * (row - w * 3)
head = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
head += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
open(path, "wb").write(head + data)
PY
}

# The clock runs from a copy beside its own SKINS folder inside the test folder, with the
# red skin stored as the current one.
setup_clock() {
    e2e_setup
    mkdir -p "$E2E_DIR/bin/SKINS" "$E2E_DIR/player"
    cp "$LUMORA_CLOCK" "$E2E_DIR/bin/lumora-clock"
    LUMORA_CLOCK="$E2E_DIR/bin/lumora-clock"
    SKINS="$E2E_DIR/bin/SKINS"
    make_strip "$SKINS/red.bmp" 255,0,0 0,0,64
    make_strip "$SKINS/blue.bmp" 0,0,255 64,0,0
    e2e_write_reg Options CurrentSkin "$SKINS/red.bmp" Options LumoraDirectory "$E2E_DIR/player"
    e2e_start_app
}

count_lines() { grep -c -- "$1" "$E2E_DIR/app.log" || true; }
more_lines_than() { (($(count_lines "$1") > $2)); }

# wait_more SECONDS WHAT PATTERN COUNT: waits until more than COUNT lines match PATTERN.
wait_more() { e2e_wait "$1" "$2" more_lines_than "$3" "$4"; }

# The clock's background, just inside the window's frame.
clock_pixel() {
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_pixel $((g[0] + 2)) $((g[1] + 2))
}
clock_pixel_is() { [ "$(clock_pixel)" = "$1" ]; }
wait_clock() { e2e_wait 5 "the clock to show $1 (it shows $(clock_pixel))" clock_pixel_is "$1"; }

# window_origin WIN: "X Y" of a window's top-left corner on the screen.
window_origin() { e2e_geometry "$1" | awk '{print $1, $2}'; }

# centre_of PATTERN [FIELD] [WIN]: the screen centre "X Y" of the last traced rectangle whose
# line matches. Rectangles are traced in window coordinates, starting at word FIELD of the line
# (default 4: "lumora-trace: what NAME X Y W H"); WIN is the window (default: the options
# window), whose place the X server tells.
centre_of() {
    local line win origin
    line=$(e2e_trace_line "$1")
    [ -n "$line" ] || e2e_fail "nothing traced for $1"
    win=${3:-$(options_window)} || e2e_fail "the options window is not shown"
    origin=$(window_origin "$win")
    awk -v f="${2:-4}" -v o="$origin" \
        'BEGIN {split(o, xy, " ")} {print xy[1] + $f + int($(f + 2) / 2), xy[2] + $(f + 1) + int($(f + 3) / 2)}' <<<"$line"
}

# click_at "X Y": moves the pointer there (the X server has it there before the click), then
# clicks.
click_at() {
    # shellcheck disable=SC2086
    e2e_pointer_to $1
    xdotool click 1
}
click_control() { click_at "$(centre_of "^lumora-trace: options-control $1 ")"; }

# Entries are traced as "lumora-trace: options-skin X Y W H CAPTION".
click_skin() { click_at "$(centre_of "^lumora-trace: options-skin [-0-9 ]+ $1\$" 3)"; }
click_side() { click_at "$(centre_of "^lumora-trace: options-side [-0-9 ]+ $1\$" 3)"; }

# The options window's id: the program's visible window whose title starts with "Lumora clock"
# (the toolkit may add the program's name after it; the clock's own title is "Lumora Clock").
options_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^Lumora' 2>/dev/null); do
        [[ "$(xdotool getwindowname "$w")" == "Lumora clock"* ]] && { echo "$w"; return 0; }
    done
    return 1
}

open_options() {
    local before g
    before=$(count_lines '^lumora-trace: options-shown')
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click --repeat 2 --delay 80 1
    wait_more 10 "the options window to show" '^lumora-trace: options-shown' "$before"
    e2e_wait 5 "the options window to map" options_window
}

stored_skin_is() { [ "$(e2e_reg_value Options CurrentSkin)" = "$1" ]; }

options_closed_count() { count_lines '^lumora-trace: options-closed'; }

test_preview_cancel_ok_restart() {
    setup_clock
    wait_clock "$RED"
    open_options
    # Opening selects the current skin and leaves the clock alone.
    expect_eq "$(e2e_trace_line '^lumora-trace: options-scan ' | awk '{print $4}')" red.bmp "selected entry"
    clock_pixel_is "$RED" || e2e_fail "opening the window changed the clock"

    click_skin blue.bmp
    wait_clock "$BLUE"
    local closed
    closed=$(options_closed_count)
    click_control CancelButton
    wait_more 5 "the options window to close" '^lumora-trace: options-closed' "$closed"
    wait_clock "$RED"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/red.bmp" "stored skin after Cancel"

    open_options
    click_skin blue.bmp
    wait_clock "$BLUE"
    closed=$(options_closed_count)
    click_control OKButton
    wait_more 5 "the options window to close" '^lumora-trace: options-closed' "$closed"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/blue.bmp" "stored skin after OK"
    e2e_wait_still 5 "$(e2e_window_region "$E2E_WIN")"
    clock_pixel_is "$BLUE" || e2e_fail "OK did not keep the skin shown"

    e2e_stop_app
    e2e_start_app
    wait_clock "$BLUE"
}

test_apply_and_directory_typing() {
    setup_clock
    open_options
    click_skin blue.bmp
    wait_clock "$BLUE"
    click_control ApplyButton
    e2e_wait 5 "Apply to store the skin" stored_skin_is "$SKINS/blue.bmp"

    # Typing in the directory box rescans at every keystroke and never changes the clock.
    click_side "Настройка"
    local scans previews
    scans=$(count_lines '^lumora-trace: options-scan ')
    previews=$(count_lines '^lumora-trace: options-preview ')
    click_control LumoraDirectory
    xdotool key End type --delay 40 "abc"
    wait_more 5 "three rescans" '^lumora-trace: options-scan ' $((scans + 2))
    # The window went on working after Apply, so a close by Apply would be traced by now.
    expect_eq "$(options_closed_count)" 0 "windows closed by Apply"
    expect_eq "$(count_lines '^lumora-trace: options-preview ')" "$previews" "previews while typing"
    clock_pixel_is "$BLUE" || e2e_fail "typing changed the clock"

    # Cancel keeps what Apply stored.
    local closed
    closed=$(options_closed_count)
    xdotool key Escape
    wait_more 5 "Esc to close the options window" '^lumora-trace: options-closed' "$closed"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/blue.bmp" "stored skin after Cancel"
    expect_eq "$(e2e_reg_value Options LumoraDirectory)" "$E2E_DIR/player" "directory after Cancel"
    wait_clock "$BLUE"
}

test_monitor_burst() {
    setup_clock
    open_options
    local rescans
    rescans=$(count_lines '^lumora-trace: options-rescan')
    # A burst of copies: one rescan about a second after the last.
    local i
    for i in 1 2 3 4; do
        cp "$SKINS/red.bmp" "$SKINS/copy$i.bmp"
        sleep 0.15
    done
    wait_more 5 "the new pictures to be listed" '^lumora-trace: options-scan 7 ' 0
    # A second rescan would come about a second after the first: watch for one that long.
    sleep 1.5
    expect_eq "$(count_lines '^lumora-trace: options-rescan')" $((rescans + 1)) "rescans for one burst"
    e2e_trace_line '^lumora-trace: options-skin .* copy4\.bmp$' >/dev/null ||
        e2e_fail "copy4.bmp is not in view"
    clock_pixel_is "$RED" || e2e_fail "the rescan changed the clock"
}

# window_shown TITLE: the program has a visible window whose title starts with TITLE.
shown_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '.' 2>/dev/null); do
        [[ "$(xdotool getwindowname "$w")" == "$1"* ]] && { echo "$w"; return 0; }
    done
    return 1
}
window_shown() { shown_window "$1" >/dev/null; }
legend_visible() { window_shown "Обозначения"; }
legend_hidden() { ! legend_visible; }
about_visible() { window_shown "О программе"; }

about_hidden() { ! about_visible; }
about_traced() { [ -n "$(e2e_trace_line '^lumora-trace: about-control Button1 ')" ]; }

test_date_legend_about() {
    setup_clock
    open_options
    expect_eq "$(e2e_trace_line '^lumora-trace: options-date-positions' | awk '{print $3}')" disabled \
        "date positions with the date off"
    click_side "Внешний вид"
    local before
    before=$(count_lines '^lumora-trace: options-date-positions enabled')
    click_control ShowDate
    wait_more 5 "the date positions to be enabled" '^lumora-trace: options-date-positions enabled' "$before"
    before=$(count_lines '^lumora-trace: options-date-positions disabled')
    click_control ShowDate
    wait_more 5 "the date positions to be disabled" '^lumora-trace: options-date-positions disabled' "$before"

    click_side "Skins"
    click_control LegOffButton
    e2e_wait 5 "the legend to show" legend_visible
    click_control LegOffButton
    e2e_wait 5 "the legend to hide" legend_hidden

    # Help menu, then its only item: the about box, modal.
    local windows
    windows=$(e2e_window_count)
    click_at "$(centre_of '^lumora-trace: options-menu-item Help1 ')"
    e2e_wait 5 "the Help menu to open" e2e_window_count_above "$windows"
    xdotool key Down Return
    e2e_wait 5 "the about box to show" about_visible
    e2e_wait 5 "the about box's buttons" about_traced
    local about panel
    about=$(shown_window "О программе")
    panel=$(e2e_trace_line '^lumora-trace: about-control SecretPanel ' |
        awk -v o="$(window_origin "$about")" 'BEGIN {split(o, xy, " ")} {print $6 "x" $7 "+" xy[1] + $4 "+" xy[2] + $5}')
    [ -n "$panel" ] || e2e_fail "no place for the thanks panel"
    e2e_wait_still 5 "$panel"
    e2e_shot "$E2E_DIR/about-plain.png" "$panel"
    click_at "$(centre_of '^lumora-trace: about-control Button1 ' 4 "$about")"
    e2e_wait 5 "the thanks button to show its panel" \
        e2e_region_differs "$panel" "$E2E_DIR/about-plain.png" 100
    click_at "$(centre_of '^lumora-trace: about-control Button1 ' 4 "$about")"
    e2e_wait 5 "the about box to look as before after pressing thanks twice" \
        e2e_region_matches "$panel" "$E2E_DIR/about-plain.png"
    click_at "$(centre_of '^lumora-trace: about-control OKButton ' 4 "$about")"
    e2e_wait 5 "the about box to close" about_hidden
}

# The window is modeless: the clock's own menu still opens while it is open.
test_clock_menu_while_open() {
    setup_clock
    open_options
    local before g
    before=$(e2e_menu_shown_count)
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click 3
    wait_more 5 "the clock's menu to open" '^lumora-trace: menu-shown' "$before"
    xdotool key Escape
    e2e_wait 5 "the options window to stay open" options_window
}

case=${1:-}
declare -F "test_$case" >/dev/null || { echo "unknown test: $case" >&2; exit 2; }
"test_$case"
