#!/usr/bin/env bash
# End-to-end tests of how the clock starts and ends when its surroundings are short of
# something: no display, a mistyped option, too few file descriptors, no inotify instance left,
# a display server that stops answering. Usage: startup_e2e.sh TEST-NAME (see the functions
# named test_*). Exit status 0 passes, 77 skips, anything else fails.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

# run_clock SECONDS OUT ERR [ENV=VALUE...]: runs the clock with the given environment
# changes, its output in OUT and ERR, for at most SECONDS; sets STATUS (124 when it had to be
# ended).
STATUS=""
run_clock() {
    local seconds=$1 out=$2 err=$3
    shift 3
    STATUS=0
    env "$@" timeout -k 2 "$seconds" "$LUMORA_CLOCK" "${CLOCK_ARGS[@]}" >"$out" 2>"$err" || STATUS=$?
}
CLOCK_ARGS=()

# A display that cannot be opened: one line saying so, status 1, no abort (no core dump).
test_no_display() {
    e2e_make_dir lumora-e2e
    e2e_private_home
    local free=4242
    while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
    local case display
    for case in "unset" "mistyped"; do
        if [ "$case" = unset ]; then
            run_clock 20 "$E2E_DIR/out" "$E2E_DIR/err" -u DISPLAY -u WAYLAND_DISPLAY \
                -u QT_QPA_PLATFORM
            display="neither DISPLAY nor WAYLAND_DISPLAY is set"
        else
            run_clock 20 "$E2E_DIR/out" "$E2E_DIR/err" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
                DISPLAY=":$free"
            display="could not connect to display :$free"
        fi
        expect_eq "$STATUS" 1 "exit status with DISPLAY $case"
        expect_eq "$(cat "$E2E_DIR/err")" "lumora-clock: no display could be opened ($display)" \
            "standard error with DISPLAY $case"
        [ ! -s "$E2E_DIR/out" ] || e2e_fail "standard output with DISPLAY $case: $(cat "$E2E_DIR/out")"
    done
}

# A mistyped option starts no clock: a short usage error and status 2, also with a display
# there to start on.
test_unknown_option() {
    e2e_setup
    local arg
    for arg in --bogus -bogus stray-word; do
        CLOCK_ARGS=("$arg")
        run_clock 20 "$E2E_DIR/out" "$E2E_DIR/err" LUMORA_CLOCK_TRACE=1
        expect_eq "$STATUS" 2 "exit status for $arg"
        grep -q "^Usage: lumora-clock " "$E2E_DIR/err" || e2e_fail "no usage line for $arg"
        (($(wc -l <"$E2E_DIR/err") == 2)) || e2e_fail "more than a short error for $arg: $(cat "$E2E_DIR/err")"
        grep -q "^lumora-trace:" "$E2E_DIR/err" && e2e_fail "$arg started a clock"
    done
    CLOCK_ARGS=(--version)
    run_clock 20 "$E2E_DIR/out" "$E2E_DIR/err"
    expect_eq "$STATUS" 0 "exit status for --version"
    grep -q "^lumora-clock [0-9]" "$E2E_DIR/out" || e2e_fail "--version printed no version"
}

# Too few file descriptors (ulimit -n 12): a message and status 1 at once, never a window that
# hangs unpainted.
test_few_descriptors() {
    e2e_setup
    STATUS=0
    (
        ulimit -n 12
        exec timeout -k 2 20 "$LUMORA_CLOCK" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    ) || STATUS=$?
    expect_eq "$STATUS" 1 "exit status under ulimit -n 12"
    grep -q "^lumora-clock: only [0-9]* file descriptors are free (limit 12); the clock needs" \
        "$E2E_DIR/err" || e2e_fail "no message about the descriptors: $(cat "$E2E_DIR/err")"
}

# SIGTERM ends the clock also when its display server stops answering in the middle of the
# orderly exit (the server is stopped, not gone: every call to it waits).
test_stop_signal_with_a_stuck_display() {
    e2e_setup
    e2e_start_app
    local xvfb=${E2E_PIDS[0]}
    kill -STOP "$xvfb"
    kill -TERM "$E2E_APP"
    local status=0
    e2e_poll 15 e2e_not_running "$E2E_APP" || status=stuck
    kill -CONT "$xvfb"
    [ "$status" != stuck ] || e2e_fail "the clock did not end within 15 s of SIGTERM"
    wait "$E2E_APP" 2>/dev/null || status=$?
    # Ended by the signal itself once the orderly exit could not finish.
    expect_eq "$status" 143 "exit status"
}

# The holder of inotify instances: opens instances until the kernel refuses, says how many in
# FILE, and keeps them until RELEASE exists (at most 120 s).
INOTIFY_HOLDER='
import ctypes, os, sys, time
libc = ctypes.CDLL(None, use_errno=True)
held = []
while len(held) < 100000:
    fd = libc.inotify_init1(0)
    if fd < 0:
        break
    held.append(fd)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write("%d %s\n" % (len(held), os.strerror(ctypes.get_errno())))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
