#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined sanitizers) and runs each for SECONDS
# (default 600) on a working copy of its seed corpus in tests/fuzz/corpus/<name>/ (the seeds stay
# as they are). A crash stops the run with the input kept in build/fuzz/crashes/: turn it into a
# regression case of the normal tests.
# Usage: scripts/fuzz.sh [SECONDS]     (FUZZ_TARGETS="save_reader ..." picks targets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-600}}"
jobs="${JOBS:-$(nproc)}"
targets="${FUZZ_TARGETS:-save_reader json_reader script_lines template_loader}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
build_targets=()
for name in $targets; do build_targets+=("fuzz_$name"); done
cmake --build build/fuzz -j "$jobs" --target "${build_targets[@]}"
mkdir -p build/fuzz/crashes
for name in $targets; do
  mkdir -p "build/fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  if ! "build/fuzz/fuzz/fuzz_$name" "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="build/fuzz/crashes/$name-" -print_final_stats=1 >"$log" 2>&1; then
    tail -60 "$log"
    echo "fuzz $name: FAILED (input kept in build/fuzz/crashes/, log $log)"
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz $name: $runs inputs in ${seconds}s, no crash"
done
