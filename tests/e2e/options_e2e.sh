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

# e2e_wait_more SECONDS WHAT PATTERN COUNT: waits until more than COUNT lines match PATTERN.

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
    win=${3:-$(e2e_options_window)} || e2e_fail "the options window is not shown"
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

stored_skin_is() { [ "$(e2e_reg_value Options CurrentSkin)" = "$1" ]; }

options_closed_count() { e2e_count_lines '^lumora-trace: options-closed'; }

test_preview_cancel_ok_restart() {
    setup_clock
    wait_clock "$RED"
    e2e_open_options
    # Opening selects the current skin and leaves the clock alone.
    expect_eq "$(e2e_trace_line '^lumora-trace: options-scan ' | awk '{print $4}')" red.bmp "selected entry"
    clock_pixel_is "$RED" || e2e_fail "opening the window changed the clock"

    click_skin blue.bmp
    wait_clock "$BLUE"
    local closed
    closed=$(options_closed_count)
    click_control CancelButton
    e2e_wait_more 5 "the options window to close" '^lumora-trace: options-closed' "$closed"
    wait_clock "$RED"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/red.bmp" "stored skin after Cancel"

    e2e_open_options
    click_skin blue.bmp
    wait_clock "$BLUE"
    closed=$(options_closed_count)
    click_control OKButton
    e2e_wait_more 5 "the options window to close" '^lumora-trace: options-closed' "$closed"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/blue.bmp" "stored skin after OK"
    e2e_wait_still 5 "$(e2e_window_region "$E2E_WIN")"
    clock_pixel_is "$BLUE" || e2e_fail "OK did not keep the skin shown"

    e2e_stop_app
    e2e_start_app
    wait_clock "$BLUE"
}

test_apply_and_directory_typing() {
    setup_clock
    e2e_open_options
    click_skin blue.bmp
    wait_clock "$BLUE"
    click_control ApplyButton
    e2e_wait 5 "Apply to store the skin" stored_skin_is "$SKINS/blue.bmp"

    # Typing in the directory box rescans at every keystroke and never changes the clock.
    click_side "Настройка"
    local scans previews
    scans=$(e2e_count_lines '^lumora-trace: options-scan ')
    previews=$(e2e_count_lines '^lumora-trace: options-preview ')
    click_control LumoraDirectory
    xdotool key End type --delay 40 "abc"
    e2e_wait_more 5 "three rescans" '^lumora-trace: options-scan ' $((scans + 2))
    # The window went on working after Apply, so a close by Apply would be traced by now.
    expect_eq "$(options_closed_count)" 0 "windows closed by Apply"
    expect_eq "$(e2e_count_lines '^lumora-trace: options-preview ')" "$previews" "previews while typing"
    clock_pixel_is "$BLUE" || e2e_fail "typing changed the clock"

    # Cancel keeps what Apply stored.
    local closed
    closed=$(options_closed_count)
    xdotool key Escape
    e2e_wait_more 5 "Esc to close the options window" '^lumora-trace: options-closed' "$closed"
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "$SKINS/blue.bmp" "stored skin after Cancel"
    expect_eq "$(e2e_reg_value Options LumoraDirectory)" "$E2E_DIR/player" "directory after Cancel"
    wait_clock "$BLUE"
}

