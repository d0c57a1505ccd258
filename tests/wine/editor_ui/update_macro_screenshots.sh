#!/usr/bin/env bash
# Puts the pictures of the last editor_ui_macro and editor_ui_dpi runs into docs/: the panel's menu
# with Add mouse step open, the Wait after step window with a wait typed, and the timeline window
# at 100 and 200 %.
# Usage: tests/wine/editor_ui/update_macro_screenshots.sh [build tree, default build/win64]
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

crop editor_ui_macro editor-mouse-menu macro-mouse-menu
crop editor_ui_macro editor-wait-dialog-typed macro-wait
crop editor_ui_macro editor-timeline-en-100 macro-timeline
crop editor_ui_dpi editor-timeline-en-200 macro-timeline-200
