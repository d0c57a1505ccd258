#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) in build/fuzz
# and runs each for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<target>/, as
# many at once as there are cores.
# Prints the executions of every target; a finding is saved under build/fuzz/findings/<target>/
# and makes the script fail. New inputs the fuzzer finds go to build/fuzz/work/, not the seeds.
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;; esac
"$top/tools/setup.sh"

tree="$top/build/fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRANNOC_FUZZ=ON >/dev/null
cmake --build "$tree" --target fuzz_targets -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$top"/tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# One target: its log, and one summary line in logs/<target>.result. Returns the fuzzer's code.
run_target() {
  local target=$1
  local binary="$tree/tests/fuzz/$target" seeds="$top/tests/fuzz/corpus/$target"
  local work="$tree/work/$target" findings="$tree/findings/$target" log="$tree/logs/$target.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  local rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=1024 \
    -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -ne 0 ]; then
    printf '%-20s %12s executions  FINDING (exit %d), see %s\n' "$target" "${runs:-?}" "$rc" \
      "$findings" >"$tree/logs/$target.result"
  else
    printf '%-20s %12s executions  no finding\n' "$target" "${runs:-?}" >"$tree/logs/$target.result"
  fi
  return $rc
}

for target in "${targets[@]}"; do
  [ -x "$tree/tests/fuzz/$target" ] && [ -d "$top/tests/fuzz/corpus/$target" ] ||
    { echo "fuzz: no target or seeds for $target" >&2; exit 2; }
done

# The targets are independent: as many run at once as there are cores.
failed=0
jobs_max=$(nproc)
running=0
for target in "${targets[@]}"; do
  echo "=== $target: ${seconds}s"
  rm -f "$tree/logs/$target.result"
  run_target "$target" &
  running=$((running + 1))
  if [ $running -ge "$jobs_max" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

echo
echo "=== fuzz summary (${seconds}s per target)"
for target in "${targets[@]}"; do
  cat "$tree/logs/$target.result"
  if grep -q FINDING "$tree/logs/$target.result"; then
    tail -40 "$tree/logs/$target.log"
  fi
done
exit $failed
