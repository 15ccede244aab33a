#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, then checks the content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset sanitizer >/dev/null
cmake --build --preset sanitizer
ctest --preset sanitizer -j "$(nproc)"
build/sanitizer/app/pathrift check
