#!/usr/bin/env bash
# The main job: the simulator plays the typical event (Ctrl+C on button 1, button 1 pressed)
# and prints every forced key pass with its tick.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
"$top/tools/build.sh" native >/dev/null
exec "$top/build/native/simulator/t63sim" --example
