#!/usr/bin/env bash
# Measures how closely the driver host under Wine plays a timed macro to its timeline: "A, wait
# 500 ms, left click, B" on button 1, handed over as the agent hands it and played PLAYS times at
# each tick period asked for, in two runs of the host: "quiet", each action timed at the host's
# output by the host's own tick log (when the tick forcing it began, its SendInput call right
# after), and "hooked", timed as each SendInput call is made by a low-level keyboard and mouse hook
# of the probe (which Wine makes every call wait for, so it slows what it measures). Each time is
# counted from A's key-down as the same witness saw it; beside them the key log's tick of each key
# pass (pipe kind 0x101) against the timeline's tick, and the window in front's messages. Prints
# the timeline's figures (common/macro_timeline.h) and, per action, the median and 90th percentile
# of how far it came from its place; more than one tick period off at the host's output is OVER.
#
# Usage: tools/measure_macro_timing.sh [--plays N] [--period MS[,MS...]] [BUILD_DIR]
#   (defaults: 20 plays, 1 ms (the standard key timing), build/win64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plays=20 periods=1 build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --plays) plays=${2:?}; shift 2 ;;
    --period) periods=${2:?}; shift 2 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
build=${build:-$top/build/win64}
"$top/tools/build.sh" win64 --dir "$build" t63joy driverhost_macro_timing_probe >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/measure_macro_timing"
log="$build/wine-runs/measure_macro_timing.log"
mkdir -p "$build/wine-runs"
count=$(echo "$periods" | tr ',' ' ' | wc -w)
BRANNOC_PLAYS=$plays BRANNOC_PERIODS=$periods \
  bash "$top/tools/wine/harness.sh" --build-dir "$build" --name measure_macro_timing \
  --timeout $((60 + count * plays * 6)) \
  --install "$build/driverhost/win32/t63joy.exe" \
  -- "$build/tests/wine/driverhost/driverhost_macro_timing_probe.exe" >"$log" 2>&1 ||
  { cat "$log" >&2; echo "measure: the probe failed (run folder $run)" >&2; exit 1; }

echo "machine: $(uptime)"
python3 - "$run" <<'PY'
import os, sys
from collections import defaultdict

run = sys.argv[1]
plan = defaultdict(dict)  # period -> action -> (tick, ms)
# kind ("hook", "window", "keylog") -> (mode, period) -> play -> action -> us or tick
seen = {kind: defaultdict(lambda: defaultdict(dict)) for kind in ("hook", "window", "keylog")}
press = defaultdict(dict)
tick_files = {}
for line in open(os.path.join(run, "probe.txt")):
    parts = line.split()
    if not parts:
        continue
    if parts[0] == "plan":
        plan[int(parts[1])][parts[2]] = (int(parts[3]), int(parts[4]))
    elif parts[0] in seen:
        seen[parts[0]][(parts[1], int(parts[2]))][int(parts[3])][parts[4]] = int(parts[5])
    elif parts[0] == "press":
        press[(parts[1], int(parts[2]))][int(parts[3])] = int(parts[4])
    elif parts[0] == "ticks":
        tick_files[(parts[1], int(parts[2]))] = os.path.join(run, parts[3])

ACTIONS = ["a_down", "a_up", "click_down", "click_up", "b_down", "b_up"]
NAMES = {"a_down": "A down", "a_up": "A up", "click_down": "click down", "click_up": "click up",
         "b_down": "B down", "b_up": "B up"}

