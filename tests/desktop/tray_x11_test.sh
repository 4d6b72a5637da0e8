#!/usr/bin/env bash
# The tray icon in a real X server: Xvfb with an XEmbed tray host (trayer). Checks that the icon
# embeds and shows the clock face, that its tooltip is the hint's short text, that a double
# click runs the menu's default item, and that the right button opens the menu, whose "Выход"
# item then ends the program. Every process is started here and killed by its id; every wait
# has a deadline.
# Usage: tray_x11_test.sh <tray_probe executable>
set -euo pipefail
probe=$1
for tool in Xvfb trayer xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh)"; exit 77; }
done

T=$(mktemp -d); chmod 700 "$T"
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$T"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- probe output"; cat "$T/probe.log" 2>/dev/null || true
  echo "--- probe errors"; tail -20 "$T/probe.err" 2>/dev/null || true
  exit 1
}
# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND every 20 ms until it succeeds.
wait_for() {
  local seconds=$1 what=$2; shift 2
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}
probe_said() { grep -q -- "$1" "$T/probe.log"; }
# A child that has ended stays a zombie until waited for; count that as gone.
gone() { ! kill -0 "$1" 2>/dev/null || ps -o stat= -p "$1" | grep -q '^Z'; }

exec 9>"$T/dpy"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$T/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 "Xvfb" test -s "$T/dpy"
exec 9>&-
export DISPLAY=:$(head -1 "$T/dpy")
wait_for 10 "the X server" xwininfo -root

trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
       --transparent false >"$T/tray.log" 2>&1 &
pids+=($!)
wait_for 10 "the tray host" xdotool search --onlyvisible --classname '^panel$'

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$T" DBUS_SESSION_BUS_ADDRESS=disabled:
"$probe" >"$T/probe.log" 2>"$T/probe.err" &
probe_pid=$!
pids+=("$probe_pid")
panel=$(xdotool search --onlyvisible --classname '^panel$' | head -1)
# The icon is embedded once its window lies inside trayer's panel (before that, Qt reports the
# unembedded window at 0,0).
embedded() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  read -r x y w h < <(sed -n 's/^geometry //p' "$T/probe.log" | tail -1)
  [ -n "${h:-}" ] && ((w > 0 && x >= X && y >= Y && x + w <= X + WIDTH && y + h <= Y + HEIGHT))
}
wait_for 10 "the icon to embed in the tray" embedded
cx=$((x + w / 2)); cy=$((y + h / 2))
echo "icon at $x,$y ${w}x$h"
sleep 0.3 # let the embedded icon paint

# The clock face is on screen: its cream face and its blue rim inside the icon's rectangle.
import -window root "$T/shot.png"
pixels=$(convert "$T/shot.png" -crop "${w}x${h}+${x}+${y}" -depth 8 txt:-)
cream=$(grep -cE '\((2[4-5][0-9]),(2[3-5][0-9]),(2[0-3][0-9])' <<<"$pixels" || true)
rim=$(grep -cE '\(([0-4][0-9]),([4-6][0-9]),(1[0-2][0-9])' <<<"$pixels" || true)
echo "face pixels: $cream cream, $rim rim"
((cream >= 20 && rim >= 10)) || fail "the clock face is not on screen"

# Tooltip: move away, then onto the icon, and wait for the tip.
xdotool mousemove 600 600
sleep 0.2
xdotool mousemove "$cx" "$cy"
wait_for 10 "the tooltip" probe_said '^tooltip '
tip=$(sed -n 's/^tooltip //p' "$T/probe.log" | tail -1)
[ "$tip" = "понедельник, 7 декабря 2026 года" ] || fail "tooltip is '$tip'"

# A double click runs the default item; its left-button-up notices still reach the click handler.
xdotool click --repeat 2 --delay 80 1
wait_for 10 "the default item" probe_said '^default-item$'
probe_said '^click left ' || fail "no left click reported"
! probe_said '^dblclick$' || fail "the double click reached the handler although a default item ran"

# The right button opens the menu at the pointer; choosing "Выход" ends the probe.
xdotool click 3
wait_for 10 "the menu" probe_said '^menu '
read -r mx my mw mh _ ex ey ew eh < <(sed -n 's/^menu //p' "$T/probe.log" | tail -1)
echo "menu at $mx,$my ${mw}x$mh, exit item at $ex,$ey"
((mw > 0 && mh > 0)) || fail "the menu has no size"
! probe_said '^click right' || fail "the right button reached the click handler although the menu opened"
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
sleep 0.2
xdotool click 1
wait_for 10 "the exit item" probe_said '^exit$'
wait_for 10 "the probe to end" gone "$probe_pid"
echo "PASS"
