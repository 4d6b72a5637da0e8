#!/usr/bin/env bash
# Checks of the Debian package that scripts/package.sh builds. Usage: package_check.sh CASE
#   build               builds the package (the other cases need it)
#   lintian             lintian finds no error in it
#   install_run_remove  installs it into a throwaway root with dpkg --root, runs the installed
#                       clock there as an unprivileged user in a private X server, and purges it
# Input from the environment: LUMORA_SOURCE_DIR (the checkout), LUMORA_VERSION (CMake's).
# Exit status 0 passes, 77 skips, anything else fails.
set -euo pipefail
src=${LUMORA_SOURCE_DIR:?}
version=${LUMORA_VERSION:?}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$src/build/package/lumora-clock_${version}_${arch}.deb"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_deb() { [ -f "$deb" ] || fail "$deb is missing (package_build makes it)"; }

case_build() {
    rm -f "$deb"
    bash "$src/scripts/package.sh"
    [ -f "$deb" ] || fail "scripts/package.sh made no $deb"
}

case_lintian() {
    need_deb
    command -v lintian >/dev/null || { echo "SKIP: lintian is not installed" >&2; exit 77; }
    # Warnings are shown but allowed; an error fails.
    lintian --fail-on error --display-info "$deb"
}

# What the package must hold, whatever else it has.
expected_files=(
    /usr/bin/lumora-clock
    /usr/bin/lumora-clock-render
    /usr/share/applications/lumora-clock.desktop
    /usr/share/metainfo/org.example.LumoraClock.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/lumora-clock.svg
    /usr/share/man/man1/lumora-clock.1.gz
    /usr/share/man/man1/lumora-clock-render.1.gz
    /usr/share/doc/lumora-clock/copyright
    /usr/share/quillbeck/addresses.conf
)
for size in 16 22 24 32 48 64 128 256; do
    expected_files+=("/usr/share/icons/hicolor/${size}x${size}/apps/lumora-clock.png")
done

