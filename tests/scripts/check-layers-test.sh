#!/usr/bin/env bash
# check-layers.sh on a small tree: every crossing named with its line, nothing else, and a clean
# tree passes. Argument: the script under test.
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"/scripts "$dir"/engine/core "$dir"/engine/ui "$dir"/game/lane "$dir"/app "$dir"/platform "$dir"/tests
cp "$1" "$dir"/scripts/check-layers.sh
cd "$dir"
git init -q .
printf '#include <vector>\n#include "engine/core/Ref.h"\n#include "engine/ui/Text.h"\n' >engine/core/Host.cpp
printf '#include "engine/core/Ref.h"\n#include "engine/render/Mesh.h"\n#include "game/lane/Lane.h"\n' >engine/ui/Text.h
printf '#include "engine/ui/Text.h"\n  #  include <app/Runner.h>\n#include "platform/Window.h"\n' >game/lane/Lane.cpp
printf '#include "game/lane/Lane.h"\n#include "platform/Window.h"\n' >app/Runner.cpp
printf '#include "app/Runner.h"\n' >platform/Window.cpp
printf '#include "app/Runner.h"\n#include "platform/Window.h"\n' >tests/AnyTest.cpp

expected='engine/core/Host.cpp:3: includes engine/ui/Text.h (engine/core may not include engine modules)
engine/ui/Text.h:3: includes game/lane/Lane.h (engine modules may not include game)
game/lane/Lane.cpp:2: includes app/Runner.h (game may not include app, platform and tools)
game/lane/Lane.cpp:3: includes platform/Window.h (game may not include app, platform and tools)'
if actual=$(bash scripts/check-layers.sh 2>&1); then
  echo "crossings not reported"; exit 1
fi
[ "$(sort <<<"$actual")" = "$expected" ] || { printf 'got:\n%s\nwanted:\n%s\n' "$actual" "$expected"; exit 1; }

sed -i '3d' engine/core/Host.cpp
sed -i '3d' engine/ui/Text.h
printf '#include "engine/ui/Text.h"\n' >game/lane/Lane.cpp
bash scripts/check-layers.sh || { echo "a clean tree failed"; exit 1; }
