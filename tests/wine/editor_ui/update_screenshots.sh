#!/usr/bin/env bash
# Crops the window pictures of the last editor_ui_window, editor_ui_session and editor_ui_dpi runs
# (the dpi run: the main and About windows at 150 and 200 %, and the German main window) into
# docs/editor-*.png.
# Usage: tests/wine/editor_ui/update_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
found=0
for run in editor_ui_window editor_ui_session editor_ui_dpi; do
  shots=$tree/wine-runs/$run/shots
  for rect in "$shots"/editor-*.rect; do
    [ -e "$rect" ] || continue
    found=1
    name=$(basename "$rect" .rect)
    read -r x y w h <"$rect"
    convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/$name.png"
    echo "docs/$name.png"
  done
done
[ "$found" = 1 ] || { echo "no pictures: run the editor_ui_window, editor_ui_session and editor_ui_dpi tests first" >&2; exit 1; }
