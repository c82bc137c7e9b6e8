#!/usr/bin/env bash
# The same seeded autopilot run, native and as WebAssembly under Node, writes the same snapshot,
# byte for byte (determinism across builds).
#   snapshot_identity.sh NATIVE_BINARY BUILD_WEB_DIR
# Exits 77 (skipped) without a web build or Node.
set -euo pipefail
native="$1"
web="$(cd "$2" 2>/dev/null && pwd || true)"
if [ -z "$web" ] || [ ! -f "$web/saltwake.js" ]; then echo "skipped: no web build (make web)"; exit 77; fi
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
# Built before the native program (a merge rebuilt only that one): it may hold older code or data.
if [ "$web/saltwake.wasm" -ot "$native" ]; then echo "skipped: the web build is older than $native (make web)"; exit 77; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run=(--headless --autopilot --seed 7 --scene DayMode --seconds 30)
# One data folder path for both (a real one here, one in the program's memory there): it is named
# in the snapshot.
"$native" "${run[@]}" --data-dir "$work/data" --state-out "$work/native.json"
# Node runs from the script's folder (the data package is found there); host files are under /host.
(cd "$web" && node --no-experimental-fetch saltwake.js "${run[@]}" --data-dir "$work/data" \
   --state-out "/host$work/wasm.json")
# The measured frame times are the one clock reading in a snapshot: left out of the comparison.
for side in native wasm; do
  perl -0pe 's/,\s*"frameTimes": \{[^}]*\}//' "$work/$side.json" > "$work/$side.compared.json"
done
if cmp -s "$work/native.compared.json" "$work/wasm.compared.json"; then
  echo "native and wasm snapshots are byte-identical ($(wc -c < "$work/native.compared.json") bytes)"
  exit 0
fi
echo "native and wasm snapshots differ:"
diff "$work/native.compared.json" "$work/wasm.compared.json" | head -20
exit 1
