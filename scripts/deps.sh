#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
#   scripts/deps.sh        the native build, its tests and the desktop window
#   scripts/deps.sh web    also the browser build and its test (emscripten, chromium, node, npm)
#   scripts/deps.sh fuzz   also clang 14 and libFuzzer for the fuzz targets (scripts/fuzz.sh)
set -euo pipefail
packages=(g++ cmake ninja-build ccache clang-format nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev pkg-config libegl-dev libgles-dev libgl1-mesa-dri
          libstb-dev fonts-dejavu-core)
packages+=(libtinygltf-dev)  # glTF models (header only)
packages+=(libopenal-dev)    # sound (OpenAL Soft)
# The desktop window and its test on a virtual display.
packages+=(libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth xdotool imagemagick)
packages+=(libbox2d-dev libbullet-dev)  # the physics anchors of the benchmarks
# Packages that count as present when their command is (node and npm may come from elsewhere).
declare -A commands=()
for group in "$@"; do
  case "$group" in
    web)
      packages+=(emscripten chromium)
      commands[nodejs]=node
      commands[npm]=npm
      ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;  # the fuzz targets (libFuzzer), scripts/fuzz.sh
    *) echo "scripts/deps.sh: unknown package group '$group' (known: web, fuzz)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${!commands[@]}"; do
  command -v "${commands[$p]}" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install these Debian packages as root: ${missing[*]}" >&2
  exit 1
fi
