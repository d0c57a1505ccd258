#!/usr/bin/env bash
# Measures how soon a button press reaches the playback and a program under Wine, with the driver
# host polling for the absent game ("own") beside the same run with that poll switched off
# ("off", the host's --no-own-poll: only the agent's 124 ms poll brings a press in).
#
# For each, with the agent running and no joystick: the host idle (its CPU and the Wine server's,
# in nanoseconds of their threads), button 2 held (macro runs a second), then N presses at random
# moments: the time from the press (sent through the host's control link) to the first key-down
# pass forced (the host's key log, timed by its tick log) and to WM_KEYDOWN arriving in a window in
# front. Then a second idle spell each, off before own, so that the idle shares (the mean of each
# mode's two spells) are taken in the order own, off, off, own and a drift over the run weighs on
# both alike. Prints the median, 90th percentile and maximum of each, the idle CPU and the held
# rate, each with the ratio own/off, beside the targets; then the floor of the host's own idle
# timer (a window with a 2 s timer doing nothing, tools/wine/idle_floor.sh).
#
# With --xinput the two modes are "pad" (an XInput pad, a stand-in library in the prefix's system
# folder, chosen and connected, so the host reads it every 2 ms; presses on the pad) and "pipe"
# (no pad, no choice; presses through the host's link): the press to key-down of both kinds, and
# the host's idle CPU with an idle pad beside it with no controller (target: at most 1.5 times).
# Then the same pad with its LB as the shift input ("ControllerShift") and a shift set published:
# presses of B with LB held a while before each, which play the shift set's button 2, to their
# first key-down forced and to WM_KEYDOWN, beside the pad's own presses (target: as for any
# press, median at most 3 ms to the first key-down).
#
# Usage: tools/measure_latency.sh [--xinput] [-n PRESSES] [--idle SECONDS] [--held SECONDS]
#   [BUILD_DIR]  (defaults: 30 presses, 10 s idle, 10 s held, build/win64)
# Builds t63joy, pindle, wine_stub, xinput_standin and driverhost_latency_probe there first
# (tools/build.sh win64 --dir BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
presses=30 idle=10 held=10 build="" xinput=""
while [ $# -gt 0 ]; do
  case "$1" in
    --xinput) xinput=1; shift ;;
    -n) presses=${2:?}; shift 2 ;;
    --idle) idle=${2:?}; shift 2 ;;
    --held) held=${2:?}; shift 2 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
build=${build:-$top/build/win64}
"$top/tools/build.sh" win64 --dir "$build" t63joy pindle wine_stub xinput_standin \
  driverhost_latency_probe >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/measure_latency"

samples="$build/wine-runs/measure_latency.samples"
log="$build/wine-runs/measure_latency.log"
mkdir -p "$build/wine-runs"
: >"$samples"
standin=()
if [ -n "$xinput" ]; then
  export BRANNOC_LATENCY_XINPUT=1
  standin=(--system-dll "$build/tests/wine/support/xinput_standin.dll=xinput1_4.dll")
fi
BRANNOC_PRESSES=$presses BRANNOC_IDLE_MS=$((idle * 1000)) BRANNOC_HELD_MS=$((held * 1000)) \
  bash "$top/tools/wine/harness.sh" --build-dir "$build" --name measure_latency "${standin[@]}" \
  --timeout $((160 + 4 * idle + 2 * held + 2 * presses)) \
  --install "$build/driverhost/win32/t63joy.exe" --install "$build/agent/win32/pindle.exe" \
  --install "$build/tests/wine/support/wine_stub.exe=kelmar.exe" \
  -- "$build/tests/wine/driverhost/driverhost_latency_probe.exe" >"$log" 2>&1 &
harness=$!

source "$top/tools/wine/prefix_processes.sh"  # sample_cpu, cpu_ns

# One line per sample and process: time in ms, name, pid, CPU ns (an idle host spends too little
# for the clock ticks of /proc/PID/stat).
sample_cpu "$harness" "$samples" cpu_ns t63joy.exe 'wineserver(64)?'
wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed (run folder $run)" >&2; exit 1; }

floor=$(bash "$top/tools/wine/idle_floor.sh" "$build" "$idle" 2000)
# A pad is read every 2 ms: the floor of that pace alone is a thread woken that often, doing nothing.
[ -n "$xinput" ] && floor="$floor $(bash "$top/tools/wine/idle_floor.sh" "$build" "$idle" 2000 t2)"

