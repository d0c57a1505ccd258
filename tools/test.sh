#!/usr/bin/env bash
# Runs every test: native (plain and sanitized), the Windows builds, then the tests under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"

step() { printf '\n=== %s\n' "$*"; }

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
ctest --test-dir "$top/build/win64" --output-on-failure
