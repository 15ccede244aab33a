#!/usr/bin/env bash
# Builds the release preset and plays three levels headless; extra arguments go to `pathrift` instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pathrift
if [ $# -eq 0 ]; then set -- play --levels 3 --bot greedy; fi
exec build/release/app/pathrift "$@"
