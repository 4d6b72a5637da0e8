#!/usr/bin/env bash
# End-to-end tests of lumora-clock.exe under Wine in a private X session: the first-start
# place, the pixels against the renderer, the window's states, the drag, the menu, the date
# toggle with the anchored corner, the position kept across an exit, the tray icon and the
# Run value. Usage: clock_wine_e2e.sh TEST (one of the test_* names below, without "test_").
set -euo pipefail
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

SETTINGS='HKCU\Software\Quillbeck'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# The clock's geometry as "X Y W H".
clock_geometry() { e2e_geometry "$WINE_WIN"; }

has_net_state() { xprop -id "$WINE_WIN" _NET_WM_STATE | grep -q "$1"; }

windows_at_most() { (($(wine_mapped_windows) <= $1)); }

# open_menu: the right button on the clock; waits until the menu is up.
open_menu() {
    local g before
    read -r -a g <<<"$(clock_geometry)"
    before=$(wine_mapped_windows)
    e2e_pointer_to $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    xdotool click 3
    e2e_wait 30 "the popup menu to open" wine_more_windows_than "$before"
    MENU_BASE=$before
}

# choose_item N: picks the Nth item (1 to 4) of the open menu from the keyboard.
choose_item() {
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
    e2e_wait 30 "the popup menu to close" windows_at_most "$MENU_BASE"
}

geometry_changed_from() { [ "$(clock_geometry)" != "$1" ]; }

