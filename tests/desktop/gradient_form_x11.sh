#!/usr/bin/env bash
# The gradient caption window in a private X server (Xvfb + openbox): the caption shows its
# gradient, dragging the caption with real input moves the window, and a click on the close
# button closes it. Usage: gradient_form_x11.sh PATH-TO-gradient_form_demo
# Exit 77 (skipped) when Xvfb, openbox, xdotool or ImageMagick are missing.
set -euo pipefail
demo=$1
for tool in Xvfb openbox xdotool xprop convert import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing" >&2; exit 77; }
done

T=$(mktemp -d)
chmod 700 "$T"
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$T"
}
trap cleanup EXIT
trap 'fail "command failed at line $LINENO"' ERR
fail() {
    echo "FAIL: $*" >&2
    for f in "$T"/*.log; do [ -s "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done
    exit 1
}
# wait_for SECONDS WHAT COMMAND...: retries COMMAND every 20 ms until it succeeds.
wait_for() {
    local deadline=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000)) what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME//[.,]/} < deadline)) || fail "timed out waiting for: $what"
        sleep 0.02
    done
}

exec 9>"$T/dpy"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$T/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 "Xvfb display" test -s "$T/dpy"
exec 9>&-
export DISPLAY=:$(cat "$T/dpy")
openbox --sm-disable >"$T/wm.log" 2>&1 &
pids+=($!)
wait_for 10 "window manager" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$T" DBUS_SESSION_BUS_ADDRESS=disabled:
"$demo" --pos=100,200 >"$T/app.out" 2>"$T/app.log" &
app=$!
pids+=($app)
wait_for 10 "ready line" grep -q '^ready' "$T/app.out"
find_window() {
    win=$(xdotool search --all --onlyvisible --pid "$app" --name '^Gradient Form Under Test$' | head -1)
    [ -n "$win" ]
}
deadline=$((${EPOCHREALTIME//[.,]/} + 10000000))
until find_window 2>/dev/null; do
    ((${EPOCHREALTIME//[.,]/} < deadline)) || {
        xwininfo -root -tree | grep -i gradient >&2 || true
        xdotool search --name 'Gradient' >&2 || true
        fail "window not shown within 10 s"
    }
    sleep 0.02
done

ready=$(grep '^ready' "$T/app.out")
read -r cx cy cw ch <<<"$(sed -E 's/.*caption=([0-9]+),([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' <<<"$ready")"
read -r bx by <<<"$(sed -E 's/.*close=([0-9]+),([0-9]+).*/\1 \2/' <<<"$ready")"
active=$(sed -E 's/.* active=(#[0-9a-f]{6}).*/\1/' <<<"$ready")
inactive=$(sed -E 's/.*inactive=(#[0-9a-f]{6}).*/\1/' <<<"$ready")

pixel() {
    import -window root "$T/shot.png"
    convert "$T/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -oiE '#[0-9a-f]{6}' | head -1 |
        tr 'A-F' 'a-f'
}
# Caption: stop colour near the right end (left of the close button), near black at the left.
stop=$(pixel $((cx + cw * 3 / 4)) $((cy + 3)))
[ "$stop" = "$active" ] || [ "$stop" = "$inactive" ] || fail "caption end is $stop, not $active or $inactive"
left=$(pixel $((cx + 1)) $((cy + 1)))
[ "$left" != "$stop" ] || fail "caption has no gradient (left end $left)"

geometry() { xdotool getwindowgeometry "$win" | sed -nE 's/.*Position: ([0-9]+),([0-9]+).*/\1,\2/p'; }
[ "$(geometry)" = "100,200" ] || fail "window at $(geometry), not 100,200"

# Drag the caption by (60, 35).
gx=$((cx + 150)) gy=$((cy + 8))
xdotool mousemove --sync "$gx" "$gy" mousedown 1 mousemove --sync $((gx + 20)) $((gy + 10)) \
    mousemove --sync $((gx + 60)) $((gy + 35)) mouseup 1
wait_for 5 "window moved to 160,235" bash -c "[ \"\$(xdotool getwindowgeometry $win | sed -nE 's/.*Position: ([0-9]+),([0-9]+).*/\1,\2/p')\" = 160,235 ]"

# Click the close button where it now is.
xdotool mousemove --sync $((bx + 60)) $((by + 35)) click 1
wait_for 5 "closed line" grep -q '^closed' "$T/app.out"
wait_for 5 "program exit" bash -c "! kill -0 $app"
echo "PASS"
