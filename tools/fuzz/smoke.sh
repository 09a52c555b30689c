#!/usr/bin/env bash
# Builds the table engine's fuzz targets with clang and runs each for a short
# while from the seeds of make_seeds.py, so that they cannot rot unseen: a build
# failure, a crash, a sanitizer report, a time-out or running out of memory
# fails the run. The long runs are in docs/fuzzing.md.
# Usage: tools/fuzz/smoke.sh [BUILD_DIR [SECONDS]]
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
cd "$(dirname "$0")/../.."

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DVARDELIO_FUZZ=ON -DVARDELIO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_table fuzz_write
/usr/bin/python3 tools/fuzz/make_seeds.py "$build/seeds"

for target in fuzz_table fuzz_write; do
  rm -rf "$build/corpus-$target" && mkdir -p "$build/corpus-$target"
  log="$build/$target.log"
  if ! (cd "$build" && ASAN_OPTIONS=quarantine_size_mb=16 "./tools/fuzz/$target" "corpus-$target" seeds \
          -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -timeout=10 \
          -artifact_prefix="./$target-" -print_final_stats=1) >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "$target: trovato un errore (vedi $log e $build/$target-*)" >&2
    exit 1
  fi
  awk -v t="$target" -v s="$seconds" '/^stat::number_of_executed_units/ {n=$2} /^stat::new_units_added/ {u=$2}
      /^stat::peak_rss_mb/ {r=$2} END {printf "%s: %d s, %d esecuzioni, %d nuovi input, %d MB al massimo\n", t, s, n, u, r}' "$log"
done
