#!/usr/bin/env bash
# Runs one Windows test program under Wine in a prepared installation.
#
# Usage:
#   tools/wine/harness.sh --build-dir DIR [options] -- TEST.EXE [ARGS...]
#
#   --build-dir DIR      build tree; the Wine prefix is DIR/wineprefix (made once, then reused),
#                        each run's files are in DIR/wine-runs/NAME/ (kept after the run)
#   --prefix NAME        another prefix of the tree, DIR/NAME (made once, then reused), with its
#                        own lock: for tests that must not share the common one (the installer's)
#   --run-installed      copies the test program into the installation directory and runs it
#                        from there: a program that builds the editor's windows itself finds the
#                        installation where its own file lies, as the installed programs do
#   --no-settings        leaves the keys HKLM\SOFTWARE\Zolvan and HKCU\Software\Zolvan and the
#                        users' %APPDATA%\Zolvan as the prefix has them (the test installs itself)
#   --name NAME          run name (default: the test program's base name)
#   --install FILE[=AS]  copies a program into the installation directory (as AS when given)
#   --start NAME         starts the installed program NAME before the test (repeatable, in order);
#                        the test waits for it to be ready itself (window class, pipe)
#   --index FILE         copied as "ProfileIndex.dat"
#   --profiles DIR       contents copied into "profile\"
#   --defaults DIR       contents copied into "defaultprofile\"
#   --copy SRC=REL       any other file or folder, to REL inside the installation directory
#   --system-dll FILE=NAME
#                        puts FILE in the prefix's system folder (C:\windows\system32) as NAME for
#                        the run, loaded before Wine's own (NAME=n,b): a stand-in for a system
#                        library (a scripted XInput pad), which the programs take from there alone
#   --hide-system-dll NAME
#                        takes the system's NAME away for the run: no file of that name in the
#                        system folder, and Wine's own not loaded (NAME=n)
#   --language N         value "Language" (default 0)
#   --timeout S          seconds the test program may run (default 60)
#
# An argument "--session-end" among ARGS splits them into runs of the test program, one after
# another while each exits 0, with the end of the user's session between them: every process of
# the prefix ends and the Wine server writes the registry out and exits, so that volatile keys are
# gone at the next run, as at a sign-out (--timeout is each run's).
#
# Each run: takes the prefix's lock (runs in one prefix are serial), starts Xvfb when there is
# no DISPLAY, makes the prefix when it is missing, lays out DIR/wine-runs/NAME/install, replaces the
# key HKLM\SOFTWARE\Zolvan with "Path" (the installation directory, no trailing backslash) and
# "Language", drops HKCU\Software\Zolvan and the prefix users' %APPDATA%\Zolvan (what the programs
# save per user: the first start copies the installation's index and profile\ again), starts the
# programs, runs the test program in the installation directory, and at the end ends every process
# of the prefix and the Xvfb it started. Its exit code is the test program's; 124 means it timed
# out. A failed or timed-out run saves "failure.png". What --system-dll and --hide-system-dll
# replaced in the system folder is put back at the end (or at the prefix's next run, after a run
# that did not get to its end).
#
# WINEDEBUG is -all unless set (e.g. WINEDEBUG=+font tools/wine/harness.sh ...).
# BRANNOC_XVFB_SCREEN sets the virtual display's size and depth (default 1024x768x24).
# BRANNOC_WINDOW_MANAGER=openbox runs openbox on the virtual display, for tests where a window
# manager changes what a click does (a press on the caption starts its move).
#
# The test program sees these environment variables (Windows paths):
#   BRANNOC_INSTALL_DIR  the installation directory
#   BRANNOC_RUN_DIR      the run's folder; requests to this script go into its "requests\"
# A request is a file "<any>.req" (write it under another name, then rename it): first line
# "shot" or "xdotool", then one argument per line ("shot": the picture's name, saved as
# DIR/wine-runs/NAME/shots/<name>.png; "xdotool": its arguments, e.g. "key" "ctrl+c").
# The script answers with "<any>.done" holding the command's exit code.
# tests/wine/support (wt::TakeScreenshot, wt::Xdotool) wraps this.
set -uo pipefail

die() { printf 'wine-harness: %s\n' "$*" >&2; exit 2; }

