#!/usr/bin/env bash
# Measures the driver host's 1 ms tick under Wine against a baseline run in the same session: a
# bare timeBeginPeriod(1) + Sleep(1) loop (bare_tick_loop.exe, 10 s), then the host with the agent
# running: 10 s idle, 10 s with button 1 held (its macro repeats at every agent poll), 10 s held
# beside two threads that keep both cores busy, then 30 presses of button 1 at random moments.
# Prints, per phase, ticks per second while ticks run, the tick period's median, 99th percentile
# and maximum, the periods of 2 ms or more, the CPU share of the host process and of the prefix's
# Wine server, each beside its ratio to the baseline's figure; the host's own stall count (a
# wake-up ten periods or more behind its grid); the shortest chord and gap under load; then the
# time from a button going down to its first key-down pass.
#
# Usage: tools/measure_ticks.sh [--timers] [--timer NAME] [BUILD_DIR]   (default build/win64)
#   --timers      instead: the baseline, then the host with each of its timers (delay, waitable,
#                 multimedia, yield) for 8 s with button 1 held, and the timer the rule picks:
#                 the lowest p99 among those whose host CPU is at most 1.5 times the baseline's
#   --timer NAME  runs the host with that timer (default: the host's own choice)
# Builds t63joy, pindle, wine_stub, bare_tick_loop and driverhost_tick_probe there first
# (tools/build.sh win64 --dir BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=ticks timer="" build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --timers) mode=timers; shift ;;
    --timer) timer=${2:?}; shift 2 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
build=${build:-$top/build/win64}
"$top/tools/build.sh" win64 --dir "$build" t63joy pindle wine_stub bare_tick_loop \
  driverhost_tick_probe >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/measure_ticks"

samples="$build/wine-runs/measure_ticks.samples"
log="$build/wine-runs/measure_ticks.log"
mkdir -p "$build/wine-runs"
: >"$samples"
BRANNOC_TICK_MODE=$mode BRANNOC_TICK_TIMER=$timer \
  bash "$top/tools/wine/harness.sh" --build-dir "$build" --name measure_ticks --timeout 200 \
  --install "$build/driverhost/win32/t63joy.exe" --install "$build/agent/win32/pindle.exe" \
  --install "$build/tests/wine/support/wine_stub.exe=kelmar.exe" \
  --install "$build/tests/wine/driverhost/bare_tick_loop.exe" \
  -- "$build/tests/wine/driverhost/driverhost_tick_probe.exe" >"$log" 2>&1 &
harness=$!

source "$top/tools/wine/prefix_processes.sh"  # sample_cpu, cpu_ticks

# One line per sample and process: time in ms, name, pid, CPU ticks.
sample_cpu "$harness" "$samples" cpu_ticks t63joy.exe bare_tick_loop.exe 'wineserver(64)?'
wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed (run folder $run)" >&2; exit 1; }

echo "machine: $(uptime)"
python3 - "$run" "$samples" "$(getconf CLK_TCK)" "$mode" <<'PY'
import os, sys

run, samples_path, hz, mode = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def read_ticks(name):
    """Tick times in us (tick n on line n) and, for each, whether it starts a run of ticks (the
    host marks the first tick after it slept with 'w'); the host's stall count if it wrote one."""
    times, starts, stalls = [], [], None
    path = os.path.join(run, name)
    if not os.path.exists(path):
        return times, starts, stalls
    for line in open(path):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "stalls":
            stalls = int(parts[1])
            continue
        times.append(int(parts[0]))
        starts.append(len(parts) > 1 and parts[1] == "w")
    return times, starts, stalls

samples = {}
for line in open(samples_path):
    ms, name, pid, cpu = line.split()
    samples.setdefault(name, []).append((int(ms), int(pid), int(cpu)))

phases, order, passes, presses = {}, [], [], []
for line in open(os.path.join(run, "probe.txt")):
    parts = line.split()
    if parts[0] == "phase":
        name, ticks_file, edge = parts[1], parts[2], parts[3]
        if name not in phases:
            order.append(name)
            phases[name] = {"ticks": ticks_file}
        phases[name][edge] = (int(parts[4]), int(parts[5]))
    elif parts[0] == "pass":
        passes.append((int(parts[1]), parts[2], parts[3] if len(parts) > 3 else ""))
    elif parts[0] == "press":
        presses.append((int(parts[1]), int(parts[3])))
    elif parts[0] == "host_not_closed":
        print(f"note: the host with the {parts[1]} timer did not end in time (killed; no tick log)")

def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))] if values else None

