#!/usr/bin/env bash
# Fails when an include crosses layers: engine/core <- engine modules <- game <- app, platform, tools.
# A file may include from its own layer or below; tests/ and bench/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# Sets r to the rank of a repository path's layer; empty for paths outside the layered folders.
rank() {
  case "$1" in
    engine/core/*) r=0 ;;
    engine/*) r=1 ;;
    game/*) r=2 ;;
    app/* | platform/* | tools/*) r=3 ;;
    *) r="" ;;
  esac
}
names=("engine/core" "engine modules" "game" "app, platform and tools")

status=0
while IFS= read -r file; do
  rank "$file"
  own=$r
  [ -n "$own" ] || continue
  while IFS=: read -r line target; do
    rank "$target"
    theirs=$r
    if [ -n "$theirs" ] && [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes $target (${names[$own]} may not include ${names[$theirs]})" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
           sed 's/^\([0-9]*\):[^"<]*["<]\([^">]*\)[">].*/\1:\2/' || true)
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.mm')
exit $status
