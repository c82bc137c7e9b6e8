#!/usr/bin/env bash
# Runs every test of a build. Without a display the tests run inside a virtual one, so the
# renderer's pixel tests run too (they skip only when no display can be had at all).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
jobs="${2:-$(nproc)}"
cd "$build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 300
fi
exec ctest --output-on-failure -j "$jobs" --timeout 300
