#!/usr/bin/env bash
# Installs what the browser test needs from npm (puppeteer-core, which drives the system's
# Chromium; it downloads no browser) into build/web-test/. Skips what is there.
set -euo pipefail
cd "$(dirname "$0")/.."
version=23.9.0
prefix=build/web-test
if [ -f "$prefix/node_modules/puppeteer-core/package.json" ] &&
   grep -q "\"version\": \"$version\"" "$prefix/node_modules/puppeteer-core/package.json"; then
  exit 0
fi
command -v npm >/dev/null || { echo "install-web-test-deps: npm is missing (scripts/install-deps.sh)"; exit 1; }
mkdir -p "$prefix"
npm install --prefix "$prefix" --no-save --no-audit --no-fund --loglevel=error "puppeteer-core@$version"
