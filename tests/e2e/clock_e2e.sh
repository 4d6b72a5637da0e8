#!/usr/bin/env bash
# End-to-end tests of the running clock in a private X server: real program, real input
# (xdotool), pixels and window properties read back. Usage: clock_e2e.sh TEST-NAME
# (see the functions named test_*). Exit status 0 passes, 77 skips, anything else fails.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# A fixed moment, faked for the clock by libfaketime; the clock keeps running from it.
MOMENT="2026-12-07 10:30:00"
LONG_DATE="понедельник, 7 декабря 2026 года"
# The weekday in the hint comes from the user's language.
E2E_APP_ENV=(LANG=ru_RU.UTF-8 LC_ALL= LC_TIME=)

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

# The clock window's geometry as four words: X Y W H.
window_geometry() { e2e_geometry "$E2E_WIN"; }

# drag X0 Y0 X1 Y1: the real mouse drags from (X0, Y0) to (X1, Y1) with the left button.
drag() {
    e2e_pointer_to "$1" "$2"
    xdotool mousedown 1 \
        mousemove --sync $((($1 + $3) / 2)) $((($2 + $4) / 2)) mousemove --sync "$3" "$4" mouseup 1
}

# open_menu X Y: right click at (X, Y) and wait until the popup menu reports its items.
open_menu() {
    local before
    before=$(e2e_menu_shown_count)
    e2e_pointer_to "$1" "$2"
    xdotool click 3
    e2e_wait 5 "the popup menu to open" menu_opened_after "$before"
}
menu_opened_after() { (($(e2e_menu_shown_count) > $1)); }

# click_menu_item NAME: clicks an item of the open popup menu.
click_menu_item() {
    local at
    at=$(e2e_menu_item "$1") || e2e_fail "no geometry for menu item $1"
    # shellcheck disable=SC2086
    e2e_pointer_to $at
    xdotool click 1
}

# render_reference FILE: the renderer's picture of the built-in digits at MOMENT.
render_reference() {
    { [ -n "${LUMORA_RENDER:-}" ] && [ -x "$LUMORA_RENDER" ]; } || e2e_skip "LUMORA_RENDER is not set"
    "$LUMORA_RENDER" --at "$MOMENT" --out "$1" >"$E2E_DIR/render.log" 2>&1 ||
        e2e_fail "the renderer failed: $(cat "$E2E_DIR/render.log")"
}

