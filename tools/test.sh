#!/usr/bin/env bash
# Runs every test: native (plain and sanitized), the Windows builds, then the tests under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"

# Each step's heading says how long the run has taken so far.
start=$SECONDS
step() { printf '\n=== %s (at %d:%02d)\n' "$*" $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)); }

step "native build and tests"
"$top/tools/build.sh" native
ctest --test-dir "$top/build/native" --output-on-failure -j "$(nproc)"

step "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$top/tools/build.sh" asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build/asan" --output-on-failure -j "$(nproc)" -LE benchmark

step "fuzz targets, a short run each"
"$top/tools/fuzz.sh" 20

step "win32 (i686) build: must compile"
"$top/tools/build.sh" win32

step "win64 build and tests under Wine"
"$top/tools/build.sh" win64
# The tests of one Wine prefix run one after another; the prefixes (the driver host's and the
# agent's, the editor's, the installer's) run side by side.
ctest --test-dir "$top/build/win64" --output-on-failure -j "$(nproc)"
step "done"
