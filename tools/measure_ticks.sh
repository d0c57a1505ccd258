#!/usr/bin/env bash
# Measures the driver host's 1 ms tick under Wine, with the agent running: 10 s idle, then 10 s
# with button 1 held (its macro repeats at every agent poll), then 30 presses of button 1 at random
# moments. Prints, per phase, ticks per second, the tick period's median, 99th percentile and
# maximum, and the CPU share of the host process (and of the prefix's Wine server, for reference);
# then the time from a button going down in the controller state to its first key-down pass.
#
# Usage: tools/measure_ticks.sh [BUILD_DIR]   (default build/h4-win64; a win64 tree)
# Builds t63joy, pindle, wine_stub and driverhost_tick_probe there first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/h4-win64}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j2 --target t63joy pindle wine_stub driverhost_tick_probe >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/measure_ticks"

samples=$(mktemp)
log=$(mktemp)
trap 'rm -f "$samples" "$log"' EXIT
bash "$top/tools/wine/harness.sh" --build-dir "$build" --name measure_ticks --timeout 150 \
  --install "$build/driverhost/win32/t63joy.exe" --install "$build/agent/win32/pindle.exe" \
  --install "$build/tests/wine/support/wine_stub.exe=kelmar.exe" \
  -- "$build/tests/wine/driverhost/driverhost_tick_probe.exe" >"$log" 2>&1 &
harness=$!

# The processes of this build tree's Wine prefix only.
prefix_pid() {  # name pattern
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$build/wineprefix"; then
      echo "$pid"
      return
    fi
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo -; }

host="" server=""
while kill -0 "$harness" 2>/dev/null; do
  [ -n "$host" ] || host=$(prefix_pid 't63joy\.exe')
  [ -n "$server" ] || server=$(prefix_pid 'wineserver')
  if [ -n "$host" ]; then
    echo "$(date +%s%3N) $(cpu_ticks "$host") ${server:+$(cpu_ticks "$server")}" >>"$samples"
  fi
  sleep 0.25
done
wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed (run folder $run)" >&2; exit 1; }

python3 - "$run/probe.txt" "$run/ticks.txt" "$samples" "$(getconf CLK_TCK)" <<'PY'
import sys

probe_path, ticks_path, samples_path, hz = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
ticks = [int(line) for line in open(ticks_path) if line.strip()]
samples = []
for line in open(samples_path):
    parts = line.split()
    if len(parts) >= 2 and parts[1] != "-":
        samples.append((int(parts[0]), int(parts[1]), int(parts[2]) if len(parts) > 2 and parts[2] != "-" else None))
phases, presses = {}, []
for line in open(probe_path):
    parts = line.split()
    if parts[0] == "phase":
        phases.setdefault(parts[1], {})[parts[2]] = (int(parts[3]), int(parts[4]))
    elif parts[0] == "press":
        presses.append((int(parts[1]), int(parts[3])))

def pct(sorted_values, p):
    return sorted_values[min(len(sorted_values) - 1, int(round(p / 100 * (len(sorted_values) - 1))))]

def cpu_share(start_ms, end_ms, column):
    before = [s for s in samples if s[0] <= start_ms and s[column] is not None]
    after = [s for s in samples if s[0] >= end_ms and s[column] is not None]
    if not before or not after:
        return None
    a, b = before[-1], after[0]
    return (b[column] - a[column]) / hz / ((b[0] - a[0]) / 1000) * 100

print("phase  ticks/s   median ms  p99 ms  max ms  host CPU %  wineserver CPU %")
for name in ("idle", "held"):
    (s_us, s_ms), (e_us, e_ms) = phases[name]["start"], phases[name]["end"]
    inside = [t for t in ticks if s_us <= t < e_us]
    periods = sorted((b - a) / 1000 for a, b in zip(inside, inside[1:]))
    rate = len(inside) / ((e_us - s_us) / 1e6)
    host, server = cpu_share(s_ms, e_ms, 1), cpu_share(s_ms, e_ms, 2)
    show = lambda v: "   -" if v is None else f"{v:6.2f}"
    print(f"{name:5} {rate:8.1f}  {pct(periods, 50):9.3f} {pct(periods, 99):7.3f} {periods[-1]:7.3f}"
          f"  {show(host):>10}  {show(server):>16}")
lat = sorted((ticks[t - 1] - pressed) / 1000 for pressed, t in presses if 0 < t <= len(ticks))
missed = len(presses) - len(lat)
print(f"button down to first key-down pass over {len(lat)} presses ({missed} without a pass): "
      f"median {pct(lat, 50):.1f} ms, max {lat[-1]:.1f} ms (target: one agent poll period, "
      f"124 ms, plus 2 ticks)")
PY
