#!/usr/bin/env bash
# Long seeded play under the address and undefined-behaviour sanitizers (float-cast-overflow
# too): the DayMode autopilots for SECONDS per seed (odd seeds the random one, even seeds the
# careful one; each plays on from run to run, reviving and starting again as a player would), then
# checks at the end: no sanitizer report, no error line, object counts bounded, no pool refused a
# give-back; it prints the runs, the seconds of play and the frame times.
# Usage: scripts/soak.sh [SEEDS] [SECONDS]    (defaults: 10 seeds of 1200 s of play)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-${SOAK_SEEDS:-10}}"
seconds="${2:-${SOAK_SECONDS:-1200}}"
jobs="${JOBS:-$(nproc)}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target saltwake saltwake_assets
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
out=build/fuzz/soak
rm -rf "$out"
mkdir -p "$out"
failed=0
for seed in $(seq 1 "$seeds"); do
  dir="$out/seed-$seed"
  mkdir -p "$dir"
  pilot=()
  [ $((seed % 2)) -eq 0 ] && pilot=(careful)
  start=$(date +%s)
  status=0
  build/fuzz/saltwake --headless --scene DayMode --autopilot "${pilot[@]}" --seed "$seed" --seconds "$seconds" \
    --data-dir "$dir/data" --state-out "$dir/state.json" >"$dir/stdout.log" 2>"$dir/stderr.log" || status=$?
  took=$(( $(date +%s) - start ))
  if [ "$status" -ne 0 ] || grep -qE 'runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer' "$dir/stderr.log"; then
    tail -40 "$dir/stderr.log"
    echo "soak seed $seed: FAILED (exit $status, log $dir/stderr.log)"
    failed=1
    continue
  fi
  if ! python3 - "$dir/state.json" "$seed" "$took" "${pilot[0]:-random}" <<'PY'
import json, sys
path, seed, took, pilot = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
snap = json.load(open(path))
def count(objects):
    return sum(1 + count(o.get("children", [])) for o in objects)
objects = sum(count(s["objects"]) for s in snap["scenes"]) + count(snap.get("kept", []))
problems = []
errors = [l["text"] for l in snap["log"] if l["level"] == "error"]
if errors:
    problems.append("%d error lines, first: %s" % (len(errors), errors[0]))
refused = [l["text"] for l in snap["log"] if "was given back but is not handed out" in l["text"]]
if refused:
    problems.append("a pool refused %d give-backs, first: %s" % (len(refused), refused[0]))
if objects > 5000:
    problems.append("%d objects: more than 5000" % objects)
frames = snap.get("frameTimes", {})
play = snap.get("play", {})
print("soak seed %s (%s): %d runs, %.0f s of play in %d frames (%ss), %d objects, longest frame %.1f ms, "
      "p99 %.2f ms, %d slow, %d frozen"
      % (seed, pilot, play.get("runs", 0), play.get("seconds", 0), snap["frame"], took, objects,
         frames.get("longestMs", 0), frames.get("p99Ms", 0), frames.get("slowFrames", 0),
         frames.get("frozenFrames", 0)))
for p in problems:
    print("soak seed %s: %s" % (seed, p))
sys.exit(1 if problems else 0)
PY
  then
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "soak: $seeds seeds of ${seconds}s passed" || { echo "soak: FAILED"; exit 1; }
