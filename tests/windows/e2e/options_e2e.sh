#!/usr/bin/env bash
# The Windows options window under Wine: a double click on the clock opens it; every page
# shows and every text fits; a skin chosen in the list shows on the clock at once; OK stores
# CurrentSkin and Cancel puts the stored skin back; a skin copied into SKINS while the window
# is open joins the list within two seconds; the legend opens and closes. Run in English and in
# Russian (argument en or ru).
set -euo pipefail
# shellcheck source=wine_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"

KEY='HKCU\Software\Quillbeck\Options'
# The language of the run (en or ru): Wine gives the program the user interface language of the
# locale, and the side list's captions are those of the language.
LANG_OF_RUN=${1:-en}
case "$LANG_OF_RUN" in
en)
    export LC_ALL=en_US.UTF-8
    SIDE_ITEMS=("Appearance:Adv" "Settings:Appear" "Skins:Skins")
    ;;
ru)
    export LC_ALL=ru_RU.UTF-8
    SIDE_ITEMS=("Внешний вид:Adv" "Настройка:Appear" "Skins:Skins")
    ;;
*) e2e_fail "usage: $0 [en|ru]" ;;
esac
wine_setup
export LUMORA_CLOCK_TRACE=1
# Wine draws the windows' frames itself, as Windows does, instead of leaving them to the window
# manager: the options window's own caption is then on the screen.
wine_reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null

# The program with its own SKINS in a folder of the test, so that the test may add skins.
APP_DIR="$E2E_DIR/app"
mkdir -p "$APP_DIR"
cp "$LUMORA_CLOCK_EXE" "$APP_DIR/lumora-clock.exe"
cp -r "$(dirname "$LUMORA_CLOCK_EXE")/SKINS" "$APP_DIR/SKINS"
# The about box's web link.
printf 'home-page = http://example.org/lumora-home\n' >"$APP_DIR/addresses.conf"
LUMORA_CLOCK_EXE="$APP_DIR/lumora-clock.exe"

# A stand-in for the web browser, registered in this prefix as the "open" command of web
# addresses and pages: it writes what it was handed into a file. The shell hands it the
# address itself, quoted as the command's "%1" asks.
OPENED="$E2E_DIR/opened.txt"
cat >"$E2E_DIR/standin.cmd" <<'CMD'
@echo %~1> "%~dp0opened.txt"
CMD
standin="\"C:\\windows\\system32\\cmd.exe\" /c Z:${E2E_DIR//\//\\}\\standin.cmd \"%1\""
for key in 'HKCR\http\shell\open\command' 'HKCR\lumorapage\shell\open\command'; do
    wine_reg add "$key" /ve /d "$standin" /f >/dev/null
done
wine_reg add 'HKCR\.html' /ve /d lumorapage /f >/dev/null
wine_reg add 'HKCR\.htm' /ve /d lumorapage /f >/dev/null
wine_start_app

