#!/usr/bin/env bash
# Regenerates every sound of the game into assets/sounds/ from sox and
# espeak-ng recipes: layered noise and tones, filtered and enveloped, and the
# four spoken recordings read from assets/sounds/recordings.json.
#
#   tools/sounds/generate.sh            all sounds
#   tools/sounds/generate.sh footsteps  one group (footsteps, doors, devices,
#                                       creatures, atmosphere, recordings)
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT="$ROOT/assets/sounds"

for tool in sox espeak-ng jq bc; do
  if ! command -v "$tool" >/dev/null; then
    echo "generate.sh: '$tool' is missing (apt-get install sox libsox-fmt-all espeak-ng jq bc)" >&2
    exit 1
  fi
done
if ! sox -h 2>/dev/null | grep -q ' vorbis'; then
  echo "generate.sh: this sox cannot write Ogg Vorbis (apt-get install libsox-fmt-all)" >&2
  exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
MADE=()

# shellcheck source=lib.sh
source "$HERE/lib.sh"

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(footsteps doors devices creatures atmosphere recordings)
for group in "${groups[@]}"; do
  if [ ! -f "$HERE/$group.sh" ]; then
    echo "generate.sh: no recipe group '$group' (see $HERE)" >&2
    exit 1
  fi
  echo "sounds: $group"
  # shellcheck disable=SC1090
  source "$HERE/$group.sh"
done

total=0
for f in "${MADE[@]}"; do total=$((total + $(stat -c %s "$OUT/$f"))); done
echo "sounds: wrote ${#MADE[@]} files, $((total / 1024)) KiB"
