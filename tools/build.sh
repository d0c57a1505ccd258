#!/usr/bin/env bash
# Configures and builds one build tree: native, asan, win64 or win32. Trees live in build/<tree>.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:?usage: tools/build.sh native|asan|win64|win32}
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$tree" in
  native) ;;
  asan) args+=(-DBRANNOC_SANITIZE=ON) ;;
  win64) args+=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
  win32) args+=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "build: unknown tree '$tree'" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$top/build/$tree" "${args[@]}" >/dev/null
cmake --build "$top/build/$tree" -j "$(nproc)"
