#!/usr/bin/env bash
# Puts the pictures of the last editor_ui_controller and editor_ui_controller_200 runs into docs/:
# the controller list (the main window, two pads, the first read with its right trigger on button
# 2, named beside it) and the Controller inputs window waiting for an input, at 100 and 200 %,
# and the shift taking an input from a button.
# Usage: tests/wine/editor_ui/update_controller_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}

# Crops run RUN's picture NAME to its window into docs/guide-OUT.png.
crop() {
  local shots=$tree/wine-runs/$1/shots x y w h
  [ -f "$shots/$2.rect" ] || { echo "no pictures: run the $1 test first" >&2; exit 1; }
  read -r x y w h <"$shots/$2.rect"
  convert "$shots/$2.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/guide-$3.png"
  echo "docs/guide-$3.png"
}

crop editor_ui_controller controller-list controller-list
crop editor_ui_controller controller-inputs-waiting controller-inputs
crop editor_ui_controller controller-inputs-shift controller-inputs-shift
crop editor_ui_controller_200 controller-list-200 controller-list-200
crop editor_ui_controller_200 controller-inputs-waiting-200 controller-inputs-200
