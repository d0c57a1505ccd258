#!/usr/bin/env bash
# Builds the release Windows programs (build/win64, Release) and writes build/dist/:
#   <name>-<version>-setup.exe   the installer (NSIS, 64-bit; /S installs silently)
#   <name>-<version>.zip         the same files for those who want no installer: the three
#                                programs, guide\ (the user's guide page and its pictures),
#                                ProfileIndex.dat, defaultprofile\no.vpr
#                                and an empty profile\ (set "Path" and "Language" yourself)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"

win=$top/build/win64
"$top/tools/build.sh" win64 installer

release=$(cat "$win/installer/release-name.txt")
dist=$top/build/dist
rm -rf "$dist"
mkdir -p "$dist"
cp "$win/installer/$release-setup.exe" "$dist/"
python3 - "$win/installer/files" "$dist/$release.zip" "$release" <<'PY'
import pathlib, sys, zipfile
files, zip_path, top = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as out:
    for path in sorted(files.rglob("*")):
        name = f"{top}/{path.relative_to(files).as_posix()}"
        if path.is_dir():
            out.writestr(name + "/", b"")  # profile/ stays, empty
        elif path.name != ".staged":
            out.write(path, name)
PY
echo "package: $dist/$release-setup.exe"
echo "package: $dist/$release.zip"
