#!/usr/bin/env bash
# Builds the release preset and runs the game's main job; extra arguments go to `pathrift`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pathrift
if [ $# -eq 0 ]; then set -- run --frames 600; fi
exec build/release/app/pathrift "$@"
