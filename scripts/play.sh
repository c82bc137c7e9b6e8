#!/usr/bin/env bash
# Starts the game in a window; without a display (a bare server) it runs inside a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/saltwake
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "no display found: running inside xvfb-run" >&2
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "$@"
