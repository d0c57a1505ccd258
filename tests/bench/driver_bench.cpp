// Timings of the driver's hot paths on a minimal platform, and the ratios they are held to:
//   the idle playback tick against the re-arm call it makes alone;
//   one whole 10-step record, from take-up to the last key-up, per tick;
//   the same chords as a timed macro, per tick, against the record's, and a tick in the middle of
//   a timed macro's wait against the idle tick (a count more than the idle tick; the driver host
//   sleeps through a long wait instead of ticking it);
//   the game-port sample per port read against bare reads of the same port model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "common/timed_macro_control.h"
#include "driver/driver.h"
#include "tests/bench/bench_platform.h"

namespace {

constexpr int kRecord = 4;                   // button 1's record
constexpr std::uint32_t kAxisReads = 1000;   // a mid-range one-shot, in port reads
constexpr std::uint32_t kRecordTicks = 108;  // T0 to T(11*9 + 8)
constexpr std::uint32_t kRecordPasses = 20;  // ten key-down and ten key-up passes
constexpr int kRepetitions = 5;              // the ratios use medians: steady on a busy machine

// Hides the platform's type, so that calls go through the interface as the driver's do.
Platform* Opaque(BenchPlatform& platform) {
  Platform* p = &platform;
  benchmark::DoNotOptimize(p);
  return p;
}

void Control(JoystickDriver& driver, std::uint32_t code, const void* input, std::uint32_t size) {
  DeviceIoRequest request;
  request.code = code;
  request.input = input;
  request.inputSize = size;
  driver.DeviceIoControl(request);
}

void BM_ScheduleCall(benchmark::State& state) {
  BenchPlatform platform;
  Platform* p = Opaque(platform);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::uint32_t handle = p->ScheduleTimeout(kTickMilliseconds, nullptr, nullptr);
    benchmark::DoNotOptimize(handle);
  }
}
BENCHMARK(BM_ScheduleCall)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_ArmTick(benchmark::State& state) {
  BenchPlatform platform;
  JoystickDriver driver(platform);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    driver.ArmTick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArmTick)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_PlaybackTickIdle(benchmark::State& state) {
  BenchPlatform platform;
  JoystickDriver driver(platform);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    driver.PlaybackTick();
    benchmark::ClobberMemory();
  }
  if (driver.state().currentRecord != kNoRecord || platform.passCount != 0) {
    state.SkipWithError("the idle tick played something");
  }
}
BENCHMARK(BM_PlaybackTickIdle)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A new press of button 1 for each play: a poll with it up, then one with it down. A button held
// through polls would repeat only after the 250 ms repeat delay of the platform's clock, which
// these benchmarks never let pass.
void Tap(JoystickDriver& driver, BenchPlatform& platform) {
  PollRecord poll = {};
  platform.port.SetButtons(0);
  driver.PollRoutine(kPollTwoAxes, &poll);
  platform.port.SetButtons(1);
  driver.PollRoutine(kPollTwoAxes, &poll);
  platform.ClearPasses();
}

// Ten chords of two keys: Ctrl+Q, Ctrl+W, ...
MacroTable TenChords() {
  MacroTable table{};
  MacroRecord& r = table.record[kRecord];
  r.stepCount = kMaxSteps;
  for (int j = 0; j < kMaxSteps; ++j) {
    r.keyCount[j] = 2;
    r.slot[j][0] = 0x1D;                                 // Ctrl
    r.slot[j][1] = static_cast<std::uint8_t>(0x10 + j);  // Q, W, E, ...
  }
  return table;
}

// The driver with `table` and, for button 1, the timed macro `macro` (none when null), output on.
void Supply(JoystickDriver& driver, BenchPlatform& platform, const MacroTable& table,
            const TimedMacro* macro) {
  if (macro != nullptr) {
    static TimedMacroSet set{};
    static TimedMacroControl control{};
    set.present = 1;
    set.macro[0] = *macro;
    BuildTimedControl(set, table, control);
    Control(driver, IOCTL_SET_TIMED_MACROS, &control, sizeof control);
  }
  const std::uint32_t enable = 1;
  Control(driver, IOCTL_SET_MACRO_TABLE, &table, sizeof table);
  Control(driver, IOCTL_SET_MACRO_ENABLE, &enable, sizeof enable);
  for (int axis = 0; axis < 4; ++axis) {
    platform.port.SetAxisReads(axis, 0);
  }
}

