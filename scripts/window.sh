#!/usr/bin/env bash
# Builds the release preset and opens the game in a desktop window; extra arguments go to
# `pathrift window` (--size WxH, --save-dir DIR, --quit-after-seconds S).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# ccache keys on paths below the checkout, so clones and worktrees share hits; PCH needs the sloppiness.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake --preset release >/dev/null
cmake --build --preset release --target pathrift
exec build/release/app/pathrift window "$@"
