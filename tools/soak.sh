#!/usr/bin/env bash
# Soaks the driver host under Wine: 8 clients hammer the driver link's pipe with valid and
# malformed requests for SECONDS (default 60) while button 1 is held and its macro plays, and a
# bare Sleep(1) loop runs beside them. Prints requests served, wrong answers, ticks per second
# during the load beside the bare loop's over the same span, the host's memory and handles at
# start and end and along the load, and keys left held, then judges them: no wrong answer, no key
# held, a tick rate at least 0.97 times the bare loop's, and a host that stays flat from a tenth
# of the load to its end (working set and private bytes each grow by less than 1 MiB, handles by
# at most 4).
#   tools/soak.sh [--timer NAME] [SECONDS] [BUILD_DIR]   (default: the host's timer, 60 s and
#   build/win64; NAME is one of the host's timers: delay, waitable, multimedia, yield)
# Not part of CI; CI runs the same program for a few seconds (test driverhost_soak_short).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
timer=""
if [ "${1:-}" = --timer ]; then timer=${2:?}; shift 2; fi
seconds=${1:-60}
build=${2:-$top/build/win64}
"$top/tools/setup.sh"
"$top/tools/build.sh" win64 --dir "$build" t63joy driverhost_soak bare_tick_loop >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/soak"

rc=0
samples="$run.memory"
rm -f "$samples"
BRANNOC_SOAK_SECONDS=$seconds BRANNOC_SOAK_TIMER=$timer bash "$top/tools/wine/harness.sh" --build-dir "$build" --name soak --timeout $((seconds + 120)) \
  --install "$build/driverhost/win32/t63joy.exe" \
  --install "$build/tests/wine/driverhost/bare_tick_loop.exe" \
  -- "$build/tests/wine/driverhost/driverhost_soak.exe" &
harness=$!
# The host's private memory as its Unix process holds it (Wine tells no private bytes of another
# process): anonymous pages resident, in KiB, every quarter second.
source "$top/tools/wine/prefix_processes.sh"  # sample_cpu, prefix_pid
rss_anon() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }
sample_cpu "$harness" "$samples" rss_anon t63joy.exe
wait "$harness" || rc=$?
[ -f "$run/soak.txt" ] || { echo "soak: no report (run folder $run)" >&2; exit 1; }

echo
python3 - "$run/soak.txt" "$rc" "$samples" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read().replace("\r", "")
print(text, end="")
# The host's anonymous resident memory at a tenth into the load and at its end, from the samples.
load_start, load_end = [int(v) for v in re.search(r"^load wall clock\s+(\d+) (\d+)", text, re.M).groups()]
rss = [(int(ms), int(kib)) for ms, _, _, kib in (line.split() for line in open(sys.argv[3]))]
def rss_at(ms):
    before = [kib for t, kib in rss if t <= ms]
    return before[-1] if before else None
tenth = load_start + (load_end - load_start) // 10
rss_start, rss_end = rss_at(tenth), rss_at(load_end)
for i in range(1, 11):
    t = load_start + (load_end - load_start) * i // 10
    print("host private at %3d %%  %s KiB (anonymous resident)" % (i * 10, rss_at(t)))
def number(label):
    return float(re.search(r"^" + label + r"\s+([\d.]+)", text, re.M).group(1))
def use(moment):
    m = re.search(r"^host memory " + moment + r"\s+working set (\d+) KiB, handles (\d+)", text, re.M)
    return [int(g) for g in m.groups()]
start, end = use("start"), use("end")
grown = [end[0] - start[0], rss_end - rss_start if rss_start is not None and rss_end is not None else 1 << 30,
         end[1] - start[1]]
# The bare loop is what this machine gives a 1 ms tick under the same load in the same run; the
# host may lose a little to its own work on the pipe's thread beside it, never more than 3 %.
ratio_limit = 0.97
verdicts = [
    ("wrong answers 0", number("wrong answers") == 0),
    ("keys left held 0", number("keys left held") == 0),
    ("tick rate at least %.2f times the bare loop's (%.3f)" % (ratio_limit, number("tick rate ratio")),
     number("tick rate ratio") >= ratio_limit),
    ("host working set flat (%+d KiB from a tenth of the load to its end)" % grown[0], grown[0] < 1024),
    ("host private bytes flat (%+d KiB)" % grown[1], grown[1] < 1024),
    ("host handles flat (%+d)" % grown[2], grown[2] <= 4),
    ("soak program passed", sys.argv[2] == "0"),
]
for name, ok in verdicts:
    print(("PASS  " if ok else "FAIL  ") + name)
sys.exit(0 if all(ok for _, ok in verdicts) else 1)
PY
