# Sourced by the measurement scripts: the processes of one build tree's Wine prefix and their CPU
# time. Needs $build, the tree's absolute path.

# The pid of the prefix's process of that name (a Windows program's is cut to 15 characters), or
# of a pgrep pattern; nothing when none runs. Launchers whose command lines name it do not count.
prefix_pid() {
  local pid pattern=$1
  case $1 in *.exe) pattern=${1:0:15} ;; esac
  for pid in $(pgrep -x "$pattern" || true); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$build/wineprefix"
    then
      echo "$pid"
      return
    fi
  done
}

# The process's user and system CPU time in clock ticks; nothing once it has gone.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || true; }
