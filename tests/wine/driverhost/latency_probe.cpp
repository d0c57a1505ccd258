// Drives the driver host for tools/measure_latency.sh (not a test). Writes what happened to
// "probe.txt" in the run folder; the script reads it with the hosts' tick logs.
//
// Button 2 types A. For the host with its own poll ("own") and then without it ("off", where only
// the agent's poll brings a press to the playback), each with the agent running: idle for a while
// (the script takes the host's CPU), button 2 held for a while (its macro runs are counted), then
// presses at random moments, each held until its first key-down pass is in the key log and its
// WM_KEYDOWN has reached a window in front. Then a second idle spell each, off before own.
//
// With BRANNOC_LATENCY_XINPUT set, the two modes are "pad" (an XInput pad, the stand-in library
// in the system folder, chosen and connected: idle, it is read every 2 ms; B, button 2, is pressed
// on it) and "pipe" (no pad and no choice: the host reads no controller; presses through its link).
// Then "shift": the same pad with its LB as the shift input, held a while before each press of B,
// which then plays the shift set's button 2 (S) instead of A; presses only.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/button_map.h"
#include "common/macro_side_data.h"
#include "common/names.h"
#include "common/win32/controller_setting_store.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/driverhost/probe_report.h"
#include "tests/wine/support/test_pad.h"

using namespace hostlink;

namespace {

constexpr std::uint32_t kButton2 = 0x2;
constexpr std::uint8_t kKeyA = 0x1E;
constexpr std::uint8_t kKeyS = 0x1F;  // the shift set's button 2

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// The scripted pad of an XInput run (null otherwise).
TestPadScript* g_pads = nullptr;

bool PadMode(const char* mode) {
  return std::string(mode) == "pad";
}

// Button 2 down or up, on the pad in "pad" mode, else through the host's link.
void PressButton2(const char* mode, bool down) {
  if (PadMode(mode)) {
    g_pads->Set(0, {static_cast<WORD>(down ? kPadB : 0), 0, 0, 0, 0, 0, 0});
  } else {
    SetController(down ? kButton2 : 0);
  }
}

bool ShiftMode(const char* mode) {
  return std::string(mode) == "shift";
}

// The user's setting for the mode: the pad in slot 0 chosen and connected (with its LB as the
// shift input, not as button 5, in "shift" mode), or no choice and no pad.
void PrepareMode(const char* mode) {
  if (g_pads == nullptr) {
    return;
  }
  if (PadMode(mode) || ShiftMode(mode)) {
    ControllerChoice pad;
    pad.kind = ControllerKind::kXInput;
    InputSet inputs;
    DefaultInputs(&inputs);
    InputDescriptor shift{};
    if (ShiftMode(mode)) {
      inputs[4] = InputDescriptor{};
      shift = {static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
    }
    WriteControllerSetting(pad, inputs);
    WriteControllerShift(shift);
    g_pads->Set(0, {});
    g_pads->Connect(0, true);
    return;
  }
  g_pads->Connect(0, false);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, kValueController);
    RegDeleteValueA(key, kValueControllerInputs);
    RegDeleteValueA(key, kValueControllerShift);
    RegCloseKey(key);
  }
}

bool KeyDownSeen() {
  for (const SeenKey& key : SeenKeys()) {
    if (key.message == WM_KEYDOWN) {
      return true;
    }
  }
  return false;
}

// The tick of the first key-down pass the log gives within `timeoutMs`, or 0; `*key` (may be null)
// its first key.
std::uint32_t FirstKeyDownTick(DWORD timeoutMs, std::uint8_t* key = nullptr) {
  std::uint32_t tick = 0;
  wt::WaitUntil(
      [&] {
        for (const Pass& pass : TakeKeys()) {
          if (tick == 0 && !pass.keys.empty() && (pass.keys[0] & 0x80) == 0) {
            tick = pass.tick;
            if (key != nullptr) {
              *key = pass.keys[0];
            }
          }
        }
        return tick != 0;
      },
      timeoutMs, 1);
  return tick;
}