# wait_geometry SECONDS X Y: true when the clock reaches X,Y within SECONDS.
wait_geometry() {
    local deadline=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
    until e2e_geometry_is "$WINE_WIN" "$2" "$3" - - >/dev/null 2>&1; do
        ((${EPOCHREALTIME//[.,]/} < deadline)) || return 1
        sleep 0.02
    done
}

# drag_by DX DY: the left button held on the clock, moved in steps, released.
drag_by() {
    local g x y i
    wine_wait_settled
    read -r -a g <<<"$(clock_geometry)"
    x=$((g[0] + g[2] / 2))
    y=$((g[1] + g[3] / 2))
    e2e_pointer_to "$x" "$y"
    # A first step of one pixel, still over the clock, shows that the press has taken the mouse
    # (capture) before the pointer leaves the window. One press: a missed one is a fault.
    xdotool mousedown 1
    e2e_pointer_to $((x + 1)) $((y + 1))
    wait_geometry 5 $((g[0] + 1)) $((g[1] + 1)) || e2e_fail "the clock does not follow a held button"
    for i in 1 2 3 4 5; do
        e2e_pointer_to $((x + $1 * i / 5)) $((y + $2 * i / 5))
    done
    xdotool mouseup 1
    e2e_wait 30 "the clock to follow the drag" e2e_geometry_is "$WINE_WIN" $((g[0] + $1)) $((g[1] + $2)) - -
}

stored_is() { [ "$(wine_reg_value "$1" "$2")" = "$3" ]; }

test_first_start() {
    wine_setup
    wine_start_app
    local g
    read -r -a g <<<"$(clock_geometry)"
    expect_eq "$((g[0] + g[2]))" "$((E2E_SCREEN_W - 10))" "right edge"
    expect_eq "$((g[1] + g[3]))" "$((E2E_SCREEN_H - 24))" "bottom edge"
    e2e_wait 10 "the window to be kept above the others" has_net_state _NET_WM_STATE_ABOVE
    has_net_state _NET_WM_STATE_SKIP_TASKBAR || e2e_fail "the window has a taskbar button"
    # The built-in digits, exactly as the renderer draws them for this minute.
    e2e_wait 20 "the clock's pixels to equal the renderer's" wine_clock_matches_render
    # The raised frame: highlight on the top and left edges, shadow on the bottom and right.
    expect_eq "$(e2e_pixel "${g[0]}" $((g[1] + g[3] / 2)))" "#FFFFFF" "left edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] / 2)) "${g[1]}")" "#FFFFFF" "top edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] - 1)) $((g[1] + g[3] / 2)))" "#808080" "right edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] / 2)) $((g[1] + g[3] - 1)))" "#808080" "bottom edge"
    e2e_wait 20 "the tray icon to embed in trayer" wine_tray_icon_window
    # What a first start stores at once: the re-read options, as text values.
    local name
    for name in ShowDate:0 PosDate:1 LeftGap:3 RightGap:3 TopGap:3 BottomGap:3 SelectSkinMethod:1; do
        expect_eq "$(wine_reg_value "$SETTINGS\\Options" "${name%%:*}")" "${name#*:}" "Options\\${name%%:*}"
        expect_eq "$(wine_reg_type "$SETTINGS\\Options" "${name%%:*}")" REG_SZ "type of ${name%%:*}"
    done
    # AutoRun is on by default: the user's Run value names the program, quoted.
    local exe
    exe="\"$(wine winepath -w "$LUMORA_CLOCK_EXE" 2>/dev/null | tr -d '\r')\""
    expect_eq "$(wine_reg_value "$RUN_KEY" Quillbeck)" "$exe" "Run value"
}

test_skin_from_registry() {
    wine_setup
    local skin
    skin="$(dirname "$LUMORA_CLOCK_EXE")/SKINS/lcd-amber.bmp"
    [ -f "$skin" ] || e2e_fail "no shipped skin at $skin"
    wine_reg add "$SETTINGS\\Options" /v CurrentSkin /t REG_SZ /d "Z:${skin//\//\\}" /f >/dev/null
    wine_start_app
    e2e_wait 20 "the skin's pixels to equal the renderer's" wine_clock_matches_render --skin "Z:$skin"
}

test_drag_menu_and_date() {
    wine_setup
    wine_start_app
    local g
    drag_by -300 -200
    drag_by 300 200
    # Dropped where it started, near the bottom-right corner: that corner is anchored.
    read -r -a g <<<"$(clock_geometry)"
    expect_eq "$((g[0] + g[2]))" "$((E2E_SCREEN_W - 10))" "right edge after the drags"
    e2e_wait 10 "the drop to be stored" stored_is "$SETTINGS\\Common" Left "${g[0]}"
    open_menu
    choose_item 3
    e2e_wait 10 "the date to widen the clock" geometry_changed_from "${g[*]}"
    local d
    read -r -a d <<<"$(clock_geometry)"
    ((d[2] > g[2])) || e2e_fail "the window did not widen: ${d[2]} <= ${g[2]}"
    expect_eq "$((d[0] + d[2]))" "$((g[0] + g[2]))" "anchored right edge"
    expect_eq "$((d[1] + d[3]))" "$((g[1] + g[3]))" "anchored bottom edge"
    expect_eq "$(wine_reg_value "$SETTINGS\\Options" ShowDate)" 1 "stored ShowDate"
}

test_exit_keeps_position() {
    wine_setup
    wine_start_app
    drag_by -400 -300
    local g
    read -r -a g <<<"$(clock_geometry)"
    open_menu
    choose_item 4
    wine_wait_exit 20
    expect_eq "$(wine_reg_value "$SETTINGS\\Common" Left)" "${g[0]}" "stored Left"
    expect_eq "$(wine_reg_value "$SETTINGS\\Common" Top)" "${g[1]}" "stored Top"
    [ -n "$(wine_reg_value "$SETTINGS\\TMainForm" NormPos)" ] || e2e_fail "no placement stored"
    wine_start_app
    e2e_wait 10 "the clock to come back where it was" e2e_geometry_is "$WINE_WIN" "${g[0]}" "${g[1]}" - -
}

test_autorun_off_removes_run_value() {
    wine_setup
    wine_reg add "$RUN_KEY" /v Quillbeck /t REG_SZ /d 'C:\old.exe' /f >/dev/null
    wine_reg add "$SETTINGS\\Options" /v AutoRun /t REG_SZ /d 0 /f >/dev/null
    wine_start_app
    e2e_wait 10 "the Run value to be removed" stored_is "$RUN_KEY" Quillbeck ""
}

[ $# -eq 1 ] || e2e_fail "usage: $0 TEST"
"test_$1"
