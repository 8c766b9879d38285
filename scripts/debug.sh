#!/usr/bin/env bash
# Builds the whole tree without optimisation (CMAKE_BUILD_TYPE=Debug, warnings are errors) into
# ./build-debug and runs its tests headless, as ./test does for ./build. Arguments go to ctest
# (`scripts/debug.sh -L unit` for the unit tests only); -j N sets the build's and ctest's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
if [ "${1:-}" = "-j" ] && [ $# -ge 2 ]; then
  jobs=$2
  shift 2
fi

out=build-debug
if [ ! -f $out/build.ninja ]; then
  cmake -S . -B $out -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKX_WERROR=ON >/dev/null
fi
cmake --build $out -j "$jobs"

export SDL_VIDEODRIVER=offscreen
export QT_QPA_PLATFORM=offscreen
export ALSOFT_DRIVERS=null
export SDL_AUDIODRIVER=dummy
(cd $out && ctest --output-on-failure -j "$jobs" "$@")