// Button 2 types A; the shift set's button 2 types S.
bool PublishMaps() {
  PackedRecord map[kPublishedRecords] = {};
  map[5].totalKeys = 1;
  map[5].stepKeys[0] = 1;
  map[5].keys[0] = kKeyA;
  ShiftSideData shift{};
  shift.shifted.present = 0x2;
  shift.shifted.macro[1].stepCount = 1;
  shift.shifted.macro[1].step[0].keyCount = 1;
  shift.shifted.macro[1].step[0].keys[0] = kKeyS;
  return PublishMapAndShift(map, shift);
}

// The host's and the agent's end.
void CloseHostAndAgent(wt::Process& host, wt::Process& agent) {
  WT_CHECK(CloseHost(host, 5000));
  if (HWND agentWindow = FindWindowA(kAgentWindowClass, nullptr)) {
    PostMessageA(agentWindow, WM_CLOSE, 0, 0);
  }
  DWORD exitCode = 0;
  if (!agent.Wait(5000, &exitCode)) {
    agent.Kill();
  }
}

// The settings of `mode`, the host with its tick log in `ticks` of the run folder and the agent
// started, the probe in front; false (and the failure reported) when a program did not start.
bool StartForMode(const char* mode, const std::string& ticks, const std::string& hostArguments,
                  HWND probe, wt::Process& host, wt::Process& agent) {
  PrepareMode(mode);
  host = StartHost("--control --tick-log \"" + RunDir() + "\\" + ticks + "\"" + hostArguments);
  if (!host.started()) {
    wt::Fail(__FILE__, __LINE__, "the driver host did not start");
    return false;
  }
  agent = StartAgent(1000);
  if (!agent.started()) {
    wt::Fail(__FILE__, __LINE__, "the agent did not start");
    return false;
  }
  SetForegroundWindow(probe);
  SetFocus(probe);
  Pump(300);
  WT_CHECK(GetForegroundWindow() == probe);
  return true;
}

// One host's run for `mode`. `round` 1: idle, held, presses; round 2: idle only (phase "idle2-"),
// so that each mode's idle share is taken once early and once late in the run.
void Measure(Report& report, HWND probe, const char* mode, const std::string& hostArguments,
             int round) {
  const std::string ticks = std::string("ticks-") + mode + (round == 1 ? "" : "-2") + ".txt";
  wt::Process host;
  wt::Process agent;
  WT_REQUIRE(StartForMode(mode, ticks, hostArguments, probe, host, agent));

  report.Phase(std::string(round == 1 ? "idle-" : "idle2-") + mode, ticks,
               Setting("BRANNOC_IDLE_MS", 10000));
  if (round != 1) {
    CloseHostAndAgent(host, agent);
    return;
  }

  TakeKeys();
  PressButton2(mode, true);
  report.Mark(std::string("held-") + mode, ticks, "start");
  Pump(Setting("BRANNOC_HELD_MS", 10000));
  report.Mark(std::string("held-") + mode, ticks, "end");
  PressButton2(mode, false);
  Pump(200);
  int runs = 0;
  for (const Pass& pass : TakeKeys()) {
    runs += !pass.keys.empty() && pass.keys[0] == kKeyA;
  }
  std::fprintf(report.file(), "runs %s %d\n", mode, runs);

  const int presses = Setting("BRANNOC_PRESSES", 30);
  for (int trial = 0; trial < presses; ++trial) {
    Pump(60 + std::rand() % 200);
    TakeKeys();
    SeenKeys().clear();
    const std::int64_t pressed = NowUs();
    PressButton2(mode, true);
    const bool seen = PumpUntil(KeyDownSeen, 1000);
    const std::uint32_t tick = FirstKeyDownTick(1000);
    PressButton2(mode, false);
    std::int64_t keyUs = 0;
    for (const SeenKey& key : SeenKeys()) {
      if (key.message == WM_KEYDOWN && keyUs == 0) {
        keyUs = key.us;
      }
    }
    std::fprintf(report.file(), "press %s %lld %u %lld\n", mode, static_cast<long long>(pressed),
                 tick, seen ? static_cast<long long>(keyUs) : 0LL);
    Pump(60);  // the record plays out (nine ticks)
  }
  std::fflush(report.file());
  CloseHostAndAgent(host, agent);
}

