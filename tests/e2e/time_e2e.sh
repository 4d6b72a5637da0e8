#!/usr/bin/env bash
# End-to-end tests of how the running clock keeps time in a private X server: the real program
# with TZ naming a zone file in the test's folder, which the test replaces; the clock's trace
# and pixels are read back. Usage: time_e2e.sh TEST-NAME (see the functions named test_*).
# Exit status 0 passes, 77 skips, anything else fails.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

ZONES=/usr/share/zoneinfo/Etc

# The time the clock showed at its last tick ("HH:MM"), from its trace.
last_tick() { e2e_trace_line '^lumora-trace: tick ' | awk '{print $3}'; }
# The time in the zone file FILE now, as a separate process reads it.
time_in() { TZ=":$1" date +%H:%M; }
ticked_twice() { (($(grep -c '^lumora-trace: tick ' "$E2E_DIR/app.log") >= 2)); }
# shows_time_of FILE: the last tick shows FILE's zone time (either side of a minute boundary).
shows_time_of() {
    local shown
    shown=$(last_tick)
    [ -n "$shown" ] && { [ "$shown" = "$(time_in "$1")" ] || [ "$shown" = "$(TZ=":$1" date -d '-1 min' +%H:%M)" ]; }
}

# A zone file renamed over the one TZ names (as a zone tool does it) shows within a second:
# the clock sleeps to the next minute boundary, so only the zone's watch can wake it that soon.
test_zone_change_shows_within_a_second() {
    if [ ! -r "$ZONES/GMT-3" ] || [ ! -r "$ZONES/GMT+2" ]; then
        e2e_skip "zone data absent; install tzdata"
    fi
    e2e_setup 1280x1024
    local zone="$E2E_DIR/tz/zone"
    mkdir -p "$E2E_DIR/tz"
    cp "$ZONES/GMT-3" "$zone"
    E2E_APP_ENV=(TZ=":$zone")
    e2e_start_app "" # the real time, in the zone TZ names
    # The tick at start and the one about a second later, both in UTC+3.
    e2e_wait 10 "the tick a second after start" ticked_twice
    e2e_wait 5 "the clock to show UTC+3" shows_time_of "$zone"
    local shot_before="$E2E_DIR/before.png" shot_after="$E2E_DIR/after.png" g
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    e2e_shot "$shot_before" "${g[2]}x${g[3]}+${g[0]}+${g[1]}"

    # Five hours back: the hour digits change whatever the minute.
    cp "$ZONES/GMT+2" "$E2E_DIR/tz/zone.new"
    mv "$E2E_DIR/tz/zone.new" "$zone"
    e2e_wait 1 "the clock to show UTC-2 within a second" shows_time_of "$zone"
    e2e_shot "$shot_after" "${g[2]}x${g[3]}+${g[0]}+${g[1]}"
    (($(e2e_diff_pixels "$shot_before" "$shot_after") > 0)) ||
        e2e_fail "the window's pixels did not change"
    e2e_stop_app
}

name=${1:-}
declare -F "test_$name" >/dev/null || { echo "unknown test '$name'" >&2; exit 2; }
"test_$name"
echo "PASS: $name"
