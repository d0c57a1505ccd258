#!/usr/bin/env bash
# Builds the driver benchmarks in the native tree, runs them, and prints the ratios they are held
# to: the idle playback tick against its re-arm, ns per tick of a whole 10-step record, a timed
# macro of the same chords per tick against it, a tick in a timed macro's wait against the idle
# tick, and the game-port sample per port read against bare reads. Exits non-zero when a target
# is missed.
# Extra arguments go to the benchmark binary (e.g. --benchmark_min_time=1).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build/native" --target driver_bench -j 2 >/dev/null
exec "$top/build/native/tests/bench/driver_bench" "$@"