// "shift": the pad with its LB as the shift; each press of B comes with LB held since a while
// before it (and let go after it), and is measured as any press is. A press whose first key is
// not the shift set's S is written as such ("wrong").
void MeasureShift(Report& report, HWND probe) {
  const char* mode = "shift";
  const std::string ticks = "ticks-shift.txt";
  wt::Process host;
  wt::Process agent;
  WT_REQUIRE(StartForMode(mode, ticks, "", probe, host, agent));
  report.Mark("presses-shift", ticks, "start");
  int wrong = 0;
  const int presses = Setting("BRANNOC_PRESSES", 30);
  for (int trial = 0; trial < presses; ++trial) {
    g_pads->Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});
    Pump(60 + std::rand() % 200);
    TakeKeys();
    SeenKeys().clear();
    const std::int64_t pressed = NowUs();
    g_pads->Set(0, {static_cast<WORD>(kPadLB | kPadB), 0, 0, 0, 0, 0, 0});
    const bool seen = PumpUntil(KeyDownSeen, 1000);
    std::uint8_t key = 0;
    const std::uint32_t tick = FirstKeyDownTick(1000, &key);
    g_pads->Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});
    std::int64_t keyUs = 0;
    UINT scan = 0;
    for (const SeenKey& k : SeenKeys()) {
      if (k.message == WM_KEYDOWN && keyUs == 0) {
        keyUs = k.us;
        scan = k.scanCode;
      }
    }
    wrong += (tick != 0 && key != kKeyS) || (seen && scan != kKeyS);
    std::fprintf(report.file(), "press %s %lld %u %lld\n", mode, static_cast<long long>(pressed),
                 tick, seen ? static_cast<long long>(keyUs) : 0LL);
    Pump(60);  // the record plays out (nine ticks)
    g_pads->Set(0, {});
    Pump(20);
  }
  report.Mark("presses-shift", ticks, "end");
  std::fprintf(report.file(), "wrong shift %d\n", wrong);
  std::fflush(report.file());
  CloseHostAndAgent(host, agent);
}

}  // namespace

WT_TEST(MeasureLatency) {
  WT_REQUIRE(!RunDir().empty() && PublishMaps());
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  HWND probe = ShowKeyProbe("LatencyKeyProbe", "Latency probe");
  WT_REQUIRE(probe != nullptr);
  std::srand(19);
  if (std::getenv("BRANNOC_LATENCY_XINPUT") != nullptr) {
    TestPadScript pads;
    WT_REQUIRE(pads.Create("Local\\BrannocTestPad.latency"));
    g_pads = &pads;
    // Idle in the order pad, pipe, pipe, pad, as below.
    Measure(report, probe, "pad", "", 1);
    Measure(report, probe, "pipe", "", 1);
    Measure(report, probe, "pipe", "", 2);
    Measure(report, probe, "pad", "", 2);
    MeasureShift(report, probe);
    PrepareMode("pipe");
    g_pads = nullptr;
    RemoveTimedMacros();
    DestroyWindow(probe);
    return;
  }
  // Idle in the order own, off, off, own: a drift over the run weighs on both modes alike.
  Measure(report, probe, "own", "", 1);
  Measure(report, probe, "off", " --no-own-poll", 1);
  Measure(report, probe, "off", " --no-own-poll", 2);
  Measure(report, probe, "own", "", 2);
  RemoveTimedMacros();
  DestroyWindow(probe);
}
