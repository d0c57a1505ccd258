#!/usr/bin/env bash
# Crops the window pictures of the last file-command Wine runs into docs/editor-*.png.
# Usage: tests/wine/editor_files/update_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
found=0
for run in editor_add_game editor_file_commands editor_recovery; do
  shots=$tree/wine-runs/$run/shots
  for rect in "$shots"/editor-*.rect; do
    [ -f "$rect" ] || continue
    name=$(basename "$rect" .rect)
    read -r x y w h <"$rect"
    convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/$name.png"
    echo "docs/$name.png"
    found=1
  done
done
[ "$found" -eq 1 ] || { echo "no pictures: run the editor_add_game, editor_file_commands and editor_recovery tests first" >&2; exit 1; }