// The ten chords as a timed macro without waits: it plays as the record does.
TimedMacro TenTimedChords() {
  TimedMacro m{};
  m.stepCount = kMaxSteps;
  for (int j = 0; j < kMaxSteps; ++j) {
    m.step[j].keyCount = 2;
    m.step[j].keys[0] = 0x1D;
    m.step[j].keys[1] = static_cast<std::uint8_t>(0x10 + j);
  }
  return m;
}

void BM_TimedMacro(benchmark::State& state) {
  BenchPlatform platform;
  JoystickDriver driver(platform);
  const TimedMacro macro = TenTimedChords();
  Supply(driver, platform, TenChords(), &macro);
  std::uint64_t ticks = 0;
  bool wrong = false;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.PauseTiming();
    Tap(driver, platform);
    state.ResumeTiming();
    std::uint32_t t = 0;
    do {
      platform.tick = t++;
      driver.PlaybackTick();
    } while (driver.state().currentRecord != kNoRecord);
    ticks += t;
    wrong |= t != kRecordTicks || platform.passCount != kRecordPasses ||
             platform.passes[kRecordPasses - 1].tick != kRecordTicks - 1;
  }
  if (wrong || !driver.timed().active.present) {
    state.SkipWithError("the timed macro did not play as ten chords over 108 ticks");
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimedMacro)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A tick in the middle of a minute's wait: only the count goes down.
void BM_TimedWaitTick(benchmark::State& state) {
  BenchPlatform platform;
  JoystickDriver driver(platform);
  TimedMacro macro{};
  macro.stepCount = 2;
  macro.step[0].keyCount = 1;
  macro.step[0].keys[0] = 0x1E;
  SetStepWaitMs(macro.step[0], kMaxWaitMs);
  macro.step[1].keyCount = 1;
  macro.step[1].keys[0] = 0x30;
  const MacroTable table = TenChords();
  Supply(driver, platform, table, &macro);
  std::uint64_t played = 0;
  std::uint32_t left = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (left == 0) {
      state.PauseTiming();
      Supply(driver, platform, table, &macro);
      Tap(driver, platform);
      for (int t = 0; t < 20; ++t) {
        driver.PlaybackTick();  // the take-up, A down and up: the wait begins
      }
      left = driver.IdleTicks();
      played += platform.passCount;
      platform.ClearPasses();
      state.ResumeTiming();
    }
    driver.PlaybackTick();
    --left;
    benchmark::ClobberMemory();
  }
  if (played == 0 || platform.passCount != 0) {
    state.SkipWithError("the wait played something or never began");
  }
}
BENCHMARK(BM_TimedWaitTick)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Record 4 holds ten chords of two keys; each play is a new press of button 1.
void BM_WholeRecord(benchmark::State& state) {
  BenchPlatform platform;
  JoystickDriver driver(platform);
  Supply(driver, platform, TenChords(), nullptr);

  std::uint64_t ticks = 0;
  bool wrong = false;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.PauseTiming();
    Tap(driver, platform);
    state.ResumeTiming();
    std::uint32_t t = 0;
    do {
      platform.tick = t++;
      driver.PlaybackTick();
    } while (driver.state().currentRecord != kNoRecord);
    ticks += t;
    wrong |= t != kRecordTicks || platform.passCount != kRecordPasses ||
             platform.passes[kRecordPasses - 1].tick != kRecordTicks - 1;
  }
  if (wrong) {
    state.SkipWithError("the record did not play as ten chords over 108 ticks");
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRecord)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void SetAxes(BenchPlatform& platform) {
  for (int axis = 0; axis < 4; ++axis) {
    platform.port.SetAxisReads(axis, kAxisReads);
  }
}

