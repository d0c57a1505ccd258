#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) in build/fuzz
# and runs each for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<target>/.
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

failed=0
report=()
for target in "${targets[@]}"; do
  binary="$tree/tests/fuzz/$target"
  seeds="$top/tests/fuzz/corpus/$target"
  [ -x "$binary" ] && [ -d "$seeds" ] || { echo "fuzz: no target or seeds for $target" >&2; exit 2; }
  work="$tree/work/$target"
  findings="$tree/findings/$target"
  log="$tree/logs/$target.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  echo "=== $target: ${seconds}s"
  rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=1024 \
    -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -ne 0 ]; then
    failed=1
    tail -40 "$log"
    report+=("$(printf '%-20s %12s executions  FINDING (exit %d), see %s' "$target" "${runs:-?}" "$rc" "$findings")")
  else
    report+=("$(printf '%-20s %12s executions  no finding' "$target" "${runs:-?}")")
  fi
done

echo
echo "=== fuzz summary (${seconds}s per target)"
printf '%s\n' "${report[@]}"
exit $failed