# trace_field PATTERN N: field N of the last trace line that matches PATTERN.
trace_last() { grep -a -- "$1" "$E2E_DIR/app.log" | tail -n1 | tr -d '\r'; }
# click_item KIND CAPTION: clicks the middle of the last traced list item with that caption.
click_item() {
    local line x y w h
    line=$(grep -a "^lumora-trace: $1 " "$E2E_DIR/app.log" | tr -d '\r' |
        while IFS= read -r l; do if [ "$(cut -d" " -f7- <<<"$l")" = "$2" ]; then echo "$l"; fi; done |
        tail -n1 || true)
    [ -n "$line" ] || e2e_fail "no traced $1 item '$2'"
    read -r _ _ x y w h _ <<<"$line"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
click_control() {
    local x y w h
    read -r _ _ _ x y w h <<<"$(trace_last "^lumora-trace: options-control $1 ")"
    [ -n "$h" ] || e2e_fail "no traced control $1"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
more_lines() { e2e_wait "$1" "$2" e2e_more_lines_than "$3" "$4"; }
shown_since() { e2e_more_lines_than '^lumora-trace: options-shown' "$1"; }
# A double click on the clock, once it stands still, opens the options window.
open_options() {
    local before
    before=$(e2e_count_lines '^lumora-trace: options-shown')
    wine_wait_settled
    eval "$(xdotool getwindowgeometry --shell "$WINE_WIN")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
    e2e_wait 10 "the options window after a double click" shown_since "$before"
}

# Opened by a double click; every text of the window fits its control.
open_options
expect_eq "$(trace_last '^lumora-trace: options-cut-count' | awk '{print $3}')" 0 "texts cut on the options window"
e2e_shot "$E2E_DIR/options-skins.png"

# pixel_of FILE X Y: the pixel's colour as "R G B" (decimal).
pixel_of() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 |
        sed -E 's/.*#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2}).*/\1 \2 \3/' |
        { read -r r g b && echo "$((16#$r)) $((16#$g)) $((16#$b))"; }
}
# The caption is the program's own gradient: black near its left end (right of the icon, in the
# row above the text) and the desktop's active caption colour at its right end, left of the
# close button; the system's own caption would start from its active caption colour.
read -r _ _ wx wy ww _ <<<"$(trace_last '^lumora-trace: options-window ')"
row=$((wy + 4))
read -r r g b <<<"$(pixel_of "$E2E_DIR/options-skins.png" $((wx + 30)) "$row")"
((r <= 8 && g <= 8 && b <= 8)) || e2e_fail "the caption does not start black: $r $g $b"
expect_eq "$(pixel_of "$E2E_DIR/options-skins.png" $((wx + ww - 60)) "$row")" \
    "$(wine_reg_value 'HKCU\Control Panel\Colors' ActiveTitle)" "the caption's right end"

# Every page shows from the side list, with its texts whole.
for entry in "${SIDE_ITEMS[@]}"; do
    before=$(e2e_count_lines "^lumora-trace: options-page ${entry#*:}\b")
    click_item options-side "${entry%%:*}"
    more_lines 10 "page ${entry#*:}" "^lumora-trace: options-page ${entry#*:}\b" "$before"
    expect_eq "$(trace_last '^lumora-trace: options-page-cut-count' | awk '{print $3}')" 0 \
        "texts cut on page ${entry#*:}"
done

# A skin chosen in the list shows on the clock at once.
before=$(e2e_count_lines '^lumora-trace: options-preview .*lcd-amber.bmp')
click_item options-skin "lcd-amber.bmp"
more_lines 10 "the preview of lcd-amber.bmp" '^lumora-trace: options-preview .*lcd-amber.bmp' "$before"
amber=(--skin "Z:$APP_DIR/SKINS/lcd-amber.bmp")
e2e_wait 10 "the clock to show the chosen skin" wine_clock_matches_render "${amber[@]}"

# OK stores the skin shown.
click_control OKButton
e2e_wait 10 "the window to close after OK" e2e_more_lines_than '^lumora-trace: options-closed' 0
stored_amber() { wine_reg_value "$KEY" CurrentSkin | grep -qi 'lcd-amber.bmp'; }
e2e_wait 10 "CurrentSkin to name lcd-amber.bmp" stored_amber

# Another skin previewed, then Cancel: the stored skin is back on the clock and in the registry.
open_options
before=$(e2e_count_lines '^lumora-trace: options-preview .*neon-pink.gif')
click_item options-skin "neon-pink.gif"
more_lines 10 "the preview of neon-pink.gif" '^lumora-trace: options-preview .*neon-pink.gif' "$before"
before=$(e2e_count_lines '^lumora-trace: options-closed')
click_control CancelButton
more_lines 10 "the window to close after Cancel" '^lumora-trace: options-closed' "$before"
e2e_wait 10 "the stored skin back on the clock after Cancel" wine_clock_matches_render "${amber[@]}"
stored_amber || e2e_fail "Cancel changed CurrentSkin to '$(wine_reg_value "$KEY" CurrentSkin)'"

# A skin copied into SKINS while the window is open joins the list within two seconds.
open_options
cp "$APP_DIR/SKINS/lcd-green.bmp" "$APP_DIR/SKINS/added-while-open.bmp"
listed() { grep -a -q '^lumora-trace: options-skin .* added-while-open.bmp' "$E2E_DIR/app.log"; }
e2e_wait 2 "the copied skin in the list" listed

# The legend button shows the legend; Esc hides it; the button shows it again; closing the
# options window hides it.
# The legend by its title, read from _NET_WM_NAME: Wine leaves WM_NAME empty for a title its
# locale's character set cannot hold.
legend_window() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^lumora-clock.exe$' 2>/dev/null); do
        if LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -Eq '= "(Legend|Обозначения)"$'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
legend_gone() { ! legend_window; }
click_control LegOffButton
e2e_wait 10 "the legend to show" legend_window
expect_eq "$(e2e_count_lines '^lumora-trace: legend-cut')" 0 "texts cut on the legend"
e2e_shot "$E2E_DIR/legend.png"
xdotool windowactivate --sync "$(legend_window)" key Escape 2>/dev/null || xdotool key Escape
e2e_wait 10 "Esc to hide the legend" legend_gone
click_control LegOffButton
e2e_wait 10 "the legend to show again" legend_window
before=$(e2e_count_lines '^lumora-trace: options-closed')
click_control CancelButton
more_lines 10 "the window to close" '^lumora-trace: options-closed' "$before"
e2e_wait 10 "the legend to go with the options window" legend_gone

# The about box from the Help menu: its texts fit; the thanks button shows and hides the
# thanks; a click on the web link runs the registered "open" command with the address.
# In English only: under a Russian locale that this machine does not have installed, Wine's
# own edit control faults in gdi32 on the Russian thanks text (with that text left out, the box
# opens and passes).
if [ "$LANG_OF_RUN" != en ]; then
    e2e_log "options window: all checks passed (the about box is checked in English)"
    exit 0
fi
open_options
# F10 takes the menu bar, Down opens its one menu (Help) on its first item (About), in any
# language; Return is pressed once the menu is on the screen.
before=$(wine_mapped_windows)
xdotool key --clearmodifiers F10 Down
e2e_wait 10 "the Help menu" wine_more_windows_than "$before"
xdotool key Return
e2e_wait 10 "the about box" e2e_more_lines_than '^lumora-trace: about-shown' 0
expect_eq "$(trace_last '^lumora-trace: about-cut-count' | awk '{print $3}')" 0 "texts cut on the about box"
e2e_shot "$E2E_DIR/about.png"
click_about() {
    local x y w h
    read -r _ _ _ x y w h <<<"$(trace_last "^lumora-trace: about-control $1 ")"
    [ -n "$h" ] || e2e_fail "no traced about box control $1"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
click_about Button1
e2e_wait 5 "the thanks to show" e2e_more_lines_than '^lumora-trace: about-thanks shown' 0
click_about Button1
e2e_wait 5 "the thanks to hide" e2e_more_lines_than '^lumora-trace: about-thanks hidden' 0
click_about mdURLLabel2
opened() { [ -s "$OPENED" ]; }
e2e_wait 20 "the registered open command to run" opened
expect_eq "$(tr -d '\r' <"$OPENED" | sed 's/ *$//')" 'http://example.org/lumora-home' "the address the open command received"
click_about OKButton
e2e_wait 10 "the about box to close" e2e_more_lines_than '^lumora-trace: about-closed' 0
e2e_log "options window: all checks passed"
