#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, checks the content, then builds the browser
# version and plays it in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web fuzz
# ccache keys on paths below the checkout, so clones and worktrees share hits; PCH needs the sloppiness.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
scripts/check-format.sh
scripts/check-layers.sh
cmake --preset sanitizer >/dev/null
cmake --build --preset sanitizer
ctest --preset sanitizer -j "$(nproc)"
build/sanitizer/app/pathrift check
# Each fuzz target briefly, from its seeds and what earlier runs kept: a regression fails here.
scripts/fuzz.sh all "${PATHRIFT_FUZZ_SECONDS:-3}"
scripts/web.sh --test
