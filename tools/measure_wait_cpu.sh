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
python3 "$top/tools/wine/phase_shares.py" "$run" "$samples" wait "wait"