build_dir="" name="" index="" profiles="" defaults="" language=0 timeout_s=60
prefix_name=wineprefix settings=1 run_installed=0
installs=() starts=() copies=() system_dlls=() hidden_dlls=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir=${2:?}; shift 2 ;;
    --name) name=${2:?}; shift 2 ;;
    --prefix) prefix_name=${2:?}; shift 2 ;;
    --no-settings) settings=0; shift ;;
    --run-installed) run_installed=1; shift ;;
    --install) installs+=("${2:?}"); shift 2 ;;
    --start) starts+=("${2:?}"); shift 2 ;;
    --index) index=${2:?}; shift 2 ;;
    --profiles) profiles=${2:?}; shift 2 ;;
    --defaults) defaults=${2:?}; shift 2 ;;
    --copy) copies+=("${2:?}"); shift 2 ;;
    --system-dll) system_dlls+=("${2:?}"); shift 2 ;;
    --hide-system-dll) hidden_dlls+=("${2:?}"); shift 2 ;;
    --language) language=${2:?}; shift 2 ;;
    --timeout) timeout_s=${2:?}; shift 2 ;;
    --) shift; break ;;
    *) die "unknown option '$1' (see the comment at the top of $0)" ;;
  esac
done
[ $# -ge 1 ] || die "no test program given (… -- TEST.EXE [ARGS])"
[ -n "$build_dir" ] || die "--build-dir is required"
test_exe=$(realpath "$1") || die "test program '$1' not found"; shift
[ -f "$test_exe" ] || die "test program '$test_exe' not found (not built?)"
[[ "$language" =~ ^[0-9]+$ ]] || die "--language wants a number, not '$language'"
[[ "$timeout_s" =~ ^[0-9]+$ ]] || die "--timeout wants seconds, not '$timeout_s'"
[ -n "$name" ] || name=$(basename "$test_exe" .exe)
[[ "$name" =~ ^[A-Za-z0-9_.-]+$ ]] || die "run name '$name' may hold only letters, digits, _ . -"
build_dir=$(realpath "$build_dir") || die "build dir not found"
[[ "$prefix_name" =~ ^[A-Za-z0-9_.-]+$ ]] || die "prefix name '$prefix_name' may hold only letters, digits, _ . -"

# Z: is the prefix's drive for the Unix root.
winpath() { local p; p=$(realpath -m "$1"); printf 'Z:%s' "${p//\//\\}"; }

export WINEPREFIX="$build_dir/$prefix_name" WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export HOME=${HOME:-$build_dir} # Wine will not start without one
# No Mono or Gecko install dialogs; a test may add its own in BRANNOC_DLL_OVERRIDES, e.g.
# "xinput1_4=n" (a library the test puts somewhere, loaded before Wine's own).
overrides="mscoree,mshtml="
for item in "${system_dlls[@]}"; do
  [[ "$item" == *=* ]] || die "--system-dll wants FILE=NAME, not '$item'"
  dll=${item#*=}
  [[ "$dll" =~ ^[a-z0-9_]+\.dll$ ]] || die "--system-dll: '$dll' is no lower-case library name"
  overrides+=";${dll%.dll}=n,b"
done
for dll in "${hidden_dlls[@]}"; do
  [[ "$dll" =~ ^[a-z0-9_]+\.dll$ ]] || die "--hide-system-dll: '$dll' is no lower-case library name"
  overrides+=";${dll%.dll}=n"
done
export WINEDLLOVERRIDES="$overrides${BRANNOC_DLL_OVERRIDES:+;$BRANNOC_DLL_OVERRIDES}"
system32="$WINEPREFIX/drive_c/windows/system32"
saved_dlls="$WINEPREFIX.saved-dlls"

# Puts back what the runs' stand-ins replaced in the system folder ("list": the names replaced).
restore_system_dlls() {
  [ -f "$saved_dlls/list" ] || { rm -rf "$saved_dlls"; return 0; }
  local dll
  while IFS= read -r dll; do
    rm -f "$system32/$dll"
    [ ! -e "$saved_dlls/$dll" ] || mv -f "$saved_dlls/$dll" "$system32/$dll"
  done <"$saved_dlls/list"
  rm -rf "$saved_dlls"
}
# The system's library NAME, kept aside, replaced by FILE (none: by nothing).
replace_system_dll() {
  local dll=$1 file=${2:-}
  mkdir -p "$saved_dlls" || die "cannot make $saved_dlls"
  if ! grep -qxF "$dll" "$saved_dlls/list" 2>/dev/null; then
    if [ -e "$system32/$dll" ]; then
      cp -p "$system32/$dll" "$saved_dlls/$dll" || die "cannot keep the system's $dll"
    fi
    echo "$dll" >>"$saved_dlls/list"
  fi
  rm -f "$system32/$dll"
  if [ -n "$file" ]; then
    cp "$file" "$system32/$dll" || die "cannot put $file in the system folder"
  fi
}

run_dir="$build_dir/wine-runs/$name"
install_dir="$run_dir/install"
xvfb_pid="" watcher_pid="" wm_pid=""

cleanup() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  restore_system_dlls
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null && wait "$watcher_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}

# Serial runs per prefix: one wineserver, one registry, one set of processes. What the script
# starts does not inherit the lock (9>&-), so nothing left over can hold it.
exec 9>"$WINEPREFIX.lock"
flock -w 900 9 || die "waited 900 s for $WINEPREFIX.lock"
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  display_file="$WINEPREFIX.xvfb.display"
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 "${BRANNOC_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$display_file" 2>"$WINEPREFIX.xvfb.log" 9>&- &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || die "Xvfb did not start (see $WINEPREFIX.xvfb.log)"
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
fi
case "${BRANNOC_WINDOW_MANAGER:-}" in
  "") ;;
  openbox)
    [ -n "$xvfb_pid" ] || die "BRANNOC_WINDOW_MANAGER: only on the virtual display this script starts"
    command -v openbox >/dev/null || die "openbox is missing (tools/setup.sh installs it)"
    openbox --sm-disable >"$WINEPREFIX.wm.log" 2>&1 9>&- &
    wm_pid=$!
    # Ready once it names itself on the root window.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
      die "openbox did not start (see $WINEPREFIX.wm.log)" ;;
  *) die "BRANNOC_WINDOW_MANAGER: only openbox is known, not '$BRANNOC_WINDOW_MANAGER'" ;;
