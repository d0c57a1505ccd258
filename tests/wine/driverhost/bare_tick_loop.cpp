// The baseline that tools/measure_ticks.sh holds the driver host's tick to: the plainest 1 ms
// loop a Windows program can write, timeBeginPeriod(1) and Sleep(1), run for a given time.
// Usage: bare_tick_loop.exe SECONDS LOGFILE   (the time of every pass, one a line, in
// microseconds of the performance counter, as the host's tick log writes them)
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  const long long seconds = std::atoll(argv[1]);
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  auto nowUs = [&] {
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency.QuadPart * 1000000 +
           now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
  };
  std::vector<long long> times;
  times.reserve(static_cast<std::size_t>(seconds) * 1100);
  timeBeginPeriod(1);
  const long long end = nowUs() + seconds * 1000000;
  for (long long t = nowUs(); t < end; t = nowUs()) {
    times.push_back(t);
    Sleep(1);
  }
  timeEndPeriod(1);
  std::FILE* log = std::fopen(argv[2], "w");
  if (log == nullptr) {
    return 1;
  }
  for (long long t : times) {
    std::fprintf(log, "%lld\n", t);
  }
  return std::fclose(log) == 0 ? 0 : 1;
}
