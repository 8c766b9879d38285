#!/usr/bin/env bash
# Configures (once) and builds the tree into ./build with Ninja; arguments name targets
# (`programs` for the programs and the demo generator only), none builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DKX_WERROR=ON >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
