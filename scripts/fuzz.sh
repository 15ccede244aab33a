#!/usr/bin/env bash
# Builds the fuzz targets (clang-14 with libFuzzer, build/fuzz) and runs one for SECONDS, or every
# one in turn with TARGET "all". Each starts from its seeds (fuzz/seeds/, content/) and keeps
# what it finds in build/fuzz/corpus/TARGET; a crash, hang, leak or sanitizer report fails.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options…]    e.g. scripts/fuzz.sh fuzz_save 60
#   scripts/fuzz.sh list
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/fuzz.sh TARGET|all|list SECONDS [libFuzzer options]"
target="${1:?$usage}"
kinds=(scenes templates units animators meshes materials profiles field audio)
targets=(fuzz_save fuzz_command_line)
for k in "${kinds[@]}"; do targets+=("fuzz_content_$k"); done
if [ "$target" = list ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
seconds="${2:?$usage}"
shift 2
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi
if [ "$target" = all ]; then run=("${targets[@]}"); else run=("$target"); fi
cmake --build "$build" --target "${run[@]}"

seeds_of() {
  case "$1" in
    fuzz_save) echo fuzz/seeds/save ;;
    fuzz_command_line) echo fuzz/seeds/command_line ;;
    fuzz_content_*) echo "content/${1#fuzz_content_}" ;;
  esac
}
for t in "${run[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=$(seeds_of "$t")
  find "$seeds" -type f -size -256k -exec cp -n {} "$corpus/" \;
  echo "== $t: ${seconds} s"
  log="$build/$t.log"
  set +e
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$build/$t" "$corpus" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/$t-" "$@" >"$log" 2>&1
  status=$?
  set -e
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY)" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "$t: FAILED (log: $log)" >&2
    exit 1
  fi
done
