#!/usr/bin/env bash
# Measures the driver host's CPU under Wine while a timed macro only waits (button 1: "A, wait
# 10 s, B", nothing else playing) beside its idle share in the same run: idle, the wait, idle again
# (the idle share is the mean of the two spells, so that a drift over the run weighs on both).
# Prints each share and the ratio of the wait to the idle mean; a ratio above 1.2 is marked OVER.
# The host's tick thread sleeps through such a wait (driverhost/tick_need.h).
#
# Usage: tools/measure_wait_cpu.sh [--phase SECONDS] [BUILD_DIR]  (defaults: 8 s, build/win64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
phase=8 build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --phase) phase=${2:?}; shift 2 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
[ "$phase" -le 9 ] || { echo "measure: a phase lasts at most 9 s (the wait is 10 s)" >&2; exit 2; }
build=${build:-$top/build/win64}
source "$top/tools/wine/host_probe.sh"
run_host_probe "$top" "$build" measure_wait_cpu driverhost_wait_probe "$((90 + 3 * phase))" $((phase * 1000))

echo "machine: $(uptime)"
python3 - "$run" "$samples" <<'PY'
import os, sys

run, samples_path = sys.argv[1], sys.argv[2]
phases = {}
for line in open(os.path.join(run, "probe.txt")):
    parts = line.split()
    if parts[0] == "phase":
        phases.setdefault(parts[1], {})[parts[3]] = int(parts[5])
samples = []
for line in open(samples_path):
    ms, name, pid, ns = line.split()
    samples.append((int(ms), int(pid), int(ns)))

def share(name):
    """The host's CPU share (% of one core) between its first and last sample in the phase."""
    start, end = phases[name]["start"], phases[name]["end"]
    inside = [s for s in samples if start <= s[0] <= end]
    if len(inside) < 2:
        return None
    pid = max(set(s[1] for s in inside), key=[s[1] for s in inside].count)
    inside = [s for s in inside if s[1] == pid]
    if len(inside) < 2 or inside[-1][0] == inside[0][0]:
        return None
    return (inside[-1][2] - inside[0][2]) / 1e6 / (inside[-1][0] - inside[0][0]) * 100

shares = {name: share(name) for name in ("idle", "wait", "idle2")}
for name, value in shares.items():
    print(f"host CPU {name:6s} {value:.4f} %" if value is not None else f"host CPU {name}: no samples")
if None in shares.values():
    sys.exit(1)
idle = (shares["idle"] + shares["idle2"]) / 2
ratio = shares["wait"] / idle if idle > 0 else float("inf")
mark = "OVER" if ratio > 1.2 else "ok"
print(f"wait / idle mean: {ratio:.2f}x (limit 1.2x) {mark}")
PY
