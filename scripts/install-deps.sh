#!/usr/bin/env bash
# Installs the Debian packages the game, its tests, its benchmarks, the fuzz targets and the soak
# (clang and its sanitizer runtimes) need. Skips what is there.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libglfw3-dev libgl-dev libgl1-mesa-dri libopenal-dev libopenal1
  xvfb xauth sox libbullet-dev libbox2d-dev rapidjson-dev
  emscripten node-acorn python3-fonttools chromium
  clang libclang-rt-14-dev python3
)
# npm drives the browser test; a Node that came with its own npm needs no package for it.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