test_monitor_burst() {
    setup_clock
    e2e_open_options
    local rescans
    rescans=$(e2e_count_lines '^lumora-trace: options-rescan')
    # A burst of copies: one rescan about a second after the last.
    local i
    for i in 1 2 3 4; do
        cp "$SKINS/red.bmp" "$SKINS/copy$i.bmp"
        sleep 0.15
    done
    e2e_wait_more 5 "the new pictures to be listed" '^lumora-trace: options-scan 7 ' 0
    # A second rescan would come about a second after the first: watch for one that long.
    sleep 1.5
    expect_eq "$(e2e_count_lines '^lumora-trace: options-rescan')" $((rescans + 1)) "rescans for one burst"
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

# open_about_box: the Help menu, then its only item.
open_about_box() {
    local windows
    windows=$(e2e_window_count)
    click_at "$(centre_of '^lumora-trace: options-menu-item Help1 ')"
    e2e_wait 5 "the Help menu to open" e2e_window_count_above "$windows"
    xdotool key Down Return
}

test_date_legend_about() {
    setup_clock
    e2e_open_options
    expect_eq "$(e2e_trace_line '^lumora-trace: options-date-positions' | awk '{print $3}')" disabled \
        "date positions with the date off"
    click_side "Внешний вид"
    local before
    before=$(e2e_count_lines '^lumora-trace: options-date-positions enabled')
    click_control ShowDate
    e2e_wait_more 5 "the date positions to be enabled" '^lumora-trace: options-date-positions enabled' "$before"
    before=$(e2e_count_lines '^lumora-trace: options-date-positions disabled')
    click_control ShowDate
    e2e_wait_more 5 "the date positions to be disabled" '^lumora-trace: options-date-positions disabled' "$before"

    click_side "Skins"
    click_control LegOffButton
    e2e_wait 5 "the legend to show" legend_visible
    click_control LegOffButton
    e2e_wait 5 "the legend to hide" legend_hidden

    # The about box is modal.
    open_about_box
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
    e2e_open_options
    local before g
    before=$(e2e_menu_shown_count)
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click 3
    e2e_wait_more 5 "the clock's menu to open" '^lumora-trace: menu-shown' "$before"
    xdotool key Escape
    e2e_wait 5 "the options window to stay open" e2e_options_window
}

# --- What a user sees: titles, icons, tooltips, whole texts, windows that cannot be lost. ---

# wm_name WIN: the title the window manager shows.
wm_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
expect_title() { expect_eq "$(wm_name "$1")" "$2" "title of window $1"; }
# expect_icon WIN: the window carries the program's icon, at 32 x 32 among its sizes.
has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
expect_icon() { e2e_wait 5 "a 32 x 32 icon on $(wm_name "$1")" has_icon "$1"; }
# expect_no_minimise WIN: the window tells the window manager that it takes no minimise: its
# Motif hints name its functions and decorations, minimise not among them. (Openbox offers
# minimise in _NET_WM_ALLOWED_ACTIONS all the same: it lets only a window's type take that away.)
expect_no_minimise() {
    local hints
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
    [ -n "$hints" ] || e2e_fail "$(wm_name "$1") has no Motif hints"
    local fields
    IFS=', ' read -r -a fields <<<"$hints"
    ((fields[0] & 1)) || e2e_fail "$(wm_name "$1") does not name its functions: $hints"
    ((fields[1] & 8)) && e2e_fail "$(wm_name "$1") asks for minimise: $hints"
    ((fields[2] & 32)) && e2e_fail "$(wm_name "$1") asks for a minimise button: $hints"
    return 0
}
# exact_window TITLE: the program's visible window titled exactly TITLE.
exact_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '.' 2>/dev/null); do
        [ "$(wm_name "$w")" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
is_active() { (($(active_window) == $1)); }
# expect_whole FORM: the program traced its texts of FORM, none of them cut.
text_checked() { [ -n "$(e2e_trace_line "^lumora-trace: text-check $1 ")" ]; }
expect_whole() {
    e2e_wait 5 "the texts of $1 to be measured" text_checked "$1"
    local cuts
    cuts=$(grep "^lumora-trace: text-cut $1 " "$E2E_DIR/app.log" || true)
    [ -z "$cuts" ] || e2e_fail "cut texts on $1: $cuts"
}
# keep_shot NAME WIN: a picture of one window, kept in E2E_SHOT_DIR when that is set.
keep_shot() {
    local g
    read -r -a g <<<"$(e2e_geometry "$2")"
    e2e_wait_still 5 "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
    e2e_shot "$E2E_DIR/$1.png" "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
    [ -z "${E2E_SHOT_DIR:-}" ] || cp "$E2E_DIR/$1.png" "$E2E_SHOT_DIR/$1.png"
}

test_titles_icons_and_whole_texts() {
    setup_clock
    expect_title "$E2E_WIN" "Lumora Clock"
    expect_icon "$E2E_WIN"
    e2e_open_options
    local options legend about picker
    options=$(exact_window "Lumora clock") || e2e_fail "no window titled exactly 'Lumora clock'"
    expect_icon "$options"
    expect_whole options
    keep_shot options-skins "$options"
    click_side "Внешний вид"
    keep_shot options-adv "$options"
    click_side "Настройка"
    keep_shot options-appear "$options"

    # The folder picker, from the small button beside the directory box.
    click_control BitBtn1
    e2e_wait 5 "the folder picker" exact_window "Укажите каталог с Lumora skins :"
    picker=$(exact_window "Укажите каталог с Lumora skins :")
    expect_icon "$picker"
    xdotool key Escape
    e2e_wait 5 "the folder picker to close" e2e_not_shown "Укажите каталог с Lumora skins :"

    click_side "Skins"
    click_control LegOffButton
    e2e_wait 5 "the legend" exact_window "Обозначения"
    legend=$(exact_window "Обозначения")
    expect_icon "$legend"
    expect_no_minimise "$legend"
    expect_whole legend
    keep_shot legend "$legend"

    open_about_box
    e2e_wait 5 "the about box" exact_window "О программе"
    about=$(exact_window "О программе")
    expect_icon "$about"
    expect_no_minimise "$about"
    expect_whole about
    keep_shot about "$about"
    e2e_wait 5 "the about box's buttons" about_traced
    click_at "$(centre_of '^lumora-trace: about-control Button1 ' 4 "$about")"
    keep_shot about-thanks "$about"
}
e2e_not_shown() { ! exact_window "$1" >/dev/null; }

test_whole_captions_of_long_skin_names() {
    setup_clock
    local name i
    for name in "Aqua Chrome Deluxe" "Black Glass Edition" "Classic Green LCD"; do
        cp "$SKINS/red.bmp" "$SKINS/$name.bmp"
    done
    for i in $(seq 1 20); do mkdir "$SKINS/b$i"; done
    e2e_open_options
    expect_whole options
    # Every entry in view has one width, wide enough for the longest caption.
    local widths
    widths=$(grep '^lumora-trace: options-skin ' "$E2E_DIR/app.log" | awk '{print $5}' | sort -u)
    [ "$(wc -l <<<"$widths")" = 1 ] || e2e_fail "entries of different widths: $widths"
    ((widths > 110)) || e2e_fail "entries only $widths px wide"
    # Scrolled sideways to the current skin, the list shows whole columns only.
    local list_left first_left
    list_left=$(e2e_trace_line '^lumora-trace: options-control SkinsList ' | awk '{print $4}')
    first_left=$(e2e_trace_line '^lumora-trace: options-skin ' >/dev/null &&
        grep '^lumora-trace: options-skin ' "$E2E_DIR/app.log" | awk '{print $3}' | sort -n | head -n1)
    ((first_left >= list_left)) || e2e_fail "a column cut at the list's left edge ($first_left < $list_left)"
    keep_shot options-long-names "$(exact_window "Lumora clock")"
}

# The clock is hardly ever the active window; its date shows as a tooltip all the same.
tooltip_shown() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '' 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP &&
            return 0
    done
    return 1
}
test_tooltip_over_an_inactive_clock() {
    setup_clock
    xlogo -geometry 200x200+100+100 >>"$E2E_DIR/xlogo.log" 2>&1 &
    E2E_PIDS+=($!)
    local logo
    e2e_wait 10 "xlogo to map" xdotool search --onlyvisible --name '^xlogo$'
    logo=$(xdotool search --onlyvisible --name '^xlogo$' | head -n1)
    xdotool windowactivate --sync "$logo" 2>/dev/null || true
    e2e_wait 5 "xlogo to be active" is_active "$logo"
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    xdotool mousemove $((g[0] + g[2] / 2 - 3)) $((g[1] + g[3] / 2))
    sleep 0.1
    xdotool mousemove $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    e2e_wait 5 "the date tooltip over the inactive clock" tooltip_shown
    is_active "$logo" || e2e_fail "the clock became active"
}

