#!/usr/bin/env bash
# What window timers alone cost under Wine on this machine right now: runs bare_timer_window.exe
# (a window whose timers of the given periods do nothing) in BUILD_DIR's prefix and prints the
# CPU share of that process and of the prefix's Wine server over SECONDS, as "process% server%".
# The idle measurements print it beside their figures: it is the floor that a program with those
# timers cannot go below.
#
# Usage: tools/wine/idle_floor.sh BUILD_DIR SECONDS PERIOD_MS [PERIOD_MS ...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1") seconds=$2
shift 2
cmake --build "$build" --target bare_timer_window -j2 >/dev/null
window="$build/tests/wine/support/bare_timer_window.exe"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

source "$top/tools/wine/prefix_processes.sh"  # prefix_pid, cpu_share

bash "$top/tools/wine/harness.sh" --build-dir "$build" --name idle_floor \
  --timeout $((seconds + 60)) -- "$window" $((seconds + 4)) "$@" >"$log" 2>&1 &
harness=$!
pid=""
for _ in $(seq 600); do pid=$(prefix_pid bare_timer_window.exe); [ -n "$pid" ] && break; sleep 0.1; done
[ -n "$pid" ] || { cat "$log" >&2; echo "idle_floor: the window did not start" >&2; exit 1; }
server=$(prefix_pid 'wineserver(64)?')
sleep 1  # past its start
share=$(cpu_share "$pid" "$server" "$seconds")
wait "$harness" || { cat "$log" >&2; echo "idle_floor: the window failed" >&2; exit 1; }
echo "$share"
