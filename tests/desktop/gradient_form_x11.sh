#!/usr/bin/env bash
# The gradient caption window in a private X server (the e2e harness's session): the caption shows its
# gradient, dragging the caption with real input moves the window, and a click on the close
# button closes it. Usage: gradient_form_x11.sh PATH-TO-gradient_form_demo
# Exit 77 (skipped) when a tool of the e2e harness (tests/e2e/lib.sh) is missing.
demo=$1
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
e2e_setup_session

"$demo" --pos=100,200 >"$E2E_DIR/app-out.log" 2>"$E2E_DIR/app.log" &
app=$!
E2E_PIDS+=("$app")
e2e_wait 10 "ready line" grep -q '^ready' "$E2E_DIR/app-out.log"
find_window() {
    win=$(xdotool search --all --onlyvisible --pid "$app" --name '^Gradient Form Under Test$' | head -1)
    [ -n "$win" ]
}
e2e_wait 10 "the window to show" find_window

ready=$(grep '^ready' "$E2E_DIR/app-out.log")
read -r cx cy cw _ <<<"$(sed -E 's/.*caption=([0-9]+),([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' <<<"$ready")"
read -r bx by <<<"$(sed -E 's/.*close=([0-9]+),([0-9]+).*/\1 \2/' <<<"$ready")"
active=$(sed -E 's/.* active=(#[0-9a-f]{6}).*/\1/' <<<"$ready")
inactive=$(sed -E 's/.*inactive=(#[0-9a-f]{6}).*/\1/' <<<"$ready")

pixel() { e2e_pixel "$1" "$2" | tr 'A-F' 'a-f'; }
# Caption: stop colour near the right end (left of the close button), near black at the left.
caption_end_drawn() {
    stop=$(pixel $((cx + cw * 3 / 4)) $((cy + 3)))
    [ "$stop" = "$active" ] || [ "$stop" = "$inactive" ]
}
e2e_poll 5 caption_end_drawn || e2e_fail "caption end is $stop, not $active or $inactive"
left=$(pixel $((cx + 1)) $((cy + 1)))
[ "$left" != "$stop" ] || e2e_fail "caption has no gradient (left end $left)"

geometry() { xdotool getwindowgeometry "$win" | sed -nE 's/.*Position: ([0-9]+),([0-9]+).*/\1,\2/p'; }
window_at() { [ "$(geometry)" = "$1" ]; }
[ "$(geometry)" = "100,200" ] || e2e_fail "window at $(geometry), not 100,200"

# Drag the caption by (60, 35).
gx=$((cx + 150)) gy=$((cy + 8))
xdotool mousemove --sync "$gx" "$gy" mousedown 1 mousemove --sync $((gx + 20)) $((gy + 10)) \
    mousemove --sync $((gx + 60)) $((gy + 35)) mouseup 1
e2e_wait 5 "window moved to 160,235" window_at 160,235

# Click the close button where it now is.
xdotool mousemove --sync $((bx + 60)) $((by + 35)) click 1
e2e_wait 5 "closed line" grep -q '^closed' "$E2E_DIR/app-out.log"
e2e_wait 5 "program exit" e2e_not_running "$app"
echo "PASS"
