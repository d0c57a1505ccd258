// What the measurement probes (tools/measure_ticks.sh, tools/measure_latency.sh) write for their
// scripts: "probe.txt" in the run folder, with phases marked in the performance counter's
// microseconds (the host's tick logs count in them too) and in the Linux side's milliseconds (its
// CPU samples are taken in them).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace hostlink {

// The performance counter in microseconds.
std::int64_t NowUs();
// Milliseconds since 1970, as the Linux side counts them.
long long UnixMs();
// The run folder the harness made (empty when there is none).
std::string RunDir();

class Report {
 public:
  explicit Report(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  bool ok() const { return file_ != nullptr; }
  // A phase named `name` whose ticks are in `tickFile` (of the run folder) lasts `ms`.
  void Phase(const std::string& name, const std::string& tickFile, unsigned long ms);
  // One edge ("start" or "end") of a phase: "phase NAME TICKFILE EDGE US MS".
  void Mark(const std::string& name, const std::string& tickFile, const char* edge);
  std::FILE* file() { return file_; }

 private:
  std::FILE* file_;
};

}  // namespace hostlink
