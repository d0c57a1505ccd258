/*
 * Brackets a blocking sleep with two flushed text lines, each stamped from both clocks so that the
 * two time bases can be matched.
 */
#include "tests/wine/driverhost/probe_report.h"

#include <windows.h>

#include <cstdlib>

namespace hostlink {

std::int64_t NowUs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // Whole seconds are split off so that multiplying by 1000000 does not overflow on large counts:
  // at 10 MHz, 25000000 gives 2000000 + 500000.
  return now.QuadPart / frequency.QuadPart * 1000000 +
         now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

long long UnixMs() {
  FILETIME time;
  GetSystemTimePreciseAsFileTime(&time);
  const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // FILETIME counts 100 ns units from 1601, so the span to 1970 comes off first.
  return (ticks - 116444736000000000LL) / 10000;
}

std::string RunDir() {
  const char* dir = std::getenv("BRANNOC_RUN_DIR");
  return dir != nullptr ? dir : "";
}

Report::~Report() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void Report::Phase(const std::string& name, const std::string& tickFile, unsigned long ms) {
  Mark(name, tickFile, "start");
  Sleep(ms);
  Mark(name, tickFile, "end");
}

void Report::Mark(const std::string& name, const std::string& tickFile, const char* edge) {
  // Needs an open file: check ok() before the first mark.
  std::fprintf(file_, "phase %s %s %s %lld %lld\n", name.c_str(), tickFile.c_str(), edge,
               static_cast<long long>(NowUs()), UnixMs());
  std::fflush(file_);
}

}  // namespace hostlink
