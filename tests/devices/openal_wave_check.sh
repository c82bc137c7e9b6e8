#!/usr/bin/env bash
# Runs the audio probe with OpenAL's wave-file driver and checks with sox that the file is not silent.
set -euo pipefail
probe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat > "$dir/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $dir/out.wav
CONF
ALSOFT_CONF="$dir/alsoft.conf" "$probe"
[ -s "$dir/out.wav" ] || { echo "no wave file was written"; exit 1; }
rms="$(sox "$dir/out.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')"
echo "RMS amplitude: $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || { echo "the output is silent"; exit 1; }
