#!/usr/bin/env bash
# Clicks through the installer and the uninstaller under Wine (in the installer tests' own prefix)
# and crops their pages into docs/install-*.png and docs/uninstall-*.png.
# Usage: tests/wine/installer/make_screenshots.sh [build tree, default build/win64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
tree=${1:-$top/build/win64}
cmake --build "$tree" --target installer installer_pictures >/dev/null
bash "$top/tools/wine/harness.sh" --build-dir "$tree" --name installer_pictures \
  --prefix wineprefix-installer --no-settings --timeout 120 \
  --copy "$(ls "$tree"/installer/*-setup.exe)=setup.exe" \
  -- "$tree/tests/wine/installer/installer_pictures.exe"
shots=$tree/wine-runs/installer_pictures/shots
for rect in "$shots"/*.rect; do
  name=$(basename "$rect" .rect)
  read -r x y w h <"$rect"
  convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/$name.png"
  echo "docs/$name.png"
done
