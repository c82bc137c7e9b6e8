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
exit $status
