#!/usr/bin/env bash
# The Windows installer under Wine, in a private X session and a private Wine prefix served by
# one wineserver (tests/windows/e2e/wine_lib.sh over tests/e2e/lib.sh), all ended at the end:
#   installs_runs_uninstalls  /S installs the programs and skins under Program Files, the
#       Start-menu entry and the Add or Remove Programs entry (64-bit registry view); the clock
#       started from the entry shows and writes its autostart value; the quiet uninstall
#       string closes it and removes all of that, and the user's settings stay.
#   keeps_what_is_not_its_own  the uninstaller leaves a skin the user added to SKINS and the
#       autostart value of another copy of the clock; installing over a running clock closes
#       it and replaces its files.
#
# Input from the environment:
#   LUMORA_SETUP      the installer (scripts/package-windows.sh builds it)
#   LUMORA_CLOCK_EXE  lumora-clock.exe of the same build
#   LUMORA_RENDER_EXE lumora-clock-render.exe of the same build
#   LUMORA_SKINS      the shipped skins (skins/SKINS)
#   LUMORA_VERSION    the project's version
set -euo pipefail
case_name=${1:?usage: installer_e2e.sh CASE}

for var in LUMORA_SETUP LUMORA_CLOCK_EXE LUMORA_RENDER_EXE LUMORA_SKINS LUMORA_VERSION; do
    [ -n "${!var:-}" ] || { echo "FAIL: $var is not set" >&2; exit 1; }
done
# A prefix of this test's own: in the run's shared prefix other tests' settings and windows
# would meet this one's.
unset WINEPREFIX
# shellcheck source=e2e/wine_lib.sh
source "$(dirname "$0")/e2e/wine_lib.sh"

[ -f "$LUMORA_SETUP" ] ||
    e2e_fail "no installer at $LUMORA_SETUP (scripts/package-windows.sh builds it)"
for program in "$LUMORA_CLOCK_EXE" "$LUMORA_RENDER_EXE"; do
    [ "$LUMORA_SETUP" -nt "$program" ] ||
        e2e_fail "the installer is older than $program (run scripts/package-windows.sh)"
done

UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumoraClock'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
SETTINGS_KEY='HKCU\Software\Quillbeck'

wine_setup
# No menu entries made for the Start-menu shortcut in the desktop's application menu.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

DRIVE_C="$WINEPREFIX/drive_c"
INSTALL_DIR="$DRIVE_C/Program Files/Lumora Clock"
INSTALL_DIR_WIN='C:\Program Files\Lumora Clock'
SHORTCUT="$DRIVE_C/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumora Clock.lnk"

reg_key_exists() { timeout 30 "$WINE" reg query "$1" >/dev/null 2>&1; }
reg_key_gone() { ! reg_key_exists "$1"; }
reg_value_is() { [ "$(wine_reg_value "$1" "$2")" = "$3" ]; }


install_silently() {
    timeout 120 "$WINE" "$LUMORA_SETUP" /S >"$E2E_DIR/setup.log" 2>&1 ||
        e2e_fail "the silent installer failed (status $?)"
}

# The quiet uninstall string as Add or Remove Programs runs it. The uninstaller goes on in a
# copy of itself and returns at once, so the caller waits for what it removes.
uninstall_quietly() {
    local command
    command=$(wine_reg_value "$UNINSTALL_KEY" QuietUninstallString)
    expect_eq "$command" "\"$INSTALL_DIR_WIN\\uninstall.exe\" /S" "the quiet uninstall string"
    timeout 60 "$WINE" "$INSTALL_DIR_WIN\\uninstall.exe" /S >"$E2E_DIR/uninstall.log" 2>&1 ||
        e2e_fail "the silent uninstaller failed (status $?)"
    e2e_wait 60 "the uninstaller to remove its Add or Remove Programs entry" \
        reg_key_gone "$UNINSTALL_KEY"
}

# The installed files are the build's programs and the shipped skins, byte for byte.
check_installed_files() {
    cmp "$LUMORA_CLOCK_EXE" "$INSTALL_DIR/lumora-clock.exe" ||
        e2e_fail "the installed lumora-clock.exe is not the built one"
    cmp "$LUMORA_RENDER_EXE" "$INSTALL_DIR/lumora-clock-render.exe" ||
        e2e_fail "the installed lumora-clock-render.exe is not the built one"
    diff -r "$LUMORA_SKINS" "$INSTALL_DIR/SKINS" >"$E2E_DIR/skins-diff.log" 2>&1 ||
        e2e_fail "the installed SKINS differ from the shipped skins: $(head -n5 "$E2E_DIR/skins-diff.log")"
    [ -f "$INSTALL_DIR/uninstall.exe" ] || e2e_fail "no uninstall.exe in the program folder"
    [ -f "$SHORTCUT" ] || e2e_fail "no Start-menu entry at $SHORTCUT"
}