echo "machine: $(uptime)"
python3 - "$run" "$samples" "$floor" "$xinput" <<'PY'
import os, sys

run, samples_path, floor = sys.argv[1], sys.argv[2], sys.argv[3].split()
xinput = sys.argv[4] == "1"

def tick_times(name):
    """Tick n's time in us on line n of a host's tick log."""
    times = []
    for line in open(os.path.join(run, name)):
        parts = line.split()
        if parts and parts[0] != "stalls":
            times.append(int(parts[0]))
    return times

phases, runs, presses, wrong = {}, {}, {}, None
for line in open(os.path.join(run, "probe.txt")):
    parts = line.split()
    if parts[0] == "phase":
        phases.setdefault(parts[1], {"ticks": parts[2]})[parts[3]] = (int(parts[4]), int(parts[5]))
    elif parts[0] == "runs":
        runs[parts[1]] = int(parts[2])
    elif parts[0] == "press":
        presses.setdefault(parts[1], []).append((int(parts[2]), int(parts[3]), int(parts[4])))
    elif parts[0] == "wrong":
        wrong = int(parts[2])

samples = {}
for line in open(samples_path):
    ms, name, pid, ns = line.split()
    samples.setdefault(name, []).append((int(ms), int(pid), int(ns)))

def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))] if values else None

def cpu_share(name, phase):
    """CPU share (% of one core) of `name` between its first and last sample inside the phase,
    for the pid sampled most there."""
    (_, start), (_, end) = phase["start"], phase["end"]
    inside = [s for s in samples.get(name, []) if start <= s[0] <= end]
    if not inside:
        return None
    pids = [s[1] for s in inside]
    pid = max(set(pids), key=pids.count)
    inside = [s for s in inside if s[1] == pid]
    if len(inside) < 2 or inside[-1][0] == inside[0][0]:
        return None
    return (inside[-1][2] - inside[0][2]) / 1e6 / (inside[-1][0] - inside[0][0]) * 100

def woken_ticks(name):
    """The times in us of the ticks a host's tick log marks as the first after it slept idle."""
    woken = []
    for line in open(os.path.join(run, name)):
        parts = line.split()
        if len(parts) > 1 and parts[1] == "w":
            woken.append(int(parts[0]))
    return woken

def latencies(mode):
    if mode == "shift":
        # The shift set's macros are timed: the host sleeps through their chords and lets those
        # ticks go, so its ticks no longer count as the log's lines. The tick that takes a press's
        # record up forces its first key-down, and is the first after an idle sleep: the first such
        # tick after the press.
        woken = woken_ticks(phases["presses-shift"]["ticks"])
        forced = []
        for p, t, _ in presses.get(mode, []):
            after = [w for w in woken if w >= p]
            if t > 0 and after:
                forced.append((after[0] - p) / 1000)
        window = [(k - p) / 1000 for p, _, k in presses.get(mode, []) if k > 0]
        return forced, window
    times = tick_times(phases["idle-" + mode]["ticks"])
    forced = [(times[t - 1] - p) / 1000 for p, t, _ in presses.get(mode, []) if 0 < t <= len(times)]
    window = [(k - p) / 1000 for p, _, k in presses.get(mode, []) if k > 0]
    return forced, window

def show(v, fmt="{:8.2f}"):
    return "       -" if v is None else fmt.format(v)

def ratio(a, b):
    return "     -" if a is None or not b else f"{a / b:6.3f}"

modes = ("pad", "pipe") if xinput else ("own", "off")
lat = {m: latencies(m) for m in modes}
if xinput:
    print(f"presses: pad {len(presses.get('pad', []))}, pipe {len(presses.get('pipe', []))}"
          f" (pad: B of an XInput pad read every 2 ms; pipe: the host's link, no pad)")
else:
    print(f"presses: own {len(presses.get('own', []))}, off {len(presses.get('off', []))}"
          f" (own: the host polls at the press; off: --no-own-poll, the agent's poll alone)")
a, b = modes
print(f"press to ...                       {a:>4}: median      p90      max   {b:>4}: median      p90"
      f"      max   ratio {a}/{b}: median    p90    max")
