#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every shipped skin at one moment, with the date, its name beneath, into one PNG.
# Skins with "a"/"p" markers are shown in the 12-hour form. Needs ImageMagick (montage).
#
#   skins/gallery.sh [RENDERER] [OUT.png]
#
# RENDERER defaults to build/dev/tools/lumora-clock-render, OUT to skins/gallery.png.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
render=${1:-$here/../build/dev/tools/lumora-clock-render}
out=${2:-$here/gallery.png}
moment="2026-12-07 14:13"
[ -x "$render" ] || { echo "no renderer at $render (build it first)" >&2; exit 1; }
command -v montage >/dev/null || { echo "montage (ImageMagick) is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
back='#3a3d44'
# One tile per skin: the clock, twice its natural size so that the pixels stay sharp (the
# high-DPI skin at its own size), its name beneath.
for skin in "$here"/SKINS/*; do
    name=$(basename "$skin")
    ampm=""
    scale=200%
    if awk -F '\t' -v n="$name" '$1 == n && $7 == "yes" {found = 1} END {exit !found}' \
        "$here/expected.tsv"; then
        ampm="--ampm"
    fi
    case $name in big-*) scale=100% ;; esac
    # shellcheck disable=SC2086 # $ampm is one option or none
    "$render" --skin "$skin" --at "$moment" --date left $ampm --out "$work/clock.png" >/dev/null
    convert "$work/clock.png" -filter point -resize "$scale" \
        \( -background "$back" -fill '#e8e8e8' -pointsize 15 "label:$name" \) \
        -background "$back" -gravity center -append -bordercolor "$back" -border 8 \
        "$work/tile-$name.png"
done
montage "$work"/tile-*.png -background "$back" -tile 3x -geometry '+6+6' -depth 8 "$out"
echo "wrote $out"
