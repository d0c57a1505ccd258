#!/usr/bin/env bash
# Puts the pictures of the last editor_ui_file_menu run into docs/editor-game-program.png: the File
# popup with the pointer on "Game program...", beside the program dialog it opens.
# Usage: tests/wine/editor_ui/update_game_program_screenshot.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
shots=$tree/wine-runs/editor_ui_file_menu/shots
parts=()
for name in game-program-menu game-program-dialog; do
  [ -f "$shots/$name.rect" ] || { echo "no pictures: run the editor_ui_file_menu test first" >&2; exit 1; }
  read -r x y w h <"$shots/$name.rect"
  convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$name-cropped.png"
  parts+=("$shots/$name-cropped.png")
done
convert "${parts[0]}" -size 12x1 xc:white "${parts[1]}" -background white -gravity north +append \
  +repage "$top/docs/editor-game-program.png"
echo "docs/editor-game-program.png"
