#!/usr/bin/env bash
# Puts the pictures of the last editor_ui_file_menu run into docs/: editor-game-program.png (the
# File popup with the pointer on "Game program...", beside the program dialog it opens) and
# editor-key-timing.png (the Key timing choices, the one chosen checked).
# Usage: tests/wine/editor_ui/update_file_menu_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
shots=$tree/wine-runs/editor_ui_file_menu/shots

# Crops a picture to the window it was taken of; prints the cropped file's path.
crop() {
  [ -f "$shots/$1.rect" ] || { echo "no pictures: run the editor_ui_file_menu test first" >&2; exit 1; }
  read -r x y w h <"$shots/$1.rect"
  convert "$shots/$1.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1-cropped.png"
  echo "$shots/$1-cropped.png"
}

menu=$(crop game-program-menu)
dialog=$(crop game-program-dialog)
convert "$menu" -size 12x1 xc:white "$dialog" -background white -gravity north +append \
  +repage "$top/docs/editor-game-program.png"
echo "docs/editor-game-program.png"
cp "$(crop key-timing-menu)" "$top/docs/editor-key-timing.png"
echo "docs/editor-key-timing.png"
