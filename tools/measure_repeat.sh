#!/usr/bin/env bash
# Measures button modes through the driver host under Wine. First a button repeating every 100 ms
# held 2 s into a window in front: its plays (20 or 21) and how far each key-down came from its
# place (k times 100 ms after the first), median, 90th percentile and maximum, beside the same
# figures for each play's key-up from its key-down (8 ticks with no sleep between: what the
# delivery of the messages adds on its own). Then the host's CPU while a toggled repeat of 1000 ms runs alone
# beside its idle share in the same run: idle, the toggle, idle again (the idle share is the mean
# of the two spells). Prints each share and the ratio of the toggle to the idle mean; a ratio
# above 1.2 is marked OVER. The host's tick thread sleeps between the plays (driverhost/tick_need.h).
#
# Usage: tools/measure_repeat.sh [--phase SECONDS] [BUILD_DIR]  (defaults: 8 s, build/win64)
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
build=${build:-$top/build/win64}
source "$top/tools/wine/host_probe.sh"
run_host_probe "$top" "$build" measure_repeat driverhost_repeat_probe "$((100 + 3 * phase))" $((phase * 1000))

echo "machine: $(uptime)"
python3 - "$run" <<'PY'
import os, sys

for line in open(os.path.join(sys.argv[1], "probe.txt")):
    parts = line.split()
    if not parts:
        continue
    if parts[0] == "repeat":
        plays, median, p90, worst = int(parts[2]), int(parts[4]), int(parts[6]), int(parts[8])
        mark = "ok" if plays in (20, 21) else "WRONG COUNT"
        print(f"repeat every 100 ms held 2 s: {plays} plays ({mark}); off their places by "
              f"median {median} us, 90th percentile {p90} us, max {worst} us")
    elif parts[0] == "offsets_us":
        offsets = [int(x) for x in parts[1:]]
        print("  each play from its place, us:", " ".join(parts[1:]))
        if len(offsets) > 2:
            # The grid the later plays keep, its origin their median: how far each is from it,
            # and how far the first play (taken up at the press) came after it.
            later = sorted(offsets[1:])
            origin = later[len(later) // 2]
            spread = sorted(abs(o - origin) for o in offsets[1:])
            print(f"  plays 2 on from the grid they keep: median {spread[len(spread) // 2]} us, "
                  f"90th percentile {spread[(len(spread) - 1) * 9 // 10]} us, max {spread[-1]} us; "
                  f"the first play {-origin} us after that grid's origin")
    elif parts[0] == "delivery":
        print(f"  beside it, each play's key-up from its key-down (8 ticks, no sleep between): "
              f"off by median {parts[4]} us, 90th percentile {parts[6]} us, max {parts[8]} us")
    elif parts[0] == "toggle":
        print(f"toggled repeat of 1000 ms: {parts[2]} key passes over the phase")
PY
python3 "$top/tools/wine/phase_shares.py" "$run" "$samples" toggle "toggled repeat"
