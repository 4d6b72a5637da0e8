#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the shipped skins into a temporary folder and compares them with the committed
# files, byte for byte. Exits 77 (skipped) when there is no Python 3 to run the generator.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-/usr/bin/python3}
if ! [ -x "$python" ]; then
    echo "skipped: no $python to run the skin generator" >&2
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$here/generate.py" "$out"
diff -r "$here/SKINS" "$out/SKINS"
cmp "$here/expected.tsv" "$out/expected.tsv"
echo "the generator rebuilds every shipped skin byte for byte"
