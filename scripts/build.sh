#!/usr/bin/env bash
# Configures (once) and builds the tree into ./build with Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DKX_WERROR=ON >/dev/null
fi
cmake --build build -j "$(nproc)"