# A legend minimised through the window manager comes back with the next "Легенда"; the about
# box comes to the front when the clock is double-clicked while it is open.
test_windows_that_cannot_be_lost() {
    setup_clock
    e2e_open_options
    local legend about
    click_control LegOffButton
    e2e_wait 5 "the legend" exact_window "Обозначения"
    legend=$(exact_window "Обозначения")
    xdotool windowminimize --sync "$legend" 2>/dev/null || xdotool windowminimize "$legend"
    e2e_wait 5 "the legend to be minimised" e2e_not_shown "Обозначения"
    click_control LegOffButton
    e2e_wait 5 "the legend to come back" exact_window "Обозначения"
    xprop -id "$legend" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN &&
        e2e_fail "the legend is still minimised"
    xprop -id "$legend" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        e2e_fail "the legend is not on top"

    open_about_box
    e2e_wait 5 "the about box" exact_window "О программе"
    about=$(exact_window "О программе")
    xdotool windowactivate --sync "$(exact_window "Lumora clock")" 2>/dev/null || true
    local g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    xdotool mousemove $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    e2e_wait 5 "the about box to come to the front" is_active "$about"
}

# The clock in the user's language. Window titles are read through their properties; the popup
# menu, the options window and the folder picker are read off the screen by OCR.

# expect_read WHAT TEXT PHRASE...: each phrase stands in the read TEXT (blanks aside, as OCR
# joins and splits words).
expect_read() {
    local what=$1 flat phrase
    flat=$(tr -d ' \n' <<<"$2")
    shift 2
    for phrase in "$@"; do
        [[ $flat == *"${phrase// /}"* ]] || e2e_fail "$what: '$phrase' not read in: $(tr '\n' '|' <<<"$flat")"
    done
}
expect_not_read() {
    local what=$1 flat phrase
    flat=$(tr -d ' \n' <<<"$2")
    shift 2
    for phrase in "$@"; do
        [[ $flat != *"${phrase// /}"* ]] || e2e_fail "$what: '$phrase' read in: $(tr '\n' '|' <<<"$flat")"
    done
}
# window_region WIN: WxH+X+Y of a window on the screen.
window_region() {
    local g
    read -r -a g <<<"$(e2e_geometry "$1")"
    echo "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
}

