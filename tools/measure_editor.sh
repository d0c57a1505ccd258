#!/usr/bin/env bash
# Measures the editor under Wine and prints three figures with their limits:
#   start of kelmar.exe to its main window shown and idle, as a ratio to Wine's notepad started the
#   same way in the same run (limit 1.5); its CPU share while idle with the hover help, the
#   scrolling title and the controller poll running, over SECONDS (limit 0.3 % of one core); the
#   median time from a key press to the recording panel showing the key (limit 50 ms). The idle
#   editor has its timeline window open. Beside the
#   idle share, the floor of this run: a window with the same three timers doing nothing
#   (tools/wine/idle_floor.sh).
#
# Usage: tools/measure_editor.sh [BUILD_DIR] [SECONDS]   (default build/win64, 30 s)
# Builds kelmar.exe and editor_probe.exe in BUILD_DIR (a win64 tree) when needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win64}")
seconds=${2:-30}
cmake --build "$build" --target kelmar editor_probe -j2 >/dev/null
kelmar="$build/editor/win32/app/kelmar.exe"
probe="$build/tests/wine/editor_ui/editor_probe.exe"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
BRANNOC_IDLE_SECONDS=$seconds bash "$top/tools/wine/harness.sh" --build-dir "$build" \
  --name editor_measure --run-installed --install "$kelmar" \
  --index "$top/tests/wine/editor_ui/data/ProfileIndex.dat" \
  --timeout $((seconds + 240)) -- "$probe" >"$log" 2>&1 &
harness=$!

for _ in $(seq 2400); do grep -q '^ready' "$log" && break; sleep 0.1; done
grep -q '^ready' "$log" || { cat "$log" >&2; echo "measure: the idle editor did not get ready" >&2; exit 1; }

source "$top/tools/wine/prefix_processes.sh"  # prefix_pid, cpu_share
editor=$(prefix_pid kelmar.exe)
[ -n "$editor" ] || { echo "measure: kelmar.exe process not found" >&2; exit 1; }
# In nanoseconds, as the floor is: an idle program's clock ticks are too few to tell 0.5 % from 0.6.
read -r share _ < <(cpu_share "$editor" "" "$seconds")
wait "$harness" || true

# The floor: a window with the editor's three timers (hover help, controller poll, title; the
# probe prints their periods) whose timer messages do nothing, measured for as long.
periods=$(sed -n 's/^timers //p' "$log")
[ -n "$periods" ] || { cat "$log" >&2; echo "measure: the probe named no timers" >&2; exit 1; }
# shellcheck disable=SC2086  # one argument per period
read -r floor _ < <(bash "$top/tools/wine/idle_floor.sh" "$build" "$seconds" $periods)

grep -E '^(start|key|timeline)' "$log"
awk -v share="$share" -v seconds="$seconds" -v floor="$floor" 'BEGIN {
  printf "idle: kelmar.exe %.3f %% of one core over %d s\n", share, seconds
  printf "floor: a window with the same three timers doing nothing, same length: %.3f %%", floor
  if (floor > 0) printf " (the editor is %.2fx it)", share / floor
  printf "\n"
  printf "limits: idle share %.3f %% (at most 0.3): %s\n", share, (share <= 0.3 ? "ok" : "OVER")
  if (floor > 0) printf "limits: idle %.2fx the floor (at most 4): %s\n", share / floor, (share / floor <= 4 ? "ok" : "OVER")
}'
# The probe's lines end in CR LF: the figures are taken as numbers, not as text.
awk '{ sub(/\r$/, "") }
     /^start:/ { r = $NF + 0; printf "limits: start ratio %.2f (at most 1.50): %s\n", r, (r <= 1.5 ? "ok" : "OVER") }
     /^key to panel:/ { m = $5 + 0; n = $(NF - 3); sub(/\(/, "", n)
                        printf "limits: key median %s ms (under 50): %s\n", m,
                               (n == 0 ? "NO FIGURE" : (m < 50 ? "ok" : "OVER")) }' "$log"