deadline = time.time() + 120
while not os.path.exists(sys.argv[2]) and time.time() < deadline:
    time.sleep(0.05)
'

# No inotify instance left for the user: the clock starts, keeps the time, says once what it
# does without, and follows the zone and its skins folder once an instance is free again (here:
# at the next options window). The instances are used up by a helper process inside a user
# namespace of the test's own, whose inotify limit is set low, so that the rest of the machine
# keeps its instances.
test_no_inotify_instance() {
    e2e_require unshare python3
    unshare --user --map-root-user true 2>/dev/null || e2e_skip "user namespaces are not available"
    local zones=/usr/share/zoneinfo/Etc
    if [ ! -r "$zones/GMT-3" ] || [ ! -r "$zones/GMT+2" ]; then
        e2e_skip "zone data absent; install tzdata"
    fi
    e2e_setup
    local bin="$E2E_DIR/bin"
    mkdir -p "$bin/SKINS" "$E2E_DIR/tz"
    cp "$LUMORA_CLOCK" "$bin/lumora-clock"
    cp "$zones/GMT-3" "$E2E_DIR/tz/zone"
    printf '%s' "$INOTIFY_HOLDER" >"$E2E_DIR/holder.py"
    # Inside the namespace: the limit of this namespace only (never the machine's
    # fs.inotify.max_user_instances), the holder taking every instance left, then the clock.
    cat >"$bin/start-without-watches" <<EOF
#!/usr/bin/env bash
set -eu
[ "\$(readlink /proc/self/ns/user)" != "$(readlink /proc/self/ns/user)" ] || exit 90
echo 4 >/proc/sys/user/max_inotify_instances
# Not a child of the clock, which would leave it unreaped.
(python3 "$E2E_DIR/holder.py" "$E2E_DIR/held" "$E2E_DIR/release" &
    echo \$! >"$E2E_DIR/holder.pid")
for _ in \$(seq 500); do [ -e "$E2E_DIR/held" ] && break; sleep 0.02; done
exec "$bin/lumora-clock"
EOF
    chmod +x "$bin/start-without-watches"
    cat >"$bin/in-namespace" <<EOF
#!/usr/bin/env bash
exec unshare --user --map-root-user "$bin/start-without-watches"
EOF
    chmod +x "$bin/in-namespace"
    LUMORA_CLOCK="$bin/in-namespace"
    E2E_APP_ENV=(TZ=":$E2E_DIR/tz/zone")
    e2e_start_app
    E2E_PIDS+=("$(cat "$E2E_DIR/holder.pid")")
    grep -q "^4 " "$E2E_DIR/held" || e2e_fail "the holder did not take the instances: $(cat "$E2E_DIR/held")"

    local notice="^lumora-clock: inotify_init1: Too many open files: the clock keeps the time"
    expect_eq "$(e2e_count_lines "$notice")" 1 "notices about the missing watch"
    e2e_count_lines '^lumora-clock:' | grep -qx 1 || e2e_fail "more than one notice: $(grep '^lumora-clock:' "$E2E_DIR/app.log")"
    e2e_wait 10 "the tick a second after start" ticked_twice
    e2e_wait 5 "the clock to show UTC+3" shows_time_of "$E2E_DIR/tz/zone"

    # The instances free again: the options window takes the watches up.
    touch "$E2E_DIR/release"
    e2e_wait 10 "the holder to let the instances go" ended "$(cat "$E2E_DIR/holder.pid")"
    e2e_open_options
    cp "$zones/GMT+2" "$E2E_DIR/tz/zone.new"
    mv "$E2E_DIR/tz/zone.new" "$E2E_DIR/tz/zone"
    e2e_wait 1 "the clock to show UTC-2 within a second" shows_time_of "$E2E_DIR/tz/zone"
    local rescans
    rescans=$(e2e_count_lines '^lumora-trace: options-rescan')
    printf 'BM' >"$bin/SKINS/new.bmp"
    e2e_wait_more 5 "the skins folder's change to be followed" '^lumora-trace: options-rescan' "$rescans"
    expect_eq "$(e2e_count_lines "$notice")" 1 "notices about the missing watch"
}

# ended PID: the process is gone or a zombie (its descriptors are closed either way).
ended() { e2e_not_running "$1" || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# The time the clock showed at its last tick ("HH:MM"), from its trace, and the checks on it.
last_tick() { e2e_trace_line '^lumora-trace: tick ' | awk '{print $3}'; }
ticked_twice() { (($(e2e_count_lines '^lumora-trace: tick ') >= 2)); }
shows_time_of() {
    local shown
    shown=$(last_tick)
    [ -n "$shown" ] && { [ "$shown" = "$(TZ=":$1" date +%H:%M)" ] ||
        [ "$shown" = "$(TZ=":$1" date -d '-1 min' +%H:%M)" ]; }
}

name=${1:-}
declare -F "test_$name" >/dev/null || { echo "unknown test '$name'" >&2; exit 2; }
"test_$name"
echo "PASS: $name"
