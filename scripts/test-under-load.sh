#!/usr/bin/env bash
# Runs ./test with the machine loaded: N busy processes (default: twice the processors) spin beside
# it for the whole run and are stopped at its end. Arguments after N go to ./test (ctest).
# Run it from a fresh clone, so the build is the suite's own.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-$((2 * $(nproc)))}
shift || true
busy=()
for _ in $(seq 1 "$n"); do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null || true' EXIT
echo "test-under-load: $n busy processes beside ./test (load $(cut -d" " -f1 /proc/loadavg))"
./test "$@"
