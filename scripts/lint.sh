#!/usr/bin/env bash
# Checks that need no build: every C++ file of the project is formatted as .clang-format says,
# every shell script passes shellcheck, and no include in src/ runs from a lower folder to a
# higher one. In a git checkout the tracked files are checked; in an unpacked source tree
# without git, every file outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."

# project_files PATTERN...: the project's files whose names match a PATTERN (all files when
# none is given), one per line, relative to the top folder.
project_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files "$@"
        return
    fi
    local names=()
    local p
    for p in "$@"; do
        names+=(${names[@]:+-o} -name "$p")
    done
    find . \( -path ./build -o -path ./.git -o -path ./obj-\* -o -path ./debian/.debhelper \
        -o -path ./debian/lumora-clock \) -prune -o -type f \
        ${names[@]:+\( "${names[@]}" \)} -print | sed 's|^\./||' | sort
}

echo "--- clang-format"
mapfile -t sources < <(project_files '*.cpp' '*.h')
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
done < <(project_files)
shellcheck "${scripts[@]}"

echo "--- include layers"
scripts/check-layers.sh