check_uninstall_entry() {
    expect_eq "$(wine_reg_value "$UNINSTALL_KEY" DisplayName)" "Lumora Clock" "DisplayName"
    expect_eq "$(wine_reg_value "$UNINSTALL_KEY" DisplayVersion)" "$LUMORA_VERSION" "DisplayVersion"
    expect_eq "$(wine_reg_value "$UNINSTALL_KEY" Publisher)" "Quillbeck" "Publisher"
    expect_eq "$(wine_reg_value "$UNINSTALL_KEY" DisplayIcon)" "$INSTALL_DIR_WIN\\lumora-clock.exe,0" \
        "DisplayIcon"
    expect_eq "$(wine_reg_value "$UNINSTALL_KEY" UninstallString)" \
        "\"$INSTALL_DIR_WIN\\uninstall.exe\"" "UninstallString"
    # EstimatedSize is in KiB: within 10 % of what the folder takes.
    local size_hex size on_disk
    size_hex=$(wine_reg_value "$UNINSTALL_KEY" EstimatedSize)
    [[ "$size_hex" =~ ^0x[0-9a-fA-F]+$ ]] || e2e_fail "EstimatedSize is '$size_hex', not a DWORD"
    size=$((size_hex))
    on_disk=$(($(du -s --apparent-size -B1 "$INSTALL_DIR" | cut -f1) / 1024))
    ((size * 10 >= on_disk * 9 && size * 10 <= on_disk * 11)) ||
        e2e_fail "EstimatedSize is $size KiB, the folder holds $on_disk KiB"
    # The system's own list of installed programs shows it (Wine's Add or Remove Programs).
    timeout 30 "$WINE" uninstaller --list 2>/dev/null | tr -d '\r' >"$E2E_DIR/programs.txt" || true
    grep -q '|||Lumora Clock$' "$E2E_DIR/programs.txt" ||
        e2e_fail "Lumora Clock is not in the list of installed programs: $(cat "$E2E_DIR/programs.txt")"
    # Written to the 64-bit view, not to the one 32-bit programs see.
    reg_key_gone 'HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\LumoraClock' ||
        e2e_fail "the Add or Remove Programs entry went to the 32-bit registry view"
}

# Prints the id of the mapped clock window of the installed program: the topmost tool window
# titled "Lumora Clock" (a message box of the program bears the same title and class).
installed_clock_window() {
    local id pid state
    for id in $(xdotool search --onlyvisible --classname '^lumora-clock.exe$' 2>/dev/null); do
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Lumora Clock"' || continue
        state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
        [[ $state == *_NET_WM_STATE_ABOVE* && $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || continue
        pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{print $3}')
        [[ "$pid" =~ ^[0-9]+$ ]] || continue
        # Wine names the process after its Windows program file.
        tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n1 |
            grep -qiF "$INSTALL_DIR_WIN\\lumora-clock.exe" || continue
        echo "$id"
        return 0
    done
    return 1
}
no_clock_window() { ! xdotool search --classname '^lumora-clock.exe$' >/dev/null 2>&1; }

# Starts the installed clock from its Start-menu entry and waits for its window.
start_from_start_menu() {
    timeout 30 "$WINE" start /unix "$SHORTCUT" >>"$E2E_DIR/app.log" 2>&1 ||
        e2e_fail "the Start-menu entry did not start"
    e2e_wait 60 "the installed clock's window to map" installed_clock_window
}

installs_runs_uninstalls() {
    # A setting the user made before: the uninstaller must leave it.
    wine_reg add "$SETTINGS_KEY\\Options" /v ShowDate /t REG_SZ /d 1 /f >/dev/null
    install_silently
    check_installed_files
    check_uninstall_entry

    start_from_start_menu
    # It starts with autostart on (the default), so it writes the Run value for itself.
    e2e_wait 20 "the clock to write its autostart value" \
        reg_value_is "$RUN_KEY" Quillbeck "\"$INSTALL_DIR_WIN\\lumora-clock.exe\""

    uninstall_quietly
    e2e_wait 20 "the uninstaller to close the running clock" no_clock_window
    e2e_wait 20 "the program folder to go" test ! -e "$INSTALL_DIR"
    [ ! -e "$SHORTCUT" ] || e2e_fail "the Start-menu entry is still there"
    [ -z "$(wine_reg_value "$RUN_KEY" Quillbeck)" ] || e2e_fail "the autostart value is still there"
    expect_eq "$(wine_reg_value "$SETTINGS_KEY\\Options" ShowDate)" 1 "the user's setting"
    # The clock saved its place as it closed; that stays too.
    [ -n "$(wine_reg_value "$SETTINGS_KEY\\Common" Left)" ] ||
        e2e_fail "the clock's saved place is gone from the user's settings"
}

keeps_what_is_not_its_own() {
    install_silently
    start_from_start_menu
    # Installing again while it runs closes it and puts the same files in place.
    install_silently
    e2e_wait 20 "the installer to close the running clock" no_clock_window
    check_installed_files

    local own_skin="$INSTALL_DIR/SKINS/users-own.bmp"
    cp "$LUMORA_SKINS/lcd-green.bmp" "$own_skin"
    local other='"C:\Portable\Lumora Clock\lumora-clock.exe"'
    wine_reg add "$RUN_KEY" /v Quillbeck /t REG_SZ /d "$other" /f >/dev/null
    expect_eq "$(wine_reg_value "$RUN_KEY" Quillbeck)" "$other" "the seeded autostart value"

    uninstall_quietly
    e2e_wait 20 "the programs to go" test ! -e "$INSTALL_DIR/lumora-clock.exe"
    [ -f "$own_skin" ] || e2e_fail "the user's own skin was removed"
    local left
    left=$(cd "$INSTALL_DIR" && find . -mindepth 1 | sort | tr '\n' ' ')
    expect_eq "$left" "./SKINS ./SKINS/users-own.bmp " "what is left of the program folder"
    expect_eq "$(wine_reg_value "$RUN_KEY" Quillbeck)" "$other" "another copy's autostart value"
}

case "$case_name" in
installs_runs_uninstalls | keeps_what_is_not_its_own) "$case_name" ;;
*) e2e_fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