esac

if [ ! -f "$WINEPREFIX/.brannoc-ready" ]; then
  echo "wine-harness: making the Wine prefix $WINEPREFIX (once per build tree, 10-20 s)" >&2
  rm -rf "$WINEPREFIX" "$saved_dlls"
  if ! { wine wineboot --init && wineserver -w; } >"$WINEPREFIX.log" 2>&1 9>&-; then
    tail -n 20 "$WINEPREFIX.log" >&2
    die "making the Wine prefix failed (log: $WINEPREFIX.log)"
  fi
  touch "$WINEPREFIX/.brannoc-ready"
fi
# Debian's Wine does not find its own fonts (Marlett draws the caption buttons, Tahoma the dialogs):
# give them to the prefix.
if [ ! -f "$WINEPREFIX/.brannoc-fonts" ] && [ -d /usr/share/wine/fonts ]; then
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" && touch "$WINEPREFIX/.brannoc-fonts"
fi

# The system folder as the prefix has it, then this run's stand-ins in it.
restore_system_dlls
for item in "${system_dlls[@]}"; do
  src=${item%%=*}
  [ -f "$src" ] || die "library '$src' not found (not built?)"
  replace_system_dll "${item#*=}" "$src"
done
for dll in "${hidden_dlls[@]}"; do
  replace_system_dll "$dll"
done

