#!/usr/bin/env bash
# Makes the pictures of the user's guide, docs/guide-*.png, under Wine: runs the editor_end_to_end
# test (the installed programs over the sample installation: a player chosen, a recording, Save,
# the button played into notepad) and the editor_guide_shots program (a new installation with its
# first game, the driver warning, the menus, the About window), then crops each picture to the
# window it shows.
# Usage: tests/wine/editor_files/update_guide_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=$(realpath "${1:-$top/build/win64}")
sample=$top/tools/sample_install

cmake --build "$tree" --target editor_run_demo editor_guide_shots editor_hold_wine_test \
  editor_sets_wine_test t63joy pindle kelmar >/dev/null
ctest --test-dir "$tree" -R '^(editor_end_to_end|editor_hold|editor_sets)$' --output-on-failure >/dev/null ||
  { echo "the editor_end_to_end, editor_hold or editor_sets run failed: no pictures made" >&2; exit 1; }
bash "$top/tools/wine/harness.sh" --build-dir "$tree" --name editor_guide_shots \
  --install "$tree/driverhost/win32/t63joy.exe" --install "$tree/editor/win32/app/kelmar.exe" \
  --index "$sample/ProfileIndex.dat" --profiles "$sample/profile" \
  --defaults "$sample/defaultprofile" --copy "$sample/settings.reg=settings.reg" --timeout 120 \
  -- "$tree/tests/wine/editor_files/editor_guide_shots.exe"

# Picture of a run, name in the guide.
pictures=(
  "editor_guide_shots guide-new guide-start"
  "editor_guide_shots guide-add-game guide-add-game"
  "editor_guide_shots guide-first-game guide-first-game"
  "editor_end_to_end run-2-player guide-player"
  "editor_end_to_end run-3-panel guide-recording"
  "editor_end_to_end run-4-recorded guide-recorded"
  "editor_end_to_end run-5-saved guide-saved"
  "editor_end_to_end run-6-notepad guide-play"
  "editor_guide_shots guide-driver-missing guide-driver-missing"
  "editor_guide_shots guide-file-menu guide-file-menu"
  "editor_guide_shots guide-calibrate guide-calibrate"
  "editor_guide_shots guide-about guide-about"
  "editor_hold hold-panel-menu guide-hold-menu"
  "editor_hold hold-edit-menu guide-hold-checked"
  "editor_sets sets-mode-menu guide-mode-menu"
  "editor_sets sets-interval guide-mode-interval"
  "editor_sets sets-first-toggle guide-mode-toggle"
  "editor_sets sets-shift-repeat guide-shift-set"
)
for entry in "${pictures[@]}"; do
  read -r run shot name <<<"$entry"
  shots=$tree/wine-runs/$run/shots
  read -r x y w h <"$shots/$shot.rect"
  convert "$shots/$shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/$name.png"
  echo "docs/$name.png"
done
