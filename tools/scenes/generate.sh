#!/usr/bin/env bash
# Regenerates the game's pictures, clip sets and both scenes from their
# generators. Repeatable: files that come out the same are not rewritten.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 tools/pictures/make_pictures.py
python3 tools/scenes/make_clips.py
python3 tools/scenes/make_scene1.py
python3 tools/scenes/make_menu.py
