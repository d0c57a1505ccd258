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

# The CPU time of the process's threads in nanoseconds, from the scheduler's statistics (finer than
# clock ticks, for processes that idle); nothing once it has gone.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {if (NR) printf "%.0f\n", ns}' || true
}

# The CPU share of a process and of a second one (the Wine server; may be empty) over SECONDS from
# now, as "process% server%" of one core, from cpu_ns.
#   cpu_share PID SERVER_PID SECONDS
cpu_share() {
  local p0 s0 p1 s1 t0 t1
  p0=$(cpu_ns "$1"); s0=${2:+$(cpu_ns "$2")}
  t0=$(date +%s.%N)
  sleep "$3"
  p1=$(cpu_ns "$1"); s1=${2:+$(cpu_ns "$2")}
  t1=$(date +%s.%N)
  awk -v p0="${p0:-0}" -v p1="${p1:-0}" -v s0="${s0:-0}" -v s1="${s1:-0}" -v t0="$t0" -v t1="$t1" \
    'BEGIN { wall = t1 - t0; printf "%.3f %.3f\n", (p1 - p0) / wall / 1e7, (s1 - s0) / wall / 1e7 }'
}

# Until process WATCH ends, appends one line per sample (every 0.25 s) and process to SAMPLES:
# time in ms, name, pid, and what COUNTER (cpu_ticks or cpu_ns) prints for the pid. A pid is
# looked up again once its process has gone: a measurement may start a program several times.
#   sample_cpu WATCH SAMPLES COUNTER NAME...
sample_cpu() {
  local watch=$1 samples=$2 counter=$3 name pid c
  shift 3
  local -A pids=()
  while kill -0 "$watch" 2>/dev/null; do
    for name in "$@"; do
      pid=${pids[$name]:-}
      if [ -z "$pid" ] || [ ! -d "/proc/$pid" ]; then
        pid=$(prefix_pid "$name")
        pids[$name]=$pid
      fi
      [ -z "$pid" ] || { c=$("$counter" "$pid"); [ -z "$c" ] || echo "$(date +%s%3N) ${name%%[.(]*} $pid $c" >>"$samples"; }
    done
    sleep 0.25
  done
}
