#!/usr/bin/env bash
# The web build's speed goals, measured in headless Chromium as a phone player gets them: the
# browser test with the long measures on (60 s of steering at 390 x 844, device pixel ratio 3; a
# first visit over slow 4G). Prints the goal lines; `make web` first.
#   bench/web_goals.sh [BUILD_WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
web="${1:-build/web}"
scripts/install-web-test-deps.sh
SALTWAKE_BROWSER_STEER_SECONDS="${SALTWAKE_BROWSER_STEER_SECONDS:-60}" SALTWAKE_BROWSER_SLOW4G=1 \
  node tests/web/browser_test.cjs "$web" build/web-test/node_modules