case_install_run_remove() {
    need_deb
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed" >&2; exit 77; }
    # shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
    source "$src/tests/e2e/lib.sh"
    export LUMORA_CLOCK=/bin/true # replaced by the installed program below
    e2e_setup 1280x1024

    # The control data: the version, the run-time needs, and no maintainer scripts, so that
    # installing runs nothing and removing leaves nothing of ours.
    local field
    field=$(dpkg-deb -f "$deb" Version)
    [ "$field" = "$version" ] || e2e_fail "package version '$field', CMake has $version"
    field=$(dpkg-deb -f "$deb" Depends)
    for need in xdg-utils fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libqt6widgets6; do
        [[ "$field" == *"${need}"* ]] || e2e_fail "Depends lacks $need: $field"
    done
    local control
    control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | sort | tr '\n' ' ')
    [ "$control" = "control md5sums " ] || e2e_fail "unexpected control members: $control"

    # Every path the package lists, as dpkg -c shows it (directories without their slash).
    dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||; /^$/d' | sort >"$E2E_DIR/listed"
    local f
    for f in "${expected_files[@]}"; do
        grep -qxF "$f" "$E2E_DIR/listed" || e2e_fail "the package lacks $f"
    done

    # A throwaway root with an empty dpkg database: a real install and purge, nothing touched
    # outside it.
    local root="$E2E_DIR/root" admin="$E2E_DIR/root/var/lib/dpkg"
    mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
    touch "$admin/status" "$admin/available"
    local dpkg_root=(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root)
    "${dpkg_root[@]}" -i "$deb" >"$E2E_DIR/dpkg-install.log" 2>&1 ||
        e2e_fail "dpkg could not install the package: $(cat "$E2E_DIR/dpkg-install.log")"
    field=$(dpkg-query --root="$root" -W -f '${Status}' lumora-clock)
    [ "$field" = "install ok installed" ] || e2e_fail "after dpkg -i the package is '$field'"
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sed 's|^\.||; /^$/d' | sort) \
        >"$E2E_DIR/installed"
    # var and var/lib are ours, made for the database.
    grep -vxE '/var|/var/lib' "$E2E_DIR/installed" >"$E2E_DIR/installed.own" || true
    diff -u "$E2E_DIR/listed" "$E2E_DIR/installed.own" >&2 ||
        e2e_fail "the installed files differ from the package's list"

    # The installed programs carry the project's version.
    field=$("$root/usr/bin/lumora-clock" --version)
    [ "$field" = "lumora-clock $version" ] || e2e_fail "lumora-clock --version says '$field'"
    field=$("$root/usr/bin/lumora-clock-render" --version)
    [ "$field" = "lumora-clock-render $version" ] ||
        e2e_fail "lumora-clock-render --version says '$field'"

    # Run by root, the installed clock writes nothing into the system's folders (the purge
    # below finds anything it left).
    export LUMORA_CLOCK="$root/usr/bin/lumora-clock"
    # shellcheck disable=SC2034 # read by lib.sh
    E2E_APP_ENV=("XDG_DATA_DIRS=$root/usr/share")
    e2e_start_app ""
    e2e_stop_app
    [ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "the installed clock run by root ended with $E2E_EXIT_STATUS"

    # The installed clock runs as an ordinary user would run it: unprivileged (it cannot write
    # beside itself), with the root's share folder as the system data folder, so it lists the
    # skins the package ships.
    local user=nobody
    chmod 711 "$E2E_DIR"
    chown -R "$user:" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$HOME"
    cat >"$E2E_DIR/run-installed" <<RUN
#!/bin/sh
exec setpriv --reuid=$user --regid=$(id -g "$user") --clear-groups -- "$root/usr/bin/lumora-clock" "\$@"
RUN
    chmod 755 "$E2E_DIR/run-installed"
    export LUMORA_CLOCK="$E2E_DIR/run-installed"
    e2e_start_app ""

    local shipped=()
    if [ -d "$root/usr/share/quillbeck/SKINS" ]; then
        mapfile -t shipped < <(find "$root/usr/share/quillbeck/SKINS" -mindepth 1 -maxdepth 1 \
            -printf '%f\n' | sort)
    fi
    if ((${#shipped[@]})); then
        # A double click opens the options window, which lists the skins it finds.
        local g
        read -r -a g <<<"$(e2e_geometry "$E2E_WIN")"
        xdotool mousemove $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
        sleep 0.2
        xdotool click --repeat 2 --delay 80 1
        e2e_wait 10 "the options window to show" grep -q '^lumora-trace: options-shown' \
            "$E2E_DIR/app.log"
        e2e_wait 10 "a shipped skin (${shipped[*]}) in the options window's list" \
            shipped_skin_listed "${shipped[@]}"
    else
        e2e_log "the package ships no skins yet: the check that they are listed is left out"
    fi
    e2e_stop_app
    [ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "the installed clock ended with $E2E_EXIT_STATUS"
    [ -n "$(e2e_reg_value Common Left)" ] || e2e_fail "the clock stored no position"

    # Purging leaves nothing behind but the database folder made above.
    "${dpkg_root[@]}" --purge lumora-clock >"$E2E_DIR/dpkg-purge.log" 2>&1 ||
        e2e_fail "dpkg could not purge the package: $(cat "$E2E_DIR/dpkg-purge.log")"
    ! dpkg-query --root="$root" -W lumora-clock >/dev/null 2>&1 ||
        e2e_fail "dpkg still knows the package after the purge"
    local left
    left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sed 's|^\.||; /^$/d')
    left=$(grep -vxE '/var|/var/lib' <<<"$left" || true)
    [ -z "$left" ] || e2e_fail "left behind after purge: $left"
}

# shipped_skin_listed NAME...: true when the options window traced one of the names as an entry
# ("lumora-trace: options-skin X Y W H CAPTION").
shipped_skin_listed() {
    local captions name
    captions=$(sed -nE 's/^lumora-trace: options-skin -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ //p' \
        "$E2E_DIR/app.log")
    for name in "$@"; do
        grep -qxF -- "$name" <<<"$captions" && return 0
    done
    return 1
}

"case_${1:?usage: package_check.sh build|lintian|install_run_remove}"