# The installation directory, fresh for each run.
rm -rf "$run_dir"
mkdir -p "$install_dir" "$run_dir/requests" "$run_dir/shots" || die "cannot make $run_dir"
for item in "${installs[@]}"; do
  src=${item%%=*} as=$(basename "$src")
  [[ "$item" == *=* ]] && as=${item#*=}
  [ -f "$src" ] || die "program to install '$src' not found (not built?)"
  cp "$src" "$install_dir/$as" || die "cannot install $src"
done
[ -z "$index" ] || cp "$index" "$install_dir/ProfileIndex.dat" || die "cannot copy index '$index'"
for pair in "${profiles:+$profiles=profile}" "${defaults:+$defaults=defaultprofile}" "${copies[@]}"; do
  [ -n "$pair" ] || continue
  [[ "$pair" == *=* ]] || die "--copy wants SRC=REL, not '$pair'"
  src=${pair%%=*} rel=${pair#*=}
  [ -e "$src" ] || die "'$src' not found"
  mkdir -p "$(dirname "$install_dir/$rel")"
  if [ -d "$src" ]; then
    mkdir -p "$install_dir/$rel" && cp -R "$src/." "$install_dir/$rel/" || die "cannot copy $src"
  else
    cp "$src" "$install_dir/$rel" || die "cannot copy $src"
  fi
done

if [ "$run_installed" -eq 1 ]; then
  cp "$test_exe" "$install_dir/" || die "cannot install the test program"
  test_exe="$install_dir/$(basename "$test_exe")"
fi

# Settings of a fresh installation; earlier runs' values are dropped with the key.
win_install=$(winpath "$install_dir")
{
  printf 'REGEDIT4\r\n\r\n'
  if [ "$settings" -eq 1 ]; then
    printf '[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Zolvan]\r\n\r\n'
    # What the programs save per user goes too.
    printf '[-HKEY_CURRENT_USER\\Software\\Zolvan]\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion]\r\n'
    printf '"Path"="%s"\r\n' "${win_install//\\/\\\\}"
    printf '"Language"=dword:%08x\r\n\r\n' "$language"
  fi
  # A crashing program must end with a backtrace on the console, not wait in a dialog.
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
  # Windows draw their own caption and frame, as on Windows, also with no window manager.
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n'
} >"$run_dir/settings.reg"
wine regedit /S "$(winpath "$run_dir/settings.reg")" >"$run_dir/regedit.log" 2>&1 9>&- ||
  die "writing the registry failed (log: $run_dir/regedit.log)"
if [ "$settings" -eq 1 ]; then
  # Each user's own index and profiles (C:\users\<user>\AppData\Roaming\Zolvan\Brannoc 2).
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Zolvan ||
    die "cannot empty the users' profile folders"
fi

# Answers the test program's requests (screenshots, xdotool) while it runs.
serve_requests() {
  shopt -s nullglob
  while :; do
    for req in "$run_dir"/requests/*.req; do
      mapfile -t lines <"$req"
      lines=("${lines[@]%$'\r'}")
      rc=2
      case "${lines[0]:-}" in
        shot)
          shot=${lines[1]:-}
          if [[ "$shot" =~ ^[A-Za-z0-9_.-]+$ ]]; then
            import -window root "$run_dir/shots/$shot.png" >>"$run_dir/requests.log" 2>&1; rc=$?
          fi ;;
        xdotool) xdotool "${lines[@]:1}" >>"$run_dir/requests.log" 2>&1; rc=$? ;;
      esac
      [ $rc -eq 0 ] || echo "request ${lines[*]}: exit code $rc" >>"$run_dir/requests.log"
      echo "$rc" >"${req%.req}.tmp" && mv "${req%.req}.tmp" "${req%.req}.done"
      rm -f "$req"
    done
    sleep 0.05
  done
}
serve_requests 9>&- &
watcher_pid=$!

for prog in "${starts[@]}"; do
  [ -f "$install_dir/$prog" ] || die "--start $prog: not installed (add --install)"
  (cd "$install_dir" && exec wine "$prog" >>"$run_dir/started.log" 2>&1 9>&-) &
done

export BRANNOC_INSTALL_DIR="$win_install" BRANNOC_RUN_DIR
BRANNOC_RUN_DIR=$(winpath "$run_dir")
run_test() { (cd "$install_dir" && exec timeout -k 5 "$timeout_s" wine "$test_exe" "$@" 9>&-); }
runs=0 rc=0 part=()
for arg in "$@" --session-end; do
  if [ "$arg" != --session-end ]; then part+=("$arg"); continue; fi
  if [ $runs -gt 0 ]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  fi
  run_test "${part[@]}"
  rc=$? runs=$((runs + 1)) part=()
  [ $rc -eq 0 ] || break
done

if [ $rc -ne 0 ]; then
  import -window root "$run_dir/shots/failure.png" 2>/dev/null
  if [ $rc -eq 124 ]; then
    echo "wine-harness: FAIL $name: timed out after $timeout_s s" >&2
  else
    echo "wine-harness: FAIL $name: test program exited with code $rc" >&2
  fi
  echo "wine-harness: run folder $run_dir (shots/failure.png, started.log, requests.log)" >&2
fi
exit $rc
