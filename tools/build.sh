#!/usr/bin/env bash
# Configures and builds one build tree: native, asan, win64 or win32, in build/<tree> or DIR.
#   tools/build.sh TREE [--dir DIR] [TARGET...]   (no target: everything)
# The other scripts configure their trees through it, so every tree of a kind is made alike.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:?usage: tools/build.sh native|asan|win64|win32 [--dir DIR] [TARGET...]}
shift
dir=$top/build/$tree targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=${2:?}; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
case "$tree" in
  native) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # -O1 and line tables only: what the sanitizers' reports need, built in half the time of -O2 -g;
  # asserts stay on.
  asan) args=(-DBRANNOC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
              -DCMAKE_C_FLAGS_DEBUG="-O1 -g1") ;;
  win64) args=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
  win32) args=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "build: unknown tree '$tree'" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$(nproc)"
fi
