#!/usr/bin/env bash
# Runs every test of a build. Without a display the tests run inside a virtual one, so the
# renderer's pixel tests run too (they skip only when no display can be had at all).
# Sanitizer builds run everything without a display first (leak checks on), then the GL tests in
# a virtual display with leak checks off: the GL driver keeps a few blocks for the life of the
# process, inside code that is unloaded before the leak check can name it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
jobs="${2:-$(nproc)}"
cd "$build"
# The tests' scratch folders live in the build tree, so two checkouts testing at once on one
# machine never share a folder.
export TEST_TMPDIR="$PWD/test-scratch"
mkdir -p "$TEST_TMPDIR"
ctest_run() { ctest --output-on-failure -j "$jobs" --timeout 300 "$@"; }
virtual_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
if [[ "$build" == *asan* ]]; then
  (unset DISPLAY; ctest_run)
  ASAN_OPTIONS=detect_leaks=0 virtual_display ctest --output-on-failure -j "$jobs" --timeout 300 -R '^(Gl|Desktop)'
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  virtual_display ctest --output-on-failure -j "$jobs" --timeout 300
  exit 0
fi
ctest_run
