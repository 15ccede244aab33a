#!/usr/bin/env bash
# The browser build: builds web/dist (index.html, pathrift.js, .wasm, .data with the content
# packed in, manifest, service worker, icons).
#   scripts/web.sh                 build web/dist
#   scripts/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh --test          build, then play it in headless chromium (tests/web)
#   scripts/web.sh --sim [LEVELS]  build the headless player for node and time LEVELS levels (3)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
export NODE_PATH=/usr/share/nodejs
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
mode="${1:-build}"

cmake --preset web >/dev/null
if [ "$mode" = "--sim" ]; then
  cmake --build --preset web --target pathrift_sim
  saves="$(mktemp -d)"
  trap 'rm -rf "$saves"' EXIT
  # Node's own fetch cannot load a file path; the wasm is read from disk instead.
  node --no-experimental-fetch build/web/app/web/pathrift_sim.js content "$saves" "${2:-3}"
  exit
fi
cmake --build --preset web --target pathrift_web

out=build/web/app/web
rm -rf web/dist
mkdir -p web/dist
cp web/index.html web/manifest.webmanifest web/icon.svg web/icon-192.png web/icon-512.png web/dist/
cp "$out/pathrift.js" "$out/pathrift.wasm" "$out/pathrift.data" web/dist/
# The service worker's cache is named after this build's files, so a new build replaces it.
version="$(cat web/dist/* | sha256sum | cut -c1-16)"
sed "s/@VERSION@/$version/" web/sw.js >web/dist/sw.js
echo "web/dist: $(du -sh web/dist | cut -f1) ($(cat web/dist/pathrift.wasm web/dist/pathrift.data | gzip -9 | wc -c) bytes of wasm and data gzipped)"

case "$mode" in
  build) ;;
  --serve) exec node tests/web/serve.mjs web/dist "${2:-8080}" ;;
  --test)
    (cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
    node tests/web/browser-test.mjs web/dist build/web/shots
    ;;
  *) echo "scripts/web.sh: unknown option '$mode' (--serve, --test, --sim)" >&2; exit 2 ;;
esac
