#!/usr/bin/env bash
# Checks that need no build: every tracked C++ file is formatted as .clang-format says, every
# shell script passes shellcheck, and no include in src/ runs from a lower folder to a higher one.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "--- clang-format"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"

echo "--- shellcheck"
# Scripts by name (*.sh) or by their first line (run, test, .ci/run).
scripts=()
while IFS= read -r file; do
    base=${file##*/}
    if [[ "$base" == *.sh ]] ||
        { [[ "$base" != *.* ]] && head -n1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; }; then
        scripts+=("$file")
    fi
done < <(git ls-files)
shellcheck "${scripts[@]}"

echo "--- include layers"
scripts/check-layers.sh