test_first_start() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    local g
    read -r -a g <<<"$(window_geometry)"
    expect_eq "$((g[0] + g[2]))" "$((E2E_SCREEN_W - 10))" "right edge"
    expect_eq "$((g[1] + g[3]))" "$((E2E_SCREEN_H - 24))" "bottom edge"
    e2e_wait 5 "the tray icon to embed in trayer" e2e_tray_icon_window
    # What a first start writes at once: the re-read options and the autostart entry.
    local name value
    for name in ShowDate:0 PosDate:1 LeftGap:3 RightGap:3 TopGap:3 BottomGap:3 SelectSkinMethod:1; do
        value=$(e2e_reg_value Options "${name%%:*}")
        expect_eq "$value" "${name#*:}" "stored Options\\${name%%:*}"
    done
    expect_eq "$(e2e_reg_value Options CurrentSkin)" "" "stored CurrentSkin"
    ls "$XDG_CONFIG_HOME"/autostart/*.desktop >/dev/null 2>&1 || e2e_fail "no autostart entry was written"
    # The date is hidden: the window holds the time only, exactly the renderer's picture.
    render_reference "$E2E_DIR/reference.png"
    local rw rh
    read -r rw rh < <(identify -format '%w %h\n' "$E2E_DIR/reference.png")
    expect_eq "${g[2]}x${g[3]}" "$((rw + 2))x$((rh + 2))" "window size around the clock"
    # SIGTERM ends it the way its exit item does, writing the position and the order text.
    e2e_stop_app
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status after SIGTERM"
    expect_eq "$(e2e_reg_value Common Left)" "${g[0]}" "stored Left"
    expect_eq "$(e2e_reg_value Common Top)" "${g[1]}" "stored Top"
    expect_eq "$(e2e_reg_value Common SkinsOrder)" "AJ53LF9S" "stored SkinsOrder"
    [ -n "$(e2e_reg_value TMainForm NormPos)" ] || e2e_fail "no window placement was stored"
}

test_pixels_match_renderer() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    render_reference "$E2E_DIR/reference.png"
    local g rw rh
    read -r -a g <<<"$(window_geometry)"
    read -r rw rh < <(identify -format '%w %h\n' "$E2E_DIR/reference.png")
    expect_eq "${g[2]}x${g[3]}" "$((rw + 2))x$((rh + 2))" "window size"
    # The first frame reaches the screen shortly after mapping.
    e2e_wait 5 "the clock's pixels to equal the renderer's" clock_matches_reference "${g[@]}"
    # The raised frame: highlight on the top and left edges, shadow on the bottom and right.
    expect_eq "$(e2e_pixel "${g[0]}" $((g[1] + g[3] / 2)))" "#FFFFFF" "left edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] / 2)) "${g[1]}")" "#FFFFFF" "top edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] - 1)) $((g[1] + g[3] / 2)))" "#808080" "right edge"
    expect_eq "$(e2e_pixel $((g[0] + g[2] / 2)) $((g[1] + g[3] - 1)))" "#808080" "bottom edge"
}

clock_matches_reference() {
    e2e_shot "$E2E_DIR/inside.png" "$(($3 - 2))x$(($4 - 2))+$(($1 + 1))+$(($2 + 1))"
    [ "$(e2e_diff_pixels "$E2E_DIR/inside.png" "$E2E_DIR/reference.png")" = 0 ]
}

test_drag_and_anchor() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    local g h
    read -r -a g <<<"$(window_geometry)"
    # Drag from the clock's centre by (-400, -300).
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    drag "$cx" "$cy" $((cx - 400)) $((cy - 300))
    e2e_wait 5 "the window to follow the drag" e2e_geometry_is "$E2E_WIN" $((g[0] - 400)) $((g[1] - 300)) "${g[2]}" "${g[3]}"
    # Drop it with its bottom-right corner 20 px left of and 15 px above the screen's.
    read -r -a g <<<"$(window_geometry)"
    cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    local tx=$((E2E_SCREEN_W - 20 - g[2])) ty=$((E2E_SCREEN_H - 15 - g[3]))
    drag "$cx" "$cy" $((cx + tx - g[0])) $((cy + ty - g[1]))
    e2e_wait 5 "the window at the drop point" e2e_geometry_is "$E2E_WIN" "$tx" "$ty" "${g[2]}" "${g[3]}"
    # Show the date from the popup menu: the window grows, its bottom-right corner stays put.
    read -r -a g <<<"$(window_geometry)"
    open_menu $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    click_menu_item mnShowDate
    e2e_wait 5 "the window to grow" window_grew "${g[2]}" "${g[3]}"
    read -r -a h <<<"$(window_geometry)"
    expect_eq "$((h[0] + h[2])),$((h[1] + h[3]))" "$((g[0] + g[2])),$((g[1] + g[3]))" "bottom-right corner"
    expect_eq "$(e2e_reg_value Options ShowDate)" "1" "stored ShowDate"
}

window_grew() {
    local g
    read -r -a g <<<"$(window_geometry)"
    ((g[2] * g[3] > $1 * $2))
}

test_menu_exit_restore() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    local g h
    read -r -a g <<<"$(window_geometry)"
    local cx=$((g[0] + g[2] / 2)) cy=$((g[1] + g[3] / 2))
    # The right button opens the menu and starts no drag.
    e2e_pointer_to "$cx" "$cy"
    xdotool mousedown 3 mousemove --sync $((cx - 100)) $((cy - 100))
    xdotool mouseup 3
    e2e_wait 5 "the popup menu to open" menu_opened_after 0
    expect_eq "$(window_geometry)" "${g[*]}" "window after a right-button drag"
    xdotool key Escape
    # Move it, then leave through "&Выход".
    drag "$cx" "$cy" $((cx - 300)) $((cy - 200))
    e2e_wait 5 "the window to move" e2e_geometry_is "$E2E_WIN" $((g[0] - 300)) $((g[1] - 200)) - -
    read -r -a g <<<"$(window_geometry)"
    open_menu $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    click_menu_item Close1
    e2e_wait_exit 10
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status"
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" "${g[0]},${g[1]}" "stored position"
    # The next start comes back to the same place.
    e2e_start_app "@$MOMENT"
    read -r -a h <<<"$(window_geometry)"
    expect_eq "${h[0]},${h[1]}" "${g[0]},${g[1]}" "restored position"
    e2e_stop_app
    # A stored position off the screen is pulled back onto it.
    e2e_write_reg Common Left 5000 Common Top -300
    e2e_start_app "@$MOMENT"
    read -r -a h <<<"$(window_geometry)"
    expect_eq "${h[0]},${h[1]}" "$((E2E_SCREEN_W - h[2])),0" "pulled-back position"
    # Alt+F4 on the focused clock ends it too, and the pulled-back place is what it stores.
    xdotool windowactivate --sync "$E2E_WIN" key --clearmodifiers alt+F4
    e2e_wait_exit 10
    expect_eq "$E2E_EXIT_STATUS" 0 "exit status after Alt+F4"
    expect_eq "$(e2e_reg_value Common Left),$(e2e_reg_value Common Top)" "${h[0]},0" "stored position"
}

test_tray_icon() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    e2e_wait 5 "the tray icon to embed in trayer" e2e_tray_icon_window
    local icon
    icon=$(e2e_tray_icon_window)
    local ix iy iw ih
    read -r ix iy iw ih <<<"$(e2e_geometry "$icon")"
    ((iw > 0 && ih > 0)) || e2e_fail "the tray icon has no size"
    local tx=$((ix + iw / 2)) ty=$((iy + ih / 2))
    # The tooltip: the long date, shown when the pointer rests on the icon.
    expect_eq "$(e2e_trace_line '^lumora-trace: hint ' | cut -d' ' -f3-)" "$LONG_DATE" "hint text"
    e2e_pointer_to 600 600
    e2e_pointer_to "$tx" "$ty"
    e2e_wait 5 "a tooltip window over the tray icon" tooltip_shown
    # A double click runs the menu's default item, "&Параметры...".
    xdotool mousemove "$tx" "$ty" click --repeat 2 --delay 80 1
    e2e_wait 5 "the default item to run" grep -q '^lumora-trace: options-requested' "$E2E_DIR/app.log"
}

tooltip_shown() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_APP" --name '' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && return 0
    done
    return 1
}

# The tray icon through a panel that shows icons over D-Bus (StatusNotifierItem): registration,
# what the item publishes, its exported menu, the panel's clicks, and switching it off and on.
test_tray_status_notifier() {
    e2e_setup
    e2e_start_sni_host
    e2e_start_app "@$MOMENT"
    e2e_wait 5 "the tray icon to register with the watcher" sni_item
    local service path
    read -r service path <<<"$(sni_item)"
    ! tray_icon_window >/dev/null || e2e_fail "the icon was embedded in the XEmbed tray as well"
    sni_check_item "$service" "$path"

    # The exported menu: the four items with their texts and check marks, the default item
    # first.
    local items
    items=$(e2e_sni menu "$service" "$path") || e2e_fail "the item exports no menu"
    local labels checks
    labels=$(cut -f2 <<<"$items" | paste -sd '|')
    checks=$(cut -f3,4 <<<"$items" | tr '\t' ':' | paste -sd ' ')
    expect_eq "$labels" "_Параметры...|_Значок на панели задач|_Отображать дату|_Выход" "menu labels"
    expect_eq "$checks" ":-1 checkmark:1 checkmark:0 :-1" "menu check marks"
    local trayItem
    trayItem=$(sed -n 2p <<<"$items" | cut -f1)

    # ContextMenu (right click) and Activate (left click) answer at once and open the menu at
    # the pointer; SecondaryActivate (middle click) opens nothing.
    local method x=300 y=320
    for method in ContextMenu Activate; do
        sni_click_opens_menu "$service" "$path" "$method" "$x" "$y"
        x=$((x + 150))
    done
    local shown
    shown=$(e2e_menu_shown_count)
    local ms
    ms=$(e2e_sni call "$service" "$path" SecondaryActivate 10 10) ||
        e2e_fail "SecondaryActivate failed"
    ((ms < 100)) || e2e_fail "SecondaryActivate took $ms ms"
    # The click is handled on the next pass of the clock's event loop and a menu would trace
    # itself right after, so a look of a second is plenty.
    ! e2e_poll 1 menu_opened_after "$shown" || e2e_fail "SecondaryActivate opened the menu"

    # A real panel: its left click asks the clock for its menu (Activate); its right click
    # draws the exported menu itself, and choosing "Отображать дату" there shows the date.
    local ix iy
    e2e_wait 5 "the panel to show the icon" sni_panel_icon_centre
    read -r ix iy <<<"$(sni_panel_icon_centre)"
    shown=$(e2e_menu_shown_count)
    local hidden
    hidden=$(e2e_menu_hidden_count)
    xdotool mousemove --sync "$ix" "$iy" click 1
    e2e_wait 5 "the clock's menu to open on a left click in the panel" menu_opened_after "$shown"
    xdotool key Escape
    e2e_wait 5 "the menu to close" menu_closed_after "$hidden"
    xdotool mousemove --sync "$ix" "$iy" click 3
    e2e_wait 5 "the panel to draw the exported menu" sni_panel_window _NET_WM_WINDOW_TYPE_POPUP_MENU
    e2e_wait 10 "the date to be chosen in the panel's menu and stored" show_date_from_panel_menu

    # Switching the icon off in the exported menu removes the item and stores the choice.
    e2e_sni click "$service" "$path" "$trayItem" || e2e_fail "the menu item did not take the click"
    e2e_wait 5 "the item to leave the watcher" no_sni_item
    expect_eq "$(e2e_reg_value Options ShowTrayIcon)" "0" "stored ShowTrayIcon"
    # Back on from the clock's own menu: the item comes back with the same title and tooltip.
    local g
    read -r -a g <<<"$(window_geometry)"
    open_menu $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
    click_menu_item mnShowtrayicon
    e2e_wait 5 "the tray icon to register again" sni_item
    read -r service path <<<"$(sni_item)"
    sni_check_item "$service" "$path"
    items=$(e2e_sni menu "$service" "$path") || e2e_fail "the item exports no menu after coming back"
    expect_eq "$(sed -n 2p <<<"$items" | cut -f3,4 | tr '\t' ':')" "checkmark:1" "icon item's check mark"

    # The default item is one click away in the menu and does what it does from the clock.
    local optionsItem
    optionsItem=$(sed -n 1p <<<"$items" | cut -f1)
    e2e_sni click "$service" "$path" "$optionsItem" || e2e_fail "the options item did not take the click"
    e2e_wait 5 "the options window to be requested" grep -q '^lumora-trace: options-requested' "$E2E_DIR/app.log"

    # The tooltip follows the hint when the date changes: started a few seconds before
    # midnight, the item's tooltip turns from Monday's long date to Tuesday's.
    e2e_stop_app
    e2e_start_app "@2026-12-07 23:59:50"
    e2e_wait 5 "the tray icon to register with the watcher" sni_item
    read -r service path <<<"$(sni_item)"
    e2e_wait 5 "Monday's tooltip" sni_tooltip_is "$service" "$path" "$LONG_DATE"
    e2e_wait 20 "Tuesday's tooltip" sni_tooltip_is "$service" "$path" "вторник, 8 декабря 2026 года"
    expect_eq "$(e2e_trace_line '^lumora-trace: hint ' | cut -d' ' -f3-)" "вторник, 8 декабря 2026 года" "hint text"
}

# Clicks "Отображать дату" while the panel's menu is open; true once the date setting is stored.
# The panel's menu may ignore a click that comes right after it opened, so a click that leaves
# the menu open is repeated.
show_date_from_panel_menu() {
    local menu m
    if menu=$(sni_panel_window _NET_WM_WINDOW_TYPE_POPUP_MENU); then
        read -r -a m <<<"$(e2e_geometry "$menu")"
        # Four items of equal height: the third is "Отображать дату".
        xdotool mousemove --sync $((m[0] + m[2] / 2)) $((m[1] + m[3] * 5 / 8)) click 1
        e2e_poll 1 sh -c "! xwininfo -id $menu | grep -q IsViewable" || true
    fi
    stored_is Options ShowDate 1
}

stored_is() { [ "$(e2e_reg_value "$1" "$2")" = "$3" ]; }

# sni_panel_window TYPE: prints the id of the panel's visible window of that
# _NET_WM_WINDOW_TYPE (_NET_WM_WINDOW_TYPE_DOCK for the bar, ..._POPUP_MENU for a menu).
sni_panel_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^gtk-sni-tray-standalone$' 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= $1\$" &&
            xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Prints "X Y", the screen centre of the clock face the panel draws for the item: the box
# around its cream pixels in the panel's bar.
sni_panel_icon_centre() {
    local bar g
    bar=$(sni_panel_window _NET_WM_WINDOW_TYPE_DOCK) || return 1
    read -r -a g <<<"$(e2e_geometry "$bar")"
    e2e_shot "$E2E_DIR/panel.png" "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
    convert "$E2E_DIR/panel.png" -depth 8 txt:- | awk -v ox="${g[0]}" -v oy="${g[1]}" '
        /\((2[4-5][0-9]),(2[3-5][0-9]),(2[0-3][0-9])/ {
            split($1, p, /[,:]/)
            if (!n || p[1] < x0) x0 = p[1]; if (!n || p[1] > x1) x1 = p[1]
            if (!n || p[2] < y0) y0 = p[2]; if (!n || p[2] > y1) y1 = p[2]
            n++
        }
        END { if (n < 20) exit 1; print ox + int((x0 + x1) / 2), oy + int((y0 + y1) / 2) }'
}

# sni_tooltip_is SERVICE PATH TEXT: true when the item's tooltip title is TEXT.
sni_tooltip_is() {
    e2e_sni props "$1" "$2" | grep -qxF "ToolTipTitle"$'\t'"$3"
}

# Prints "SERVICE PATH" of the one item registered with the watcher.
sni_item() {
    local items
    items=$(e2e_sni items) && [ "$(wc -l <<<"$items")" = 1 ] && [ -n "$items" ] && echo "$items"
}
no_sni_item() { [ -z "$(e2e_sni items)" ]; }

# sni_check_item SERVICE PATH: the item's title, tooltip, picture and menu.
sni_check_item() {
    local props
    props=$(e2e_sni props "$1" "$2") || e2e_fail "the item's properties cannot be read"
    sni_prop() { awk -F '\t' -v n="$1" '$1 == n {print $2}' <<<"$props"; }
    expect_eq "$(sni_prop Title)" "Lumora Clock" "item title"
    expect_eq "$(sni_prop ToolTipTitle)" "$LONG_DATE" "item tooltip"
    expect_eq "$(sni_prop Status)" "Active" "item status"
    [[ "$(sni_prop IconPixmap)" =~ ^[1-9][0-9]*x[1-9][0-9]*:[1-9] ]] ||
        e2e_fail "the item has no picture: $(sni_prop IconPixmap)"
    [ "$(sni_prop Menu)" != /NO_DBUSMENU ] || e2e_fail "the item exports no menu"
}

# sni_click_opens_menu SERVICE PATH METHOD X Y: with the pointer at (X, Y), the panel's call
# returns within 100 ms and the popup menu opens at the pointer; Escape closes it again.
sni_click_opens_menu() {
    local service=$1 path=$2 method=$3 x=$4 y=$5 shown hidden ms line
    xdotool mousemove --sync "$x" "$y"
    shown=$(e2e_menu_shown_count)
    hidden=$(e2e_menu_hidden_count)
    ms=$(e2e_sni call "$service" "$path" "$method" "$x" "$y") || e2e_fail "$method failed"
    e2e_log "$method answered in $ms ms"
    ((ms < 100)) || e2e_fail "$method took $ms ms"
    e2e_wait 5 "the menu to open on $method" menu_opened_after "$shown"
    line=$(e2e_trace_line '^lumora-trace: menu-shown ')
    expect_eq "$(cut -d' ' -f3,4 <<<"$line")" "$x $y" "menu position on $method"
    xdotool key Escape
    e2e_wait 5 "the menu to close" menu_closed_after "$hidden"
}
menu_closed_after() { (($(e2e_menu_hidden_count) > $1)); }

test_window_manager_state() {
    e2e_setup
    e2e_start_app "@$MOMENT"
    e2e_wait 5 "the window manager to keep the window above and off the taskbar" wm_state_ok
    xprop -id "$E2E_WIN" _NET_WM_DESKTOP | grep -q '= 4294967295' ||
        e2e_fail "the window is not on every workspace: $(xprop -id "$E2E_WIN" _NET_WM_DESKTOP)"
    # An ordinary window activated over the clock stays beneath it.
    e2e_require xlogo
    local g
    read -r -a g <<<"$(window_geometry)"
    xlogo -geometry 300x300+$((g[0] - 100))+$((g[1] - 100)) >/dev/null 2>&1 &
    local logo=$!
    E2E_PIDS+=("$logo")
    # xlogo sets no _NET_WM_PID; it is the only one of its class on this private display.
    e2e_wait 10 "xlogo to map" xdotool search --onlyvisible --classname '^xlogo$'
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --classname '^xlogo$' | head -n1)" || true
    e2e_wait 5 "the clock to stay on top" clock_on_top
}

wm_state_ok() {
    local state
    state=$(xprop -id "$E2E_WIN" _NET_WM_STATE)
    grep -q _NET_WM_STATE_ABOVE <<<"$state" && grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" &&
        grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state"
}

clock_on_top() {
    local ids
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    [ "$(printf '%d' "$(awk '{print $NF}' <<<"$ids")")" = "$(printf '%d' "$E2E_WIN")" ]
}

name=${1:-}
declare -F "test_$name" >/dev/null || { echo "unknown test '$name'" >&2; exit 2; }
"test_$name"
echo "PASS: $name"
