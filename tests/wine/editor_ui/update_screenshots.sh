#!/usr/bin/env bash
# Crops the window pictures of the last editor_ui_window run into docs/editor-*.png.
# Usage: tests/wine/editor_ui/update_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
shots=$tree/wine-runs/editor_ui_window/shots
ls "$shots"/editor-*.rect >/dev/null 2>&1 || { echo "no pictures in $shots: run the editor_ui_window test first" >&2; exit 1; }
for rect in "$shots"/editor-*.rect; do
  name=$(basename "$rect" .rect)
  read -r x y w h <"$rect"
  convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/$name.png"
  echo "docs/$name.png"
done