void BM_SampleGamePort(benchmark::State& state) {
  BenchPlatform platform;
  SetAxes(platform);
  JoystickDriver driver(platform);
  const std::uint32_t before = platform.port.readCount();
  std::uint32_t failed = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    failed += driver.SampleGamePort() == 0 ? 1 : 0;
  }
  if (failed != 0 || driver.state().axisCount[0] != kAxisReads) {
    state.SkipWithError("the sample did not measure the axes");
  }
  state.counters["reads"] =
      benchmark::Counter(platform.port.readCount() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleGamePort)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same reads the sample makes (the button read, a pass that lets running one-shots run out,
// the firing write, a pass until all have run out) with nothing counted.
void BM_BarePortReads(benchmark::State& state) {
  BenchPlatform platform;
  SetAxes(platform);
  Platform* p = Opaque(platform);
  const std::uint32_t before = platform.port.readCount();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    benchmark::DoNotOptimize(p->ReadPort(kGamePort));
    while ((p->ReadPort(kGamePort) & 0xF) != 0) {
    }
    p->WritePort(kGamePort, 0);
    while ((p->ReadPort(kGamePort) & 0xF) != 0) {
    }
  }
  state.counters["reads"] =
      benchmark::Counter(platform.port.readCount() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BarePortReads)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Keeps the median of each benchmark's repetitions, for the ratios printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  struct Result {
    double ns = 0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Result> medians;
  bool failed = false;

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      failed |= run.error_occurred;
      if (run.error_occurred) {
        shown.push_back(run);
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
        continue;
      }
      Result& result = medians[run.run_name.function_name];
      result.ns = run.GetAdjustedCPUTime();
      for (const auto& [name, counter] : run.counters) {
        result.counters[name] = counter.value;
      }
      shown.push_back(run);
    }
    ConsoleReporter::ReportRuns(shown);
  }
};

bool PrintRatio(const char* what, double ratio, double target) {
  const bool met = ratio <= target;
  std::printf("%-50s %6.2fx  (target <= %.1fx)  %s\n", what, ratio, target,
              met ? "met" : "NOT MET");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed) {
    std::printf("a benchmark reported an error; no ratios\n");
    return 1;
  }
  const auto& m = reporter.medians;
  auto ns = [&](const char* name) {
    const auto it = m.find(name);
    return it == m.end() ? 0.0 : it->second.ns;
  };
  auto counter = [&](const char* name, const char* key) {
    const auto it = m.find(name);
    if (it == m.end()) {
      return 0.0;
    }
    const auto c = it->second.counters.find(key);
    return c == it->second.counters.end() ? 0.0 : c->second;
  };
  if (ns("BM_ArmTick") == 0 || ns("BM_WholeRecord") == 0 || ns("BM_BarePortReads") == 0 ||
      ns("BM_TimedMacro") == 0 || ns("BM_TimedWaitTick") == 0) {
    std::printf("\nratios need all benchmarks (run without --benchmark_filter)\n");
    return 0;
  }
  bool met = true;
  std::printf("\nmedians of the repetitions, CPU time\n");
  met &= PrintRatio("PlaybackTick idle / ArmTick (the re-arm alone)",
                    ns("BM_PlaybackTickIdle") / ns("BM_ArmTick"), 1.5);
  std::printf("%-50s %6.2fx\n", "  PlaybackTick idle / bare schedule call",
              ns("BM_PlaybackTickIdle") / ns("BM_ScheduleCall"));
  const double ticks = counter("BM_WholeRecord", "ticks");
  std::printf("%-50s %6.1f ns per tick (%.0f ticks, %.0f ns per record)\n",
              "Whole 10-step record, recording key sink", ns("BM_WholeRecord") / ticks, ticks,
              ns("BM_WholeRecord"));
  const double timedTicks = counter("BM_TimedMacro", "ticks");
  met &= PrintRatio("Timed macro per tick / 10-step record per tick",
                    (ns("BM_TimedMacro") / timedTicks) / (ns("BM_WholeRecord") / ticks), 1.5);
  met &= PrintRatio("Tick in a timed macro's wait / idle tick",
                    ns("BM_TimedWaitTick") / ns("BM_PlaybackTickIdle"), 2.0);
  const double sampleReads = counter("BM_SampleGamePort", "reads");
  const double bareReads = counter("BM_BarePortReads", "reads");
  met &= PrintRatio("SampleGamePort per port read / bare port read",
                    (ns("BM_SampleGamePort") / sampleReads) / (ns("BM_BarePortReads") / bareReads),
                    1.3);
  std::printf("  %.0f reads per sample: %.2f ns per read in the sample, %.2f ns bare\n",
              sampleReads, ns("BM_SampleGamePort") / sampleReads,
              ns("BM_BarePortReads") / bareReads);
  return met ? 0 : 1;
}
