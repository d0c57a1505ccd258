#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (when run as root), and checks them.
set -euo pipefail

# clang, libclang-rt-dev: the fuzz targets (libFuzzer).
# fonts-droid-fallback: the Chinese and Japanese glyphs the editor's texts are measured in.
# nsis: the installer (tools/package.sh). python3-markdown: the user's guide as the installed page.
# openbox: a window manager for the Wine tests where one changes what a click does.
packages=(cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
          mingw-w64 wine wine64 xvfb xdotool imagemagick x11-utils procps python3
          fonts-droid-fallback nsis python3-markdown openbox)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: run as root, or: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
# With recommended packages: Wine's X11 driver loads several of them (XRender, XRandR, GL) at run time.
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
