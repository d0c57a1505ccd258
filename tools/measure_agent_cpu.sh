#!/usr/bin/env bash
# Measures the agent's CPU time while it runs idle under Wine with the fake driver present (the
# 124 ms timer looking at the program in front, probing the driver and polling the joystick), as a
# share of one core, against a baseline run first in the same session: the bare
# timeBeginPeriod(1) + Sleep(1) loop (bare_tick_loop.exe), which shows what a millisecond timer
# costs on this machine right now. The agent is measured four times, with the same window in front:
# while no game names its program, while a game does (that game's table in use), then in the
# other order; each share is the mean of its two runs.
#
# Usage: tools/measure_agent_cpu.sh [BUILD_DIR] [SECONDS]   (default build/win64, 30 s each run)
# Needs pindle.exe, agent_idle_probe.exe and bare_tick_loop.exe built in BUILD_DIR (a win64 tree).
# Prints the share of the agent process and of the Wine server of the run's prefix (which also
# serves the fake driver in the probe), each beside the baseline's and the ratio to it; the ratio
# of the run with a named program to the one without; then the floor of this run, a window with
# the agent's timer doing nothing (tools/wine/idle_floor.sh), the mean of two runs between the
# agent's.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win64}")
seconds=${2:-30}
pindle="$build/agent/win32/pindle.exe"
probe="$build/tests/wine/agent/agent_idle_probe.exe"
loop="$build/tests/wine/driverhost/bare_tick_loop.exe"
for f in "$pindle" "$probe" "$loop"; do
  [ -f "$f" ] || { echo "measure: $f not built" >&2; exit 2; }
done

log=$(mktemp)
trap 'rm -f "$log" "$log.0" "$log.1" "$log.floor"' EXIT

source "$top/tools/wine/prefix_processes.sh"  # prefix_pid, cpu_share
# The baseline: the bare loop on its own, for the same time.
bash "$top/tools/wine/harness.sh" --build-dir "$build" --name agent_baseline --install "$loop" \
  --timeout $((seconds + 60)) -- "$loop" $((seconds + 3)) base.txt >"$log" 2>&1 &
harness=$!
base_pid=""
for _ in $(seq 600); do base_pid=$(prefix_pid bare_tick_loop.exe); [ -n "$base_pid" ] && break; sleep 0.1; done
[ -n "$base_pid" ] || { cat "$log" >&2; echo "measure: the baseline did not start" >&2; exit 1; }
sleep 1
read -r base base_server < <(cpu_share "$base_pid" "$(prefix_pid 'wineserver(64)?')" "$seconds")
wait "$harness" || { cat "$log" >&2; echo "measure: the baseline failed" >&2; exit 1; }

# The agent idle; prints "agent% server%". $1: 1 when a game names the program in front.
measure_agent() {
  BRANNOC_IDLE_SECONDS=$((seconds + 5)) BRANNOC_IDLE_NAMED=$1 bash "$top/tools/wine/harness.sh" \
    --build-dir "$build" --name "agent_idle_named_$1" --install "$pindle" \
    --timeout $((seconds + 60)) -- "$probe" >"$log" 2>&1 &
  local harness=$! agent
  for _ in $(seq 600); do grep -q '^ready' "$log" && break; sleep 0.1; done
  grep -q '^ready' "$log" || { cat "$log" >&2; echo "measure: the agent did not get ready" >&2; exit 1; }
  agent=$(prefix_pid pindle.exe)
  [ -n "$agent" ] || { echo "measure: agent process not found" >&2; exit 1; }
  cpu_share "$agent" "$(prefix_pid 'wineserver(64)?')" "$seconds"
  wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed" >&2; exit 1; }
  grep '^done' "$log" >&2 || true
}
# The floor: a window with the agent's timer (the probe prints its period) doing nothing,
# measured for as long; appends "process% server%" to $log.floor.
measure_floor() {
  local period
  period=$(sed -n 's/^timer //p' "$log")
  [ -n "$period" ] || { cat "$log" >&2; echo "measure: the probe named no timer" >&2; exit 1; }
  bash "$top/tools/wine/idle_floor.sh" "$build" "$seconds" "$period" >>"$log.floor"
}
# Without, with, with, without: a drift of the machine over the runs weighs on both alike. The
# floor runs between each pair, for the same reason: one run of it swings by a quarter.
for pair in "0 1" "1 0"; do
  read -r first second <<<"$pair"
  measure_agent "$first" >>"$log.$first"
  measure_floor
  measure_agent "$second" >>"$log.$second"
done
mean() { awk '{a += $1; s += $2} END {printf "%.3f %.3f\n", a / NR, s / NR}' "$1"; }
read -r share server < <(mean "$log.0")
read -r named named_server < <(mean "$log.1")
read -r floor floor_server < <(mean "$log.floor")
floors=$(awk '{printf "%s%.3f", (NR > 1 ? ", " : ""), $1}' "$log.floor")

echo "machine: $(uptime)"
python3 - "$share" "$server" "$base" "$base_server" "$seconds" "$floor" "$floor_server" \
  "$named" "$named_server" "$floors" <<'PY'
import sys
(agent, server, base, base_server, seconds, floor, floor_server, named,
 named_server) = map(float, sys.argv[1:10])
floors = sys.argv[10]
r = lambda v, b: f"{v / b:.2f}x" if b > 0 else "-"
# Each limit's line says OVER when its figure is above it.
over = lambda v, limit: " OVER" if v > limit else ""
print(f"over {seconds:.0f} s, % of one core; baseline: bare Sleep(1) loop of this run")
print(f"baseline loop       {base:7.3f}   wine server beside it {base_server:7.3f}")
print(f"agent idle          {agent:7.3f} ({r(agent, base)} the baseline; target <= 0.2"
      f"{over(agent, 0.2)})")
print(f"wine server (agent and fake driver together) {server:7.3f} ({r(server, base_server)} "
      f"the baseline's)")
print(f"agent idle, a game names the program in front {named:7.3f} ({r(named, agent)} the run "
      f"without; target <= 1.10{over(named / agent if agent > 0 else 0, 1.10)}); wine server "
      f"{named_server:7.3f} ({r(named_server, server)})")
print(f"floor: a window with the agent's timer doing nothing {floor:7.3f} (mean of {floors}) "
      f"(the agent is {r(agent, floor)} it; limit 1.6{over(agent / floor if floor > 0 else 0, 1.6)}); "
      f"wine server beside it {floor_server:7.3f}")
PY
