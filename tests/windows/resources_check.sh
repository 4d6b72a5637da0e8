#!/usr/bin/env bash
# Each Windows program carries the program's icon, version information with the project's
# version, and an application manifest asking for common controls 6 and per-monitor DPI
# awareness. Reads the resources back out of the built program with windres.
# Usage: resources_check.sh WINDRES VERSION PROGRAM.exe...
set -euo pipefail
windres=$1 version=$2
shift 2
IFS=. read -r major minor patch <<<"$version"
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
for program in "$@"; do
    rc=$("$windres" -i "$program" -O rc)
    grep -q 'RT_GROUP_ICON' <<<"$rc" || fail "$program has no icon"
    grep -q "Has 8 elements" <<<"$rc" || fail "$program's icon lacks some of its 8 sizes"
    grep -q "FILEVERSION $major, $minor, $patch, 0" <<<"$rc" ||
        fail "$program's file version is not $version"
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" ||
        fail "$program's product version text is not $version"
    grep -q "VALUE \"OriginalFilename\", \"$(basename "$program")\"" <<<"$rc" ||
        fail "$program's original file name is not its own"
    grep -q 'RT_MANIFEST' <<<"$rc" || fail "$program has no manifest"
    grep -q 'Microsoft.Windows.Common-Controls"" version=""6.0.0.0' <<<"$rc" ||
        fail "$program's manifest does not ask for common controls 6"
    grep -q 'PerMonitorV2' <<<"$rc" || fail "$program's manifest is not per-monitor DPI aware"
    grep -q "LumoraClock\"\" version=\"\"$version.0\"\"" <<<"$rc" ||
        fail "$program's manifest does not carry version $version"
done
exit "$status"