def tick_times(key, period):
    """Each play's actions as the host's tick log timed their ticks (when the tick that forces
    them began, just before its SendInput call). A play is one run of ticks after an idle sleep
    (marked "w"), its first tick forcing A down. Within it the host sleeps through every stretch to
    the next action that is long enough (driverhost/tick_need.h) and then runs the
    ticks from shortly before that action: so the run falls into spells of consecutive ticks, each
    ending at an action after which the host slept, the last at the play's end. A play whose spells
    do not fit the timeline so is left out."""
    runs = []
    for line in open(tick_files[key]):
        parts = line.split()
        if parts[0] == "stalls":
            break
        if len(parts) > 1 or not runs:
            runs.append([])
        runs[-1].append(int(parts[0]))
    p = plan[period]
    moments = sorted(set(p[a][0] for a in ACTIONS) | {p["end"][0]})
    plays = {}
    for play, ticks in enumerate(runs[1:]):  # the first is the warm-up play's
        spells = [[ticks[0]]]
        for before, now in zip(ticks, ticks[1:]):
            # A sleep leaves a gap of at least a period and a millisecond more (its shortest: at 3 ms
            # ticks, two idle ticks less the early wake); consecutive ticks come a period apart.
            if now - before > period * 1000 + 700:
                spells.append([])
            spells[-1].append(now)
        # The actions a spell ends at: those after which the host slept (the idle ticks to the
        # next one more than a period beyond the 2 ms it wakes early under Wine, WaitSleepUs),
        # and the end.
        fits = [m for m, n in zip(moments, moments[1:]) if (n - m - 1) * period > 2 + period]
        fits.append(moments[-1])
        if len(fits) != len(spells):
            continue
        if fits[0] - len(spells[0]) + 1 != 0:
            continue
        at = {}
        for action in ACTIONS:
            tick = p[action][0]
            for end, spell in zip(fits, spells):
                if end - len(spell) < tick <= end:
                    at[action] = spell[len(spell) - 1 - (end - tick)]
                    break
        if len(at) == len(ACTIONS):
            plays[play] = at
    return plays, len(runs) - 1

def pct(values, q):
    v = sorted(values)
    return v[(len(v) - 1) * q // 100] if v else None

def offsets(times, period, action, unit):
    """Per play: how far `action` came from its place, counted from A's key-down (us or ticks)."""
    out = []
    for play, at in times.items():
        if at.get("a_down", 0) and at.get(action, 0):
            place = plan[period][action][unit] - plan[period]["a_down"][unit]
            out.append(at[action] - at["a_down"] - place * (1000 if unit == 1 else 1))
    return out

def cell(values, period, marked):
    """Median and 90th percentile of the absolute offsets in ms; OVER above one tick period."""
    if not values:
        return f"{'-':>17s}", False
    a = [abs(v) for v in values]
    over = marked and max(pct(a, 50), pct(a, 90)) > period * 1000
    return f"{pct(a, 50) / 1000:7.3f} {pct(a, 90) / 1000:7.3f}{'*' if over else ' '}", over

over = False
for period in sorted(plan):
    p = plan[period]
    print(f"\nkey timing {period} ms a tick, the timeline: "
          + ", ".join(f"{NAMES[a]} {p[a][1]} ms" for a in ACTIONS))
    for mode in ("quiet", "hooked"):
        key = (mode, period)
        plays = len(press[key]) - 1
        ticks, runs = tick_times(key, period)
        hook = seen["hook"][key]
        window = seen["window"][key]
        whole = sum(1 for play in range(plays) if all(window[play].get(a, 0) for a in ACTIONS))
        print(f"{mode}: {plays} plays ({'a low-level keyboard and mouse hook timing each SendInput call, which waits for it' if mode == 'hooked' else 'no hook'}); "
              f"every action in the window in {whole}; the tick log's shape in {len(ticks)} of {runs}")
        header = f"  {'':11s}{'place':>7s}  {'tick log':>17s}  "
        header += f"{'hook':>17s}  " if mode == "hooked" else ""
        header += f"{'window message':>17s}  {'key log':>9s}"
        print(header)
        print(f"  {'':11s}{'ms':>7s}  " + f"{'median    90th':>17s}  " * (3 if mode == "hooked" else 2)
              + f"{'ticks off':>9s}")
        for action in ACTIONS[1:]:
            # The host's output: the tick log without a hook, the hook's times with one.
            t_text, t_over = cell(offsets(ticks, period, action, 1), period, mode == "quiet")
            h_text, h_over = cell(offsets(hook, period, action, 1), period, mode == "hooked")
            w_text, _ = cell(offsets(window, period, action, 1), period, False)
            k = offsets(seen["keylog"][key], period, action, 0)
            k_text = f"{min(k):+d}..{max(k):+d}" if k else "(mouse)"
            line = f"  {NAMES[action]:11s}{p[action][1]:7d}  {t_text}  "
            line += f"{h_text}  " if mode == "hooked" else ""
            line += f"{w_text}  {k_text:>9s}"
            marked = t_over or h_over
            over |= marked
            print(line + ("  OVER" if marked else ""))
print("\nms off the place on the timeline, each counted from A's key-down as the same witness saw it"
      "\n(absolute offsets); * OVER: more than one tick period off at the host's output (the tick"
      "\nlog without a hook, the hook's times with one)")
PY
