#!/usr/bin/env bash
# Makes docs/editor-languages.png: the main window at rest in every language, one picture each, as
# the editor_ui_texts runs took them (build/<tree>/wine-runs/editor_ui_texts*/shots: the languages
# of other code pages than 1252 have runs of their own).
# Usage: tests/wine/editor_ui/make_language_sheet.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
# Language index, picture name, caption.
languages=(
  "0 en English" "1 fr French" "2 de German" "3 it Italian" "4 es Spanish" "5 ru Russian"
  "6 pt Portuguese" "7 nl Dutch" "8 ja Japanese" "9 zh-Hant Chinese,_traditional"
  "11 zh-Hans Chinese,_simplified" "12 pt-12 Portuguese_(index_12)"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tiles=()
for entry in "${languages[@]}"; do
  read -r index name caption <<<"$entry"
  shots=$tree/wine-runs/editor_ui_texts/shots
  [ -d "$tree/wine-runs/editor_ui_texts_$name/shots" ] && shots=$tree/wine-runs/editor_ui_texts_$name/shots
  [ -f "$shots/editor-main-$name.rect" ] || { echo "no picture of $name in $shots: run the editor_ui_texts tests first" >&2; exit 1; }
  read -r x y w h <"$shots/editor-main-$name.rect"
  convert "$shots/editor-main-$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$index.png"
  tiles+=(-label "Language $index: ${caption//_/ }" "$work/$index.png")
done
montage "${tiles[@]}" -tile 3x -geometry +8+8 -pointsize 16 -background '#f0f0f0' -depth 8 \
  "$top/docs/editor-languages.png"
echo "docs/editor-languages.png"
