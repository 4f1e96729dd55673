#!/usr/bin/env bash
# Builds and runs every benchmark; each prints "figure <name> <value> <unit>" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja > build.configure.log 2>&1 || { cat build.configure.log; exit 1; }
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build/bench/*/*bench*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $b"
  "$b"
done
echo "== start to the first rendered menu frame, offscreen"
best=""
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  build/nightwood --screenshot /tmp/nw_bench_menu.png --frames 1 --scene Menu --quiet > /dev/null
  t1=$(date +%s%N)
  ms=$(( (t1 - t0) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "figure start_to_menu_frame_ms $best ms"
echo "== Scene1 rendered offscreen at 1280x720"
build/nightwood --screenshot /tmp/nw_bench_scene1.png --scene Scene1 --frames 300 --size 1280x720 --measure-fps --quiet
echo "== what ships: the stripped game, its assets and scenes"
strip -o /tmp/nw_bench_stripped build/nightwood
bin=$(stat -c %s /tmp/nw_bench_stripped)
data=$(du -sb assets scenes | awk '{s += $1} END {print s}')
awk -v b="$bin" -v d="$data" 'BEGIN { printf "figure binary_stripped_mb %.2f MB\nfigure ship_size_stripped_mb %.2f MB\n", b/1048576, (b+d)/1048576 }'
