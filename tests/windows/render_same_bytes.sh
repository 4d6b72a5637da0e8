#!/usr/bin/env bash
# The Windows renderer, run under Wine, writes the same PNG bytes as the Linux renderer for the
# built-in digits and for shipped skins at fixed moments.
# Usage: render_same_bytes.sh LINUX_RENDER WINE_RUN WINDOWS_RENDER SKINS_DIR WORK_DIR
# Paths for the Windows program are given to it as Wine's drive Z: shows them.
set -euo pipefail
linux_render=$1 wine_run=$2 windows_render=$3 skins=$4 work=$5
if [ ! -x "$linux_render" ]; then
    echo "FAIL: no Linux renderer at $linux_render (build the dev preset first)"
    exit 1
fi
rm -rf "$work"
mkdir -p "$work"
# A skin under a path in another script than Latin, read through the wide calls.
mkdir -p "$work/Часы"
cp "$skins/neon-pink.gif" "$work/Часы/неон.gif"
cases=(
    "builtin|--at|2026-12-07 14:13"
    "cyrillic|--skin|$work/Часы/неон.gif|--at|2026-12-07 18:47"
    "neon|--skin|$skins/neon-pink.gif|--at|2026-12-07 09:05|--date|bottom"
    "flip|--skin|$skins/flip-cards/|--at|2026-02-28 23:59|--ampm|--gaps|3,4,5,6"
    "lcd|--skin|$skins/lcd-amber.bmp|--at|2026-07-01 00:00|--date|left"
)
status=0
for entry in "${cases[@]}"; do
    IFS='|' read -r -a parts <<<"$entry"
    name=${parts[0]}
    args=("${parts[@]:1}")
    windows_args=()
    for a in "${args[@]}"; do
        if [[ "$a" == /* ]]; then windows_args+=("Z:$a"); else windows_args+=("$a"); fi
    done
    "$linux_render" "${args[@]}" --out "$work/$name-linux.png" --json >"$work/$name-linux.json"
    "$wine_run" "$windows_render" "${windows_args[@]}" --out "Z:$work/$name-windows.png" --json \
        >"$work/$name-windows.json"
    if ! cmp "$work/$name-linux.png" "$work/$name-windows.png"; then
        echo "FAIL: $name: the PNG files differ"
        status=1
    fi
    # The reports name the skin as each program was given it.
    sed 's|"Z:/|"/|' "$work/$name-windows.json" >"$work/$name-windows-paths.json"
    if ! cmp "$work/$name-linux.json" "$work/$name-windows-paths.json"; then
        echo "FAIL: $name: the reports differ"
        diff "$work/$name-linux.json" "$work/$name-windows-paths.json" || true
        status=1
    fi
    # A skin that could not be read would fall back to the built-in digits on both sides.
    if [ "$name" != builtin ] && grep -q '"sourceKind": "skClassicStrip"' "$work/$name-windows.json"; then
        echo "FAIL: $name: the Windows renderer did not read the skin"
        status=1
    fi
    echo "$name: $(stat -c %s "$work/$name-linux.png") bytes"
done
exit "$status"