def cpu_share(name, start_ms, end_ms):
    """CPU share (% of one core) of the process `name` between the first and the last sample
    inside the phase, for the pid sampled most there."""
    inside = [s for s in samples.get(name, []) if start_ms <= s[0] <= end_ms]
    if not inside:
        return None
    pids = [s[1] for s in inside]
    pid = max(set(pids), key=pids.count)
    inside = [s for s in inside if s[1] == pid]
    if len(inside) < 2 or inside[-1][0] == inside[0][0]:
        return None
    return (inside[-1][2] - inside[0][2]) / hz / ((inside[-1][0] - inside[0][0]) / 1000) * 100

def figures(name):
    ph = phases[name]
    (s_us, s_ms), (e_us, e_ms) = ph["start"], ph["end"]
    times, starts, stalls_total = read_ticks(ph["ticks"])
    inside = [i for i, t in enumerate(times) if s_us <= t < e_us]
    # Periods between ticks of one run: a tick after the host slept starts a new run.
    periods = [(times[i] - times[i - 1]) / 1000 for i in inside if i > 0 and i - 1 >= inside[0]
               and not starts[i]]
    return {
        "ticks": len(inside),
        "rate": len(periods) / sum(periods) * 1000 if periods else None,
        "p50": pct(periods, 50), "p99": pct(periods, 99),
        "max": max(periods) if periods else None,
        "stalls": sum(1 for p in periods if p >= 2.0),
        "host": cpu_share("bare_tick_loop" if name == "baseline" else "t63joy", s_ms, e_ms),
        "server": cpu_share("wineserver", s_ms, e_ms),
        "stalls_total": stalls_total,
    }

def show(v, fmt="{:7.3f}"):
    return "      -" if v is None else fmt.format(v)

def ratio(v, b):
    return "     -" if v is None or not b else f"{v / b:5.2f}x"

base = figures("baseline")
print("every figure beside its ratio to the baseline (bare Sleep(1) loop) of this run")
print("phase            ticks  ticks/s       median ms         p99 ms            max ms"
      "    >= 2 ms  process CPU %     wineserver CPU %")
rows = []
for name in order:
    f = figures(name)
    rows.append((name, f))
    print(f"{name:15} {f['ticks']:6d} {show(f['rate'], '{:7.1f}')} {ratio(f['rate'], base['rate'])}"
          f" {show(f['p50'])} {ratio(f['p50'], base['p50'])} {show(f['p99'])} {ratio(f['p99'], base['p99'])}"
          f" {show(f['max'])} {ratio(f['max'], base['max'])} {f['stalls']:6d}"
          f" {show(f['host'], '{:6.2f}')} {ratio(f['host'], base['host'])}"
          f" {show(f['server'], '{:6.2f}')} {ratio(f['server'], base['server'])}")
totals = {f["stalls_total"] for _, f in rows if f["stalls_total"] is not None}
if totals:
    print("stall counter kept by the host, whole run:", ", ".join(str(t) for t in sorted(totals)))
if base["p99"] is not None:
    print(f"p99 targets: at most the baseline's p99 + 0.5 ms = {base['p99'] + 0.5:.3f} ms;"
          f" host CPU while playing at most 1.5x the baseline's = "
          f"{show(base['host'] and base['host'] * 1.5, '{:.2f}')} %")

if mode == "timers":
    fits = [(f["p99"], name) for name, f in rows[1:]
            if f["p99"] is not None and f["host"] is not None and base["host"]
            and f["host"] <= 1.5 * base["host"]]
    print("timer chosen by the rule (lowest p99 at a host CPU of at most 1.5x the baseline's):",
          min(fits)[1].replace("held-", "") if fits else "none fits")
    sys.exit(0)

if passes:
    times, _, _ = read_ticks("ticks.txt")
    at = lambda tick: times[tick - 1] / 1000 if 0 < tick <= len(times) else None
    holds, gaps = [], []
    # The gap is the one between the chords of a macro (three ticks); the next playback starts
    # one tick after the last key-up of the one before.
    for (t0, k0, _), (t1, k1, _) in zip(passes, passes[1:]):
        a, b = at(t0), at(t1)
        if a is None or b is None:
            continue
        if k0 == "down" and k1 == "up":
            holds.append(b - a)
        elif k0 == "up" and k1 == "down" and t1 - t0 > 1:
            gaps.append(b - a)
    if holds:
        print(f"under two CPU hogs: {len(holds)} chords, shortest held {min(holds):.3f} ms "
              f"(target >= 8), median {pct(holds, 50):.3f} ms; shortest gap between chords "
              f"{min(gaps) if gaps else float('nan'):.3f} ms (target >= 3)")

times, _, _ = read_ticks("ticks.txt")
lat = sorted((times[t - 1] - pressed) / 1000 for pressed, t in presses if 0 < t <= len(times))
missed = len(presses) - len(lat)
if lat:
    print(f"button down to first key-down pass over {len(lat)} presses ({missed} without a pass): "
          f"median {pct(lat, 50):.1f} ms (target <= 62 + 2 ticks), max {lat[-1]:.1f} ms "
          f"(target <= 124 + 2 ticks)")
PY
