#!/usr/bin/env bash
# The tray icon in a real X server: the e2e harness's session, whose tray host is trayer
# (XEmbed). Checks that the icon embeds and shows the clock face, that its tooltip is the hint's
# short text, that a double click runs the menu's default item, and that the right button opens
# the menu, whose "Выход" item then ends the program. Every wait has a deadline; the harness ends
# what it started.
# Usage: tray_x11_test.sh <tray_probe executable>
probe=$1
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
e2e_setup_session

probe_said() { grep -q -- "$1" "$E2E_DIR/probe.log"; }

"$probe" >"$E2E_DIR/probe.log" 2>"$E2E_DIR/probe-errors.log" &
probe_pid=$!
E2E_PIDS+=("$probe_pid")
panel=$(e2e_tray_panel)
# The icon is embedded once its window lies inside trayer's panel (before that, Qt reports the
# unembedded window at 0,0).
embedded() {
  # shellcheck disable=SC2034 # all that --shell prints; the screen and window go unused
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  read -r x y w h < <(sed -n 's/^geometry //p' "$E2E_DIR/probe.log" | tail -1)
  [ -n "${h:-}" ] && ((w > 0 && x >= X && y >= Y && x + w <= X + WIDTH && y + h <= Y + HEIGHT))
}
e2e_wait 10 "the icon to embed in the tray" embedded
cx=$((x + w / 2)); cy=$((y + h / 2))
echo "icon at $x,$y ${w}x$h"

# The clock face is on screen: its cream face and its blue rim inside the icon's rectangle.
face_shown() {
  local pixels
  pixels=$(import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:-)
  cream=$(grep -cE '\((2[4-5][0-9]),(2[3-5][0-9]),(2[0-3][0-9])' <<<"$pixels" || true)
  rim=$(grep -cE '\(([0-4][0-9]),([4-6][0-9]),(1[0-2][0-9])' <<<"$pixels" || true)
  ((cream >= 20 && rim >= 10))
}
e2e_poll 5 face_shown || e2e_fail "the clock face is not on screen ($cream cream, $rim rim pixels)"
echo "face pixels: $cream cream, $rim rim"

# Tooltip: move away, then onto the icon, and wait for the tip.
e2e_pointer_to 600 600
e2e_pointer_to "$cx" "$cy"
e2e_wait 10 "the tooltip" probe_said '^tooltip '
tip=$(sed -n 's/^tooltip //p' "$E2E_DIR/probe.log" | tail -1)
[ "$tip" = "понедельник, 7 декабря 2026 года" ] || e2e_fail "tooltip is '$tip'"

# A double click runs the default item; its left-button-up notices still reach the click handler.
xdotool click --repeat 2 --delay 80 1
e2e_wait 10 "the default item" probe_said '^default-item$'
probe_said '^click left ' || e2e_fail "no left click reported"
! probe_said '^dblclick$' || e2e_fail "the double click reached the handler although a default item ran"

# The right button opens the menu at the pointer; choosing "Выход" ends the probe.
xdotool click 3
e2e_wait 10 "the menu" probe_said '^menu '
read -r mx my mw mh _ ex ey ew eh < <(sed -n 's/^menu //p' "$E2E_DIR/probe.log" | tail -1)
echo "menu at $mx,$my ${mw}x$mh, exit item at $ex,$ey"
((mw > 0 && mh > 0)) || e2e_fail "the menu has no size"
! probe_said '^click right' || e2e_fail "the right button reached the click handler although the menu opened"
e2e_pointer_to $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
e2e_wait 10 "the exit item" probe_said '^exit$'
e2e_wait 10 "the probe to end" e2e_not_running "$probe_pid"
echo "PASS"