for index, label in ((0, "first key-down forced (key log)"), (1, "WM_KEYDOWN in the window in front")):
    own, off = lat[a][index], lat[b][index]
    figures = [(pct(v, 50), pct(v, 90), max(v) if v else None) for v in (own, off)]
    print(f"{label:34} {show(figures[0][0], '{:13.2f}')} {show(figures[0][1])} {show(figures[0][2])}"
          f" {show(figures[1][0], '{:13.2f}')} {show(figures[1][1])} {show(figures[1][2])}"
          f" {ratio(figures[0][0], figures[1][0]):>22} {ratio(figures[0][1], figures[1][1])}"
          f" {ratio(figures[0][2], figures[1][2])}   ({len(own)}/{len(off)} seen)")
print("targets: first key-down forced median <= 3 ms, p90 <= 5 ms; WM_KEYDOWN median <= 5 ms")
if xinput and "presses-shift" in phases:
    forced, window = latencies("shift")
    pad_forced = lat["pad"][0]
    mark = "ok" if forced and pct(forced, 50) <= 3 else "OVER"
    print(f"with the shift held (the pad's LB, then B: the shift set's button 2), press to first"
          f" key-down forced: median {show(pct(forced, 50), '{:.2f}')} ms, 90th percentile"
          f" {show(pct(forced, 90), '{:.2f}')} ms, max {show(max(forced) if forced else None, '{:.2f}')}"
          f" ms ({mark}, target median <= 3 ms); to WM_KEYDOWN: median"
          f" {show(pct(window, 50), '{:.2f}')} ms, 90th percentile {show(pct(window, 90), '{:.2f}')}"
          f" ms; {len(forced)}/{len(presses.get('shift', []))} seen, {wrong} with a key not the"
          f" shift set's; median beside the pad's presses without it:"
          f" {ratio(pct(forced, 50), pct(pad_forced, 50)).strip()}")

def idle_share(name, mode):
    """The mean share of the mode's idle spells (own, off, off, own: a drift weighs on both)."""
    shares = [cpu_share(name, phases[p]) for p in ("idle-" + mode, "idle2-" + mode) if p in phases]
    shares = [s for s in shares if s is not None]
    return sum(shares) / len(shares) if shares else None

idle = {m: (idle_share("t63joy", m), idle_share("wineserver", m)) for m in modes}
if xinput:
    print(f"idle, agent polling (two spells each): host CPU with an idle pad"
          f" {show(idle['pad'][0], '{:.3f}')} %, with no controller"
          f" {show(idle['pipe'][0], '{:.3f}')} %, ratio {ratio(idle['pad'][0], idle['pipe'][0]).strip()}"
          f" (target <= 1.5); Wine server {show(idle['pad'][1], '{:.3f}')} %,"
          f" {show(idle['pipe'][1], '{:.3f}')} %")
else:
    print(f"idle, no joystick, agent polling (two spells each): host CPU own"
          f" {show(idle['own'][0], '{:.3f}')} %,"
          f" off {show(idle['off'][0], '{:.3f}')} %, ratio {ratio(idle['own'][0], idle['off'][0]).strip()}"
          f" (target <= 1.10); Wine server own {show(idle['own'][1], '{:.3f}')} %,"
          f" off {show(idle['off'][1], '{:.3f}')} %")
if len(floor) >= 2:
    print(f"floor of the host's idle timer (a window with a 2 s timer): process {floor[0]} %,"
          f" Wine server {floor[1]} %")
if len(floor) == 4:
    pad = idle["pad"][0]
    print(f"floor of a pad's 2 ms reads (the same, and a thread woken every 2 ms): process"
          f" {floor[2]} %, Wine server {floor[3]} %; host with an idle pad / this floor"
          f" {ratio(pad, float(floor[2])).strip()}")

rate = {}
for m in modes:
    (s_us, _), (e_us, _) = phases["held-" + m]["start"], phases["held-" + m]["end"]
    rate[m] = runs.get(m, 0) / ((e_us - s_us) / 1e6) if e_us > s_us else None
print(f"button held: macro runs a second {a} {show(rate[a], '{:.2f}')},"
      f" {b} {show(rate[b], '{:.2f}')}, ratio {ratio(rate[a], rate[b]).strip()}"
      f" (target 0.90 to 1.10)")
PY