# read_language OCR-LANGUAGE: starts the clock under E2E_APP_ENV and reads its texts into
# MENU_TEXT, OPTIONS_TEXT (the Skins page and the Settings page), PICKER_TEXT, and the titles
# LEGEND_TITLE, ABOUT_TITLE, PICKER_TITLE. SETTINGS_CAPTION names the side entry to click.
read_language() {
    local ocr=$1 g before line region picker
    setup_clock
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    before=$(e2e_menu_shown_count)
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click 3
    e2e_wait 5 "the popup menu to open" e2e_more_lines_than '^lumora-trace: menu-shown' "$before"
    line=$(e2e_trace_line '^lumora-trace: menu-shown ')
    region=$(awk '{print $5 "x" $6 "+" $3 "+" $4}' <<<"$line")
    e2e_wait_still 5 "$region"
    MENU_TEXT=$(e2e_ocr "$ocr" "$region")
    xdotool key Escape

    e2e_open_options
    local options
    options=$(e2e_options_window)
    e2e_wait_still 5 "$(window_region "$options")"
    OPTIONS_TEXT=$(e2e_ocr "$ocr" "$(window_region "$options")")
    click_side "$SETTINGS_CAPTION"
    e2e_wait_still 5 "$(window_region "$options")"
    OPTIONS_TEXT+=$'\n'$(e2e_ocr "$ocr" "$(window_region "$options")")

    click_control BitBtn1
    e2e_wait 5 "the folder picker" shown_window "$PICKER_TITLE"
    picker=$(shown_window "$PICKER_TITLE")
    PICKER_TITLE=$(wm_name "$picker")
    e2e_wait_still 5 "$(window_region "$picker")"
    PICKER_TEXT=$(e2e_ocr "$ocr" "$(window_region "$picker")")
    xdotool key Escape
    e2e_wait 5 "the folder picker to close" e2e_not_shown "$PICKER_TITLE"

    click_side Skins
    click_control LegOffButton
    e2e_wait 5 "the legend" exact_window "$LEGEND_TITLE"
    open_about_box
    e2e_wait 5 "the about box" exact_window "$ABOUT_TITLE"
    xdotool key Escape
}

test_english_texts() {
    E2E_APP_ENV=(LANG=en_US.UTF-8)
    SETTINGS_CAPTION=Settings LEGEND_TITLE=Legend ABOUT_TITLE=About
    PICKER_TITLE="Select the folder with Lumora skins"
    read_language eng
    expect_read "the menu" "$MENU_TEXT" Options... "Tray icon" "Show date" Exit
    expect_read "the options window" "$OPTIONS_TEXT" "Choose a skin from the list:" Legend \
        "Download skins" Cancel Apply Appearance Settings "Start at login" "Tray icon" \
        "time format" "Folder with Lumora skins:"
    expect_eq "$PICKER_TITLE" "Select the folder with Lumora skins" "the folder picker's title"
    expect_read "the folder picker" "$PICKER_TEXT" "Look in:" Name Size
}

test_russian_texts() {
    # LANGUAGE names a language the program lacks before Russian.
    E2E_APP_ENV=(LANGUAGE=de:ru LANG=de_DE.UTF-8)
    SETTINGS_CAPTION="Настройка" LEGEND_TITLE="Обозначения" ABOUT_TITLE="О программе"
    PICKER_TITLE="Укажите каталог с Lumora skins :"
    read_language rus+eng
    expect_read "the menu" "$MENU_TEXT" "Параметры..." "Значок на панели задач" \
        "Отображать дату" "Выход"
    expect_read "the options window" "$OPTIONS_TEXT" "Выберите skin из списка" "Легенда" \
        "Загрузить Skins" "Отменить" "Применить" "Внешний вид" "Настройка" \
        "Запуск при входе в систему" "Значок в панели задач" "формат времени"
    expect_not_read "the options window" "$OPTIONS_TEXT" Windows Cancel Apply
    expect_eq "$PICKER_TITLE" "Укажите каталог с Lumora skins :" "the folder picker's title"
    # The toolkit's own texts speak the same language.
    expect_read "the folder picker" "$PICKER_TEXT" "Перейти к:" "Имя" "Размер"
    expect_not_read "the folder picker" "$PICKER_TEXT" "Look in" Size
}

case=${1:-}
declare -F "test_$case" >/dev/null || { echo "unknown test: $case" >&2; exit 2; }
"test_$case"
