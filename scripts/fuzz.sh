#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given number of seconds each (default 60),
# each on its own corpus folder under build/fuzz/corpus, seeded from tests/fuzz/seeds/<target>.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shopt -s nullglob
targets=(build/fuzz/tests/fuzz/fuzz_*)
((${#targets[@]})) || { echo "no fuzz targets built (cmake --preset fuzz && cmake --build --preset fuzz)"; exit 1; }
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/seeds/$name" ] && seeds+=("tests/fuzz/seeds/$name")
  echo "--- $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       "$corpus" "${seeds[@]}" 2>"build/fuzz/$name.log" \
    || { tail -50 "build/fuzz/$name.log"; echo "$name found a fault"; exit 1; }
done
