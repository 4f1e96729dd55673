#!/usr/bin/env bash
# Writes the WAV files the audio loader tests read (tests/audio/data/): the
# menu click decoded from its Ogg file, as 16-bit mono and as 8-bit stereo,
# so the tests can hold both decoders to the same sound.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DATA="$ROOT/tests/audio/data"
mkdir -p "$DATA"
src="$ROOT/assets/sounds/menu_click.ogg"
sox -R -V1 "$src" -b 16 -c 1 -e signed-integer "$DATA/menu_click_16bit_mono.wav"
sox -R -V1 "$src" -b 8 -c 2 -e unsigned-integer --no-dither "$DATA/menu_click_8bit_stereo.wav"
echo "fixtures: wrote $DATA/menu_click_16bit_mono.wav, $DATA/menu_click_8bit_stereo.wav"
