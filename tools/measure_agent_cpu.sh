#!/usr/bin/env bash
# Measures the agent's CPU time while it runs idle under Wine for 30 s with the fake driver
# present (the 124 ms timer opening the driver and polling the joystick), as a share of one core.
#
# Usage: tools/measure_agent_cpu.sh [BUILD_DIR] [SECONDS]   (default build/win64, 30 s)
# Needs pindle.exe and agent_idle_probe.exe built in BUILD_DIR (a win64 tree).
# Prints the agent process's own share and, for reference, that of the Wine server of the run's
# prefix (which also serves the fake driver in the probe).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win64}")
seconds=${2:-30}
pindle="$build/agent/win32/pindle.exe"
probe="$build/tests/wine/agent/agent_idle_probe.exe"
for f in "$pindle" "$probe"; do
  [ -f "$f" ] || { echo "measure: $f not built" >&2; exit 2; }
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
BRANNOC_IDLE_SECONDS=$((seconds + 5)) bash "$top/tools/wine/harness.sh" --build-dir "$build" \
  --name agent_idle --install "$pindle" --timeout $((seconds + 60)) -- "$probe" >"$log" 2>&1 &
harness=$!

for _ in $(seq 600); do grep -q '^ready' "$log" && break; sleep 0.1; done
grep -q '^ready' "$log" || { cat "$log" >&2; echo "measure: the agent did not get ready" >&2; exit 1; }

# The processes of this build tree's Wine prefix only.
prefix_pid() {  # name pattern
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$build/wineprefix"; then
      echo "$pid"
      return
    fi
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

agent=$(prefix_pid 'pindle\.exe')
server=$(prefix_pid 'wineserver')
[ -n "$agent" ] || { echo "measure: agent process not found" >&2; exit 1; }
hz=$(getconf CLK_TCK)
a0=$(cpu_ticks "$agent")
s0=${server:+$(cpu_ticks "$server")}
t0=$(date +%s.%N)
sleep "$seconds"
a1=$(cpu_ticks "$agent")
s1=${server:+$(cpu_ticks "$server")}
t1=$(date +%s.%N)
wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed" >&2; exit 1; }

awk -v a=$((a1 - a0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
  wall = t1 - t0; cpu = a / hz
  printf "agent CPU time: %.2f s over %.1f s = %.3f%% of one core (target <= 0.5%%)\n", cpu, wall, 100 * cpu / wall }'
if [ -n "$server" ]; then
  awk -v s=$((s1 - s0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
    wall = t1 - t0
    printf "wine server (agent and fake driver together): %.3f%% of one core\n", 100 * s / hz / wall }'
fi
grep '^done' "$log" || true
