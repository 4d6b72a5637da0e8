#!/usr/bin/env bash
# End-to-end tests of the skins that ship with the clock, in a private X server: a fresh user
# who asks for a random skin at every start gets one of them on screen, from the build tree and
# from an installed copy, and the options window lists them all.
# Usage: skins_e2e.sh TEST-NAME (see the functions named test_*). Exit status 0 passes, 77
# skips, anything else fails.
#
# Input from the environment, besides lib.sh's: LUMORA_SKINS (the shipped skins folder of the
# source tree) and, for the install test, LUMORA_BUILD_DIR (the build tree to install).
source "$(dirname "$0")/lib.sh"

# A fixed moment, faked for the clock by libfaketime, so that the renderer can draw the same.
MOMENT="2026-12-07 10:30:00"

expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }

shipped_count() { find "$LUMORA_SKINS" -mindepth 1 -maxdepth 1 | wc -l; }

need_inputs() {
    [ -d "${LUMORA_SKINS:-}" ] || e2e_fail "LUMORA_SKINS is not a folder"
    [ -x "${LUMORA_RENDER:-}" ] || e2e_skip "LUMORA_RENDER is not set"
    (($(shipped_count) >= 12)) || e2e_fail "fewer than twelve shipped skins in $LUMORA_SKINS"
}

# clock_matches_reference X Y W H: the clock inside its frame equals reference.png.
clock_matches_reference() {
    e2e_shot "$E2E_DIR/inside.png" "$(($3 - 2))x$(($4 - 2))+$(($1 + 1))+$(($2 + 1))"
    [ "$(e2e_diff_pixels "$E2E_DIR/inside.png" "$E2E_DIR/reference.png")" = 0 ]
}

# shown_skin FOLDER: checks that the stored CurrentSkin is a shipped skin in FOLDER and that the
# clock shows exactly the renderer's picture of it; prints the skin's name.
shown_skin() {
    local folder=$1 current name g rw rh
    current=$(e2e_reg_value Options CurrentSkin)
    name=${current#"$folder"/}
    name=${name%/}
    if [ "$name" = "$current" ] || [ -z "$name" ]; then
        e2e_fail "CurrentSkin '$current' is not in $folder"
    fi
    [ -e "$LUMORA_SKINS/$name" ] || e2e_fail "CurrentSkin '$current' is not a shipped skin"
    "$LUMORA_RENDER" --skin "$current" --at "$MOMENT" --out "$E2E_DIR/reference.png" \
        >"$E2E_DIR/render.log" 2>&1 || e2e_fail "the renderer failed: $(cat "$E2E_DIR/render.log")"
    read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
    read -r rw rh < <(identify -format '%w %h\n' "$E2E_DIR/reference.png")
    expect_eq "${g[2]}x${g[3]}" "$((rw + 2))x$((rh + 2))" "window size around $name"
    e2e_wait 5 "the clock to show $name as the renderer draws it" clock_matches_reference "${g[@]}"
    echo "$name"
}

# listed_with NAME EXTRA: the options window lists "<none>", EXTRA more entries and every shipped
# skin, with NAME selected.
listed_with() {
    e2e_open_options
    local line
    line=$(e2e_trace_line '^lumora-trace: options-scan ')
    expect_eq "$(awk '{print $3}' <<<"$line")" "$((1 + $2 + $(shipped_count)))" "entries in the skins list"
    expect_eq "$(awk '{print $4}' <<<"$line")" "$1" "selected entry"
}

# A fresh user with "random skin at every start", running the clock of the build tree: the build
# put the shipped skins beside the program, and each start shows another of them.
test_random_at_start() {
    need_inputs
    e2e_setup
    local bin="$E2E_DIR/bin" first second
    mkdir -p "$bin"
    cp "$LUMORA_CLOCK" "$bin/lumora-clock"
    cp -R "$(dirname "$LUMORA_CLOCK")/SKINS" "$bin/SKINS" ||
        e2e_fail "the build put no SKINS folder beside the program"
    diff -r "$LUMORA_SKINS" "$bin/SKINS" >/dev/null ||
        e2e_fail "the SKINS folder beside the built program differs from the shipped skins"
    LUMORA_CLOCK="$bin/lumora-clock"
    e2e_write_reg Options SelectSkinMethod 3
    e2e_start_app "@$MOMENT"
    first=$(shown_skin "$bin/SKINS")
    listed_with "$first" 0
    e2e_stop_app

    # The next start picks again, never the skin it shows now.
    e2e_start_app "@$MOMENT"
    second=$(shown_skin "$bin/SKINS")
    [ "$second" != "$first" ] || e2e_fail "the second start kept $first"
}

# The installed program finds the shipped skins under XDG_DATA_DIRS, lists them and picks one.
test_installed() {
    need_inputs
    [ -d "${LUMORA_BUILD_DIR:-}" ] || e2e_skip "LUMORA_BUILD_DIR is not set"
    e2e_setup
    local prefix="$E2E_DIR/prefix" name
    cmake --install "$LUMORA_BUILD_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
        e2e_fail "cmake --install failed: $(tail -n 5 "$E2E_DIR/install.log")"
    diff -r "$LUMORA_SKINS" "$prefix/share/quillbeck/SKINS" >/dev/null ||
        e2e_fail "the installed skins differ from the shipped ones"
    LUMORA_CLOCK="$prefix/bin/lumora-clock"
    E2E_APP_ENV+=(XDG_DATA_DIRS="$E2E_DIR/nothing:$prefix/share")
    e2e_write_reg Options SelectSkinMethod 3
    e2e_start_app "@$MOMENT"
    name=$(shown_skin "$prefix/share/quillbeck/SKINS")
    # The program's own folder (beside it, or the user's) is empty: only the shipped skins.
    listed_with "$name" 0
}

case=${1:-}
declare -F "test_$case" >/dev/null || { echo "unknown test: $case" >&2; exit 2; }
"test_$case"
