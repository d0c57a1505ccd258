# Sourced by the measure scripts that run a driver host probe (tests/wine/driverhost) under Wine
# beside the host, the agent and the editor's stand-in, sampling the host's CPU time meanwhile.
#
# run_host_probe TOP BUILD_DIR NAME PROBE TIMEOUT_SECONDS PHASE_MS
#   builds what the run needs, runs PROBE.exe as the harness run NAME (BRANNOC_PHASE_MS set for the
#   probe's spells) and exits the script with the harness's log when the probe fails. Sets `build`
#   (the build tree's full name), `run` (the run folder), `samples` (the CPU samples, one line each:
#   ms name pid ns) and `log`.
run_host_probe() {
  local top=$1 name=$3 probe=$4 timeout=$5 phase_ms=$6
  "$top/tools/build.sh" win64 --dir "$2" t63joy pindle wine_stub "$probe" >/dev/null
  build=$(realpath "$2")
  run="$build/wine-runs/$name"
  samples="$build/wine-runs/$name.samples"
  log="$build/wine-runs/$name.log"
  mkdir -p "$build/wine-runs"
  : >"$samples"
  BRANNOC_PHASE_MS=$phase_ms \
    bash "$top/tools/wine/harness.sh" --build-dir "$build" --name "$name" --timeout "$timeout" \
    --install "$build/driverhost/win32/t63joy.exe" --install "$build/agent/win32/pindle.exe" \
    --install "$build/tests/wine/support/wine_stub.exe=kelmar.exe" \
    -- "$build/tests/wine/driverhost/$probe.exe" >"$log" 2>&1 &
  local harness=$!
  source "$top/tools/wine/prefix_processes.sh"  # sample_cpu, cpu_ns
  sample_cpu "$harness" "$samples" cpu_ns t63joy.exe
  wait "$harness" || { cat "$log" >&2; echo "measure: the probe failed (run folder $run)" >&2; exit 1; }
}
