// Driven by tools/measure_repeat.sh: the driver host and the agent with a map whose button 1 taps
// X, whose button 2 repeats C every 100 ms while held and whose button 3 toggles a repeat of D
// every 1000 ms. Into a
// window in front that logs its key-downs with their times: button 2 held 2 s, its plays' count
// and how far each came from its place; then idle, the toggled repeat running alone, idle again,
// each phase marked in "probe.txt" of the run folder for the script, which samples the host's CPU.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/button_map.h"
#include "common/macro_side_data.h"
#include "common/messages.h"
#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/driverhost/probe_report.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kScanC = 0x2E;
constexpr std::uint8_t kScanD = 0x20;
constexpr std::uint8_t kScanX = 0x2D;

std::vector<std::int64_t>& Downs() {
  static std::vector<std::int64_t> downs;
  return downs;
}
std::vector<std::int64_t>& Ups() {
  static std::vector<std::int64_t> ups;
  return ups;
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_KEYDOWN || message == WM_KEYUP) && ((lParam >> 16) & 0xFF) == kScanC) {
    (message == WM_KEYDOWN ? Downs() : Ups()).push_back(NowUs());
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ShowProbe() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "RepeatProbe";
  if (RegisterClassA(&windowClass) == 0) return nullptr;
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "RepeatProbe", "repeat probe", WS_OVERLAPPEDWINDOW, 100, 100,
                      400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "repeat probe", "windowactivate"});
    Pump(300);
  }
  return window;
}

bool PublishRepeatMap() {
  PackedRecord map[kPublishedRecords] = {};
  const std::uint8_t keys[3] = {kScanX, kScanC, kScanD};
  for (int b = 0; b < 3; ++b) {
    map[4 + b].totalKeys = 1;
    map[4 + b].stepKeys[0] = 1;
    map[4 + b].keys[0] = keys[b];
  }
  ShiftSideData shift{};
  shift.hasModes = true;
  shift.modes.entry[0][1] = MakeModeEntry(ButtonMode::kRepeat, 100);
  shift.modes.entry[0][2] = MakeModeEntry(ButtonMode::kToggleRepeat, 1000);
  return PublishMapAndShift(map, shift);
}

std::int64_t Percentile(std::vector<std::int64_t> v, int percent) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

unsigned long PhaseMs() {
  const char* text = std::getenv("BRANNOC_PHASE_MS");
  return text != nullptr ? std::strtoul(text, nullptr, 10) : 8000;
}

}  // namespace

WT_TEST(MeasureRepeat) {
  WT_REQUIRE(!RunDir().empty());
  WT_REQUIRE(PublishRepeatMap());
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  WT_REQUIRE(ShowProbe() != nullptr);
  timeBeginPeriod(1);

  // Button 1 (X) tapped first: the host's first key into the window is not the one measured.
  SetController(0x1);
  Pump(60);
  SetController(0);
  Pump(300);
  // Button 2 held 2 s, through the host's pipe; each key's time taken as its message arrives.
  Downs().clear();
  Ups().clear();
  SetController(0x2);
  PumpAwake(2000);
  SetController(0);
  PumpAwake(300);
  std::vector<std::int64_t> off;
  for (std::size_t k = 0; k < Downs().size(); ++k) {
    const std::int64_t o = Downs()[k] - Downs()[0] - static_cast<std::int64_t>(k) * 100000;
    off.push_back(o < 0 ? -o : o);
  }
  std::fprintf(report.file(), "repeat plays %zu median_us %lld p90_us %lld max_us %lld\n",
               Downs().size(), static_cast<long long>(Percentile(off, 50)),
               static_cast<long long>(Percentile(off, 90)),
               static_cast<long long>(Percentile(off, 100)));
  std::fprintf(report.file(), "offsets_us");
  for (std::size_t k = 0; k < Downs().size(); ++k) {
    std::fprintf(
        report.file(), " %lld",
        static_cast<long long>(Downs()[k] - Downs()[0] - static_cast<std::int64_t>(k) * 100000));
  }
  std::fprintf(report.file(), "\n");
  // The baseline of the same plays: each key-up is 8 ticks (8 ms) after its key-down with no
  // sleep between, so its spread is what the delivery of the messages adds.
  std::vector<std::int64_t> delivery;
  for (std::size_t k = 0; k < Downs().size() && k < Ups().size(); ++k) {
    const std::int64_t o = Ups()[k] - Downs()[k] - 8000;
    delivery.push_back(o < 0 ? -o : o);
  }
  std::fprintf(report.file(), "delivery plays %zu median_us %lld p90_us %lld max_us %lld\n",
               delivery.size(), static_cast<long long>(Percentile(delivery, 50)),
               static_cast<long long>(Percentile(delivery, 90)),
               static_cast<long long>(Percentile(delivery, 100)));
  WT_CHECK(Downs().size() == 20 || Downs().size() == 21);
  timeEndPeriod(1);

  const unsigned long phaseMs = PhaseMs();
  TakeKeys();
  report.Phase("idle", "-", phaseMs);
  SetController(0x4);  // the toggle's first press
  Sleep(60);
  SetController(0);
  Sleep(200);
  report.Phase("toggle", "-", phaseMs);
  SetController(0x4);  // the second press ends it
  Sleep(60);
  SetController(0);
  const std::vector<Pass> passes = TakeKeys();
  std::fprintf(report.file(), "toggle passes %zu\n", passes.size());
  report.Phase("idle2", "-", phaseMs);
  RemoveTimedMacros();
  WT_CHECK(CloseHost(host, 5000));
  if (HWND agentWindow = FindWindowA(kAgentWindowClass, nullptr)) {
    PostMessageA(agentWindow, WM_CLOSE, 0, 0);
  }
  agent.Wait(5000, nullptr);
}
