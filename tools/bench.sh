#!/usr/bin/env bash
# Builds and runs every benchmark; each prints "figure <name> <value> <unit>" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja > build.configure.log 2>&1 || { cat build.configure.log; exit 1; }
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build/bench/*/nw_bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b"
done
