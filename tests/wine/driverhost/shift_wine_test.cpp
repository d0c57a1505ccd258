// Under Wine, with the driver host, the agent and the stand-in XInput pad as the chosen controller:
// the pad's LB is the shift input, and a published map carries a shift set and button modes beside
// it. Into a window in front that logs its key messages with their times: LB held plays the shift
// set's button 1, not the first set's; button 2 repeating every 100 ms plays 20 (or 21) times in
// a 2 s hold, each near its place; button 3's toggle hold keeps A down, as GetAsyncKeyState sees
// it, from its first press to its second.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_check.h"
#include "common/button_map.h"
#include "common/macro_side_data.h"
#include "common/names.h"
#include "common/win32/controller_setting_store.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/support/keyboard_hook_thread.h"
#include "tests/wine/support/test_pad.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;
constexpr std::uint8_t kScanC = 0x2E;

long long NowUs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

struct Seen {
  UINT message;
  UINT scan;
  long long us;
};
std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    Log().push_back({message, static_cast<UINT>((lParam >> 16) & 0xFF), NowUs()});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ShowProbe() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ShiftProbe";
  if (RegisterClassA(&windowClass) == 0) {
    return nullptr;
  }
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "ShiftProbe", "shift probe", WS_OVERLAPPEDWINDOW, 100, 100,
                      400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "shift probe", "windowactivate"});
    Pump(300);
  }
  return window;
}

std::vector<long long> DownsOf(const std::vector<Seen>& log, UINT scan) {
  std::vector<long long> out;
  for (const Seen& s : log) {
    if (s.message == WM_KEYDOWN && s.scan == scan) out.push_back(s.us);
  }
  return out;
}

long long Percentile(std::vector<long long> v, int percent) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

// The map: button 1 A, button 2 C, button 3 A; beside it the shift set's button 1 B, button 2
// repeating every 100 ms and button 3 a toggle hold.
bool PublishShiftMap() {
  PackedRecord map[kPublishedRecords] = {};
  const std::uint8_t keys[3] = {kScanA, kScanC, kScanA};
  for (int b = 0; b < 3; ++b) {
    map[4 + b].totalKeys = 1;
    map[4 + b].stepKeys[0] = 1;
    map[4 + b].keys[0] = keys[b];
  }
  ShiftSideData shift{};
  shift.shifted.present = 0x1;
  shift.shifted.macro[0].stepCount = 1;
  shift.shifted.macro[0].step[0].keyCount = 1;
  shift.shifted.macro[0].step[0].keys[0] = kScanB;
  shift.hasModes = true;
  shift.modes.entry[0][1] = MakeModeEntry(ButtonMode::kRepeat, 100);
  shift.modes.entry[0][2] = MakeModeEntry(ButtonMode::kToggleHold);
  return PublishMapAndShift(map, shift);
}

struct Cleanup {
  ~Cleanup() {
    RemoveTimedMacros();
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueControllerShift);
  }
};

TestPadGamepad Pad(WORD buttons) {
  return {buttons, 0, 0, 0, 0, 0, 0};
}

}  // namespace

WT_TEST(TheShiftSetAndTheModesPlayFromAPad) {
  const Cleanup cleanup;
  TestPadScript pads;
  WT_REQUIRE(pads.Create("Local\\BrannocTestPad.shift"));
  pads.Connect(0, true);
  pads.Set(0, Pad(0));
  // Buttons 1 to 3 are A, B and X; LB is the shift, not button 5.
  ControllerChoice choice;
  choice.kind = ControllerKind::kXInput;
  InputSet inputs;
  DefaultInputs(&inputs);
  inputs[4] = InputDescriptor{};
  WT_REQUIRE(WriteControllerSetting(choice, inputs));
  WT_REQUIRE(WriteControllerShift({static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0}));
  WT_REQUIRE(PublishShiftMap());
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  HWND probe = ShowProbe();
  WT_REQUIRE(probe != nullptr);
  timeBeginPeriod(1);

  {
    wt::Case c("LB alone types nothing; LB held, A plays the shift set's B, not A");
    Log().clear();
    pads.Set(0, Pad(kPadLB));
    Pump(300);
    WT_CHECK(Log().empty());
    pads.Set(0, Pad(kPadLB | kPadA));
    Pump(80);
    pads.Set(0, Pad(kPadLB));
    Pump(200);
    pads.Set(0, Pad(0));
    Pump(200);
    WT_CHECK_EQ(DownsOf(Log(), kScanB).size(), 1u);
    WT_CHECK_EQ(DownsOf(Log(), kScanA).size(), 0u);
    wt::TakeScreenshot("shift-held");
    Log().clear();
    pads.Set(0, Pad(kPadA));
    Pump(80);
    pads.Set(0, Pad(0));
    Pump(200);
    WT_CHECK_EQ(DownsOf(Log(), kScanA).size(), 1u);
    WT_CHECK_EQ(DownsOf(Log(), kScanB).size(), 0u);
  }
  {
    wt::Case c("B held 2 s repeats C every 100 ms");
    Log().clear();
    pads.Set(0, Pad(kPadB));
    Pump(2000);
    pads.Set(0, Pad(0));
    Pump(300);
    const std::vector<long long> downs = DownsOf(Log(), kScanC);
    std::vector<long long> off;
    for (std::size_t k = 0; k < downs.size(); ++k) {
      const long long o = downs[k] - downs[0] - static_cast<long long>(k) * 100000;
      off.push_back(o < 0 ? -o : o);
    }
    std::printf(
        "repeat every 100 ms held 2 s: %zu plays, off their places by median %lld us, "
        "90th %lld us\n",
        downs.size(), Percentile(off, 50), Percentile(off, 90));
    WT_CHECK(downs.size() == 20 || downs.size() == 21);
    // Each within the message delivery's spread of its place (the ticks are 1 ms).
    WT_CHECK(Percentile(off, 90) < 8000);
  }
  {
    wt::Case c("X toggles a hold: A down from the first press to the second");
    const KeyboardHookThread hook;
    Log().clear();
    pads.Set(0, Pad(kPadX));
    Pump(80);
    pads.Set(0, Pad(0));
    Pump(100);
    bool downAll = true;
    for (int i = 0; i < 20; ++i) {
      downAll &= (GetAsyncKeyState('A') & 0x8000) != 0;
      Pump(50);
    }
    WT_CHECK(downAll);
    pads.Set(0, Pad(kPadX));
    const bool up = PumpUntil([] { return (GetAsyncKeyState('A') & 0x8000) == 0; }, 500);
    WT_CHECK(up);
    pads.Set(0, Pad(0));
    Pump(500);
    WT_CHECK((GetAsyncKeyState('A') & 0x8000) == 0);
    WT_CHECK_EQ(DownsOf(Log(), kScanA).size(), 1u);  // the second press plays nothing
  }
  timeEndPeriod(1);
  WT_CHECK(CloseHost(host, 5000));
}
