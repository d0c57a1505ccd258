#!/usr/bin/env bash
# Soaks the driver host under Wine: 8 clients hammer the driver link's pipe with valid and
# malformed requests for SECONDS (default 60) while button 1 is held and its macro plays. Prints
# requests served, wrong answers, ticks per second during the load, the host's memory at start and
# end and keys left held, then judges them: no wrong answer, no key held, at least 995 ticks per
# second, and memory that stays flat (the working set grows by less than 1 MiB from a tenth of
# the load to its end).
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
"$top/tools/build.sh" win64 --dir "$build" t63joy driverhost_soak >/dev/null
build=$(realpath "$build")
run="$build/wine-runs/soak"

rc=0
BRANNOC_SOAK_SECONDS=$seconds BRANNOC_SOAK_TIMER=$timer bash "$top/tools/wine/harness.sh" --build-dir "$build" --name soak --timeout $((seconds + 120)) \
  --install "$build/driverhost/win32/t63joy.exe" \
  -- "$build/tests/wine/driverhost/driverhost_soak.exe" || rc=$?
[ -f "$run/soak.txt" ] || { echo "soak: no report (run folder $run)" >&2; exit 1; }

echo
python3 - "$run/soak.txt" "$rc" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read().replace("\r", "")
print(text, end="")
def number(label):
    return float(re.search(label + r"\s+([\d.]+)", text).group(1))
start = int(re.search(r"memory start\s+working set (\d+)", text).group(1))
end = int(re.search(r"memory end\s+working set (\d+)", text).group(1))
verdicts = [
    ("wrong answers 0", number("wrong answers") == 0),
    ("keys left held 0", number("keys left held") == 0),
    ("ticks per second >= 995", number("ticks per second") >= 995),
    ("host memory flat (working set %+d KiB from a tenth of the load to its end)" % (end - start), end - start < 1024),
    ("soak program passed", sys.argv[2] == "0"),
]
for name, ok in verdicts:
    print(("PASS  " if ok else "FAIL  ") + name)
sys.exit(0 if all(ok for _, ok in verdicts) else 1)
PY
