#!/usr/bin/env bash
# The main job.
# 1. The simulator plays the typical event (Ctrl+C on button 1, button 1 pressed) and prints every
#    forced key pass with its tick.
# 2. When mingw-w64 and Wine are present (skip with --sim-only): builds the Windows programs in
#    build/win64, installs them into that tree's Wine prefix, starts the driver host (with its
#    controller window) and the agent, lets button 1 type "Hello" into notepad through the whole
#    chain, and saves the screen as build/win64/wine-runs/run/shots/run.png (only with --host-only).
#    With no display, a virtual one is used. BRANNOC_WIN_TREE names another win64 build tree.
# 3. The whole chain from the editor (the default; --host-only runs step 2 instead): over the
#    sample installation (tools/sample_install), the driver host, the agent, notepad and the editor
#    run; the editor is driven as a user would (player Ann selected, panel 2 clicked, Shift+H, i,
#    Pause, Ctrl+S typed), button 2 is pressed through the driver host and notepad must get "Hi".
#    With no display each step is saved as build/win64/wine-runs/run-editor/shots/run-*.png; with
#    a display the programs stay up until the editor is closed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sim_only=0
editor_chain=1
case "${1:-}" in
  --sim-only) sim_only=1 ;;
  --host-only) editor_chain=0 ;;
  --editor | "") ;;
  *) echo "usage: tools/run.sh [--sim-only | --host-only]" >&2; exit 2 ;;
esac

"$top/tools/setup.sh"
"$top/tools/build.sh" native >/dev/null
"$top/build/native/simulator/t63sim" --example

[ "$sim_only" -eq 0 ] || exit 0
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "run: mingw-w64 or Wine missing: the Windows programs are not started" >&2
  exit 0
fi

win=${BRANNOC_WIN_TREE:-$top/build/win64}
if [ "$editor_chain" -eq 1 ]; then
  echo
  echo "run: building the driver host, the agent and the editor in $win"
  "$top/tools/build.sh" win64 --dir "$win" t63joy pindle kelmar editor_run_demo >/dev/null
  sample=$top/tools/sample_install
  run_timeout=180
  if [ -n "${DISPLAY:-}" ]; then
    export BRANNOC_KEEP_RUNNING=1
    run_timeout=3600
    echo "run: the programs stay up on $DISPLAY: close the editor window (or press Ctrl+C here) to end them all"
  fi
  echo "run: the editor records Shift+H, i on button 2, saves, and button 2 types into notepad"
  bash "$top/tools/wine/harness.sh" --build-dir "$win" --name run-editor --timeout "$run_timeout" \
    --install "$win/driverhost/win32/t63joy.exe" --install "$win/agent/win32/pindle.exe" \
    --install "$(find "$win/editor" -name kelmar.exe -print -quit)" \
    --index "$sample/ProfileIndex.dat" --profiles "$sample/profile" \
    --defaults "$sample/defaultprofile" --copy "$sample/settings.reg=settings.reg" \
    -- "$win/tests/wine/editor_files/editor_run_demo.exe"
  echo "run: screenshots $win/wine-runs/run-editor/shots/run-*.png"
  exit 0
fi
echo
echo "run: building the driver host and the agent in $win"
"$top/tools/build.sh" win64 --dir "$win" t63joy pindle driverhost_run_demo >/dev/null
installs=(--install "$win/driverhost/win32/t63joy.exe" --install "$win/agent/win32/pindle.exe")
# The editor joins the installation once it builds; the run does not start it.
if cmake --build "$win" -j "$(nproc)" --target kelmar >/dev/null 2>&1; then
  editor=$(find "$win/editor" -name kelmar.exe -print -quit)
  [ -z "$editor" ] || installs+=(--install "$editor")
fi
echo "run: starting the driver host and the agent under Wine"
bash "$top/tools/wine/harness.sh" --build-dir "$win" --name run --timeout 120 "${installs[@]}" \
  -- "$win/tests/wine/driverhost/driverhost_run_demo.exe"
echo "run: screenshot $win/wine-runs/run/shots/run.png"
