#!/usr/bin/env bash
# Runs every benchmark of the release build; each prints both sides of its comparison and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    *render*) xvfb-run -a "$b" || status=1 ;;
    *) "$b" || status=1 ;;
  esac
done
# The web build's goals in headless Chromium, where there is a web build (make web).
if [ -f build/web/index.html ]; then
  echo "== web goals"
  bench/web_goals.sh build/web || status=1
fi
exit $status
