// t63joy.exe under Wine, driven over its pipe as the agent, the editor and a DOS program would.
// The host runs with --control, so the test sets the controller and reads the forced keys.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "common/macro_table.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "driverhost/win32/host_window.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"

using namespace hostlink;

namespace {

wt::Process g_host;

// Calibration as the joystick settings hold it: X range 100 to 1500, so both centres are 800.
bool WriteCalibration() {
  const char* base = "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\T63Test";
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, base, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const DWORD devNode = 1;
  bool ok = RegSetValueExA(key, "DevNode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&devNode),
                           sizeof devNode) == ERROR_SUCCESS;
  HKEY sub = nullptr;
  ok = ok && RegCreateKeyExA(key, "CurrentJoystickSettings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &sub, nullptr) == ERROR_SUCCESS;
  if (sub != nullptr) {
    RegCloseKey(sub);
  }
  sub = nullptr;
  ok = ok && RegCreateKeyExA(key, "JoystickSettings\\Zolvan Pelkorn Programmable T63", 0, nullptr,
                             0, KEY_ALL_ACCESS, nullptr, &sub, nullptr) == ERROR_SUCCESS;
  if (ok) {
    BYTE config[112] = {};
    const DWORD minimum = 100, maximum = 1500;
    std::memcpy(config + 12, &minimum, 4);
    std::memcpy(config + 36, &maximum, 4);
    ok = RegSetValueExA(sub, "Joystick1Configuration", 0, REG_BINARY, config, sizeof config) ==
         ERROR_SUCCESS;
  }
  if (sub != nullptr) {
    RegCloseKey(sub);
  }
  RegCloseKey(key);
  return ok;
}

std::vector<Pass> KeyDowns(const std::vector<Pass>& passes) {
  std::vector<Pass> downs;
  for (const Pass& p : passes) {
    if (!p.keys.empty() && (p.keys.back() & 0x80) == 0) {
      downs.push_back(p);
    }
  }
  return downs;
}

// Presses buttons and releases them (the host polls once, at the press), and lets the macro play
// out.
std::vector<Pass> PressForOnePoll(std::uint32_t buttons, DWORD playMs) {
  TakeKeys();
  WT_CHECK_EQ(SetController(buttons), 0u);
  SetController(0);
  Sleep(playMs);
  // A busy machine runs the ticks late (never in bursts): take passes until none come for a while.
  std::vector<Pass> passes = TakeKeys();
  for (int i = 0; i < 20; ++i) {
    Sleep(150);
    const std::vector<Pass> more = TakeKeys();
    if (more.empty()) {
      break;
    }
    passes.insert(passes.end(), more.begin(), more.end());
  }
  return passes;
}

}  // namespace

WT_TEST(HostStarts) {
  WT_REQUIRE(WriteCalibration());
  g_host = StartHost("--control --window");
  WT_REQUIRE(g_host.started());
  WT_REQUIRE(Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 4).status == 0);
}

// First, while no DOS program has written the port.
WT_TEST(DosPortAccessCountsDownTheSampledLengths) {
  auto read = [] {
    const Answer a = Send(LinkKind::kDosPortAccess, 0, {}, 1);
    return a.status == 0 && a.result == 0 && a.out.size() == 1 ? int(a.out[0]) : -1;
  };
  WT_CHECK_EQ(read(), 0xF0);
  WT_REQUIRE(SetController(0, 403, 800) == 0);
  const Answer write = Send(LinkKind::kDosPortAccess, kDosAccessByteOutput, {0x00}, 0);
  WT_CHECK_EQ(write.result, 0u);
  WT_CHECK_EQ(write.out.size(), 0u);
  int axis0 = 0, axis1 = 0, other = 0;
  for (int i = 0; i < 820; ++i) {
    const int v = read();
    axis0 += v & 1;
    axis1 += (v >> 1) & 1;
    other += (v & 0xFC) != 0xF0;
  }
  WT_CHECK_EQ(axis0, 399);
  WT_CHECK_EQ(axis1, 799);
  WT_CHECK_EQ(other, 0);
  SetController(0);
}

WT_TEST(DeviceIoControlAndBadRequests) {
  const Answer state = Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 4);
  WT_CHECK_EQ(state.result, 0u);
  WT_CHECK(state.out == (Bytes{0x01, 0x00}));
  WT_CHECK_EQ(Send(LinkKind::kDeviceIoControl, 0x8004, {}, 4).result, 50u);
  struct Row {
    const char* label;
    Bytes message;
    std::uint32_t result;
  } const rows[] = {
      {"short header", Words({1, IOCTL_QUERY_STATE, 0}), 87},
      {"inSize beyond the bytes sent", Words({1, IOCTL_SET_MACRO_ENABLE, 8, 0, 1}), 87},
      {"outSize above 64 KiB", Words({1, IOCTL_QUERY_STATE, 0, 65537}), 87},
      {"unknown kind", Words({7, 0, 0, 0}), 50},
      {"controller of the wrong size", Words({0x100, 0, 8, 0, 0xF, 5}), 87},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    const Answer a = SendRaw(row.message, 0);
    WT_CHECK_EQ(a.status, 0u);
    WT_CHECK_EQ(a.result, row.result);
  }
  // None of them changed anything: macro output is still off.
  WT_REQUIRE(SendTable(4, {{0x1E}}) == 0);
  SetController(0x1);
  WT_CHECK_EQ(Poll(0).result, 0u);
  SetController(0);
  Sleep(50);
  WT_CHECK_EQ(TakeKeys().size(), 0u);
}

WT_TEST(CtrlCPlaysAtTickAndEightTicksLater) {
  WT_REQUIRE(SendTable(4, {{0x1D, 0x2E}}) == 0);
  WT_REQUIRE(Enable(1) == 0);
  const std::vector<Pass> passes = PressForOnePoll(0x1, 100);
  wt::Case c(Show(passes));
  WT_REQUIRE(passes.size() == 2);
  WT_CHECK(passes[0].keys == (Bytes{0x1D, 0x2E}));
  WT_CHECK(passes[1].keys == (Bytes{0x9D, 0xAE}));
  WT_CHECK_EQ(passes[1].tick - passes[0].tick, 8u);
}

// With no agent and no program polling, a press through the link plays at once: the host polls
// for the absent game. Held on, it plays no more until some program polls, as before.
WT_TEST(PressPlaysWithNoProgramPolling) {
  WT_REQUIRE(SendTable(4, {{0x1E}}) == 0);
  WT_REQUIRE(Enable(1) == 0);
  TakeKeys();
  LARGE_INTEGER frequency, pressed, played;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&pressed);
  WT_REQUIRE(SetController(0x1) == 0);
  std::vector<Pass> passes;
  const bool first = wt::WaitUntil(
      [&] {
        passes = TakeKeys();
        return !passes.empty();
      },
      2000, 1);
  QueryPerformanceCounter(&played);
  WT_REQUIRE(first);
  std::printf("press to its first key pass seen over the pipe: %.1f ms\n",
              1000.0 * static_cast<double>(played.QuadPart - pressed.QuadPart) /
                  static_cast<double>(frequency.QuadPart));
  WT_CHECK(passes[0].keys == Bytes{0x1E});
  Sleep(300);  // held: nobody polls
  for (Pass& pass : TakeKeys()) {
    passes.push_back(std::move(pass));
  }
  SetController(0);
  wt::Case c(Show(passes));
  WT_REQUIRE(passes.size() == 2);
  WT_CHECK(passes[1].keys == Bytes{0x9E});
  WT_CHECK_EQ(passes[1].tick - passes[0].tick, 8u);
}

WT_TEST(ThreeChordsKeepTheElevenTickRhythm) {
  WT_REQUIRE(SendTable(4, {{0x10}, {0x11}, {0x12}}) == 0);
  const std::vector<Pass> passes = PressForOnePoll(0x1, 150);
  wt::Case c(Show(passes));
  WT_REQUIRE(passes.size() == 6);
  const std::uint32_t t = passes[0].tick;
  const std::uint32_t offsets[6] = {0, 8, 11, 19, 22, 30};
  const std::uint8_t codes[6] = {0x10, 0x90, 0x11, 0x91, 0x12, 0x92};
  for (int i = 0; i < 6; ++i) {
    WT_CHECK_EQ(passes[i].tick - t, offsets[i]);
    WT_CHECK(passes[i].keys == Bytes{codes[i]});
  }
}

WT_TEST(TwoHeldButtonsTakeTurns) {
  Bytes table(sizeof(MacroTable), 0);
  for (int record : {4, 5}) {
    std::uint8_t* r = table.data() + sizeof(MacroRecord) * record;
    r[0] = 1;
    r[1] = 1;
    r[11] = record == 4 ? 0x1E : 0x30;
  }
  WT_REQUIRE(SendTable(table) == 0);
  TakeKeys();
  SetController(0x3);
  for (int i = 0; i < 30; ++i) {
    Poll(0);
    Sleep(10);
  }
  SetController(0);
  Sleep(50);
  const std::vector<Pass> downs = KeyDowns(TakeKeys());
  wt::Case c(Show(downs));
  WT_REQUIRE(downs.size() >= 4);
  for (std::size_t i = 1; i < downs.size(); ++i) {
    WT_CHECK(downs[i].keys != downs[i - 1].keys);
  }
}

WT_TEST(OutputOffQueuesNothing) {
  WT_REQUIRE(SendTable(4, {{0x1E}}) == 0);
  WT_REQUIRE(Enable(0) == 0);
  const std::vector<Pass> off = PressForOnePoll(0x1, 60);
  WT_CHECK_EQ(off.size(), 0u);
  WT_REQUIRE(Enable(1) == 0);  // and on again, the same press plays
  WT_CHECK_EQ(PressForOnePoll(0x1, 60).size(), 2u);
}

WT_TEST(HalfRuleButtonsFollowTheCalibratedCentre) {
  // The registry's calibration gave a centre of 800 (a centre captured from the controller at
  // rest would be 1000, and 1201 would then not be above it).
  struct Row {
    std::uint32_t axis3, derived;
  } const rows[] = {{399, 0x10}, {400, 0}, {1000, 0}, {1200, 0}, {1201, 0x20}};
  WT_REQUIRE(Enable(0) == 0);
  for (const Row& row : rows) {
    wt::Case c("axis 3 at " + std::to_string(row.axis3));
    SetController(0x4, 1000, 1000, 1000, row.axis3);
    const Answer poll = Poll(0);
    WT_CHECK_EQ(poll.result, 0u);
    WT_CHECK_EQ(WordAt(poll.out, 32), 0x4u | row.derived);
    WT_CHECK_EQ(WordAt(poll.out, 8), 1000u);
  }
  SetController(0);
  WT_CHECK_EQ(Poll(16).result, 165u);
}

WT_TEST(ControllerWindowIsAControllerSource) {
  HWND window = FindWindowA(kHostWindowClass, nullptr);
  WT_REQUIRE(window != nullptr && IsWindowVisible(window));
  HWND button2 = GetDlgItem(window, 101);
  HWND axis0 = GetDlgItem(window, 200);
  WT_REQUIRE(button2 != nullptr && axis0 != nullptr);
  WT_REQUIRE(Enable(0) == 0);
  SetController(0);
  // The window shows what other sources set at its next refresh; a click toggles what it shows.
  WT_REQUIRE(wt::WaitUntil(
      [&] { return SendMessageA(button2, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 2000));
  SendMessageA(button2, BM_CLICK, 0, 0);
  SendMessageA(axis0, WM_KEYDOWN, VK_END, 0);  // the slider's far end: twice the centre
  SendMessageA(axis0, WM_KEYUP, VK_END, 0);
  Answer poll = Poll(0);
  WT_CHECK_EQ(WordAt(poll.out, 32), 0x2u);
  WT_CHECK_EQ(WordAt(poll.out, 8), 2000u);
  WT_CHECK_EQ(WordAt(poll.out, 12), 1000u);  // the other axes kept their state
  SendMessageA(button2, BM_CLICK, 0, 0);
  WT_CHECK_EQ(WordAt(Poll(0).out, 32), 0x0u);
  // What another source sets shows in the window.
  SetController(0x8);
  HWND button4 = GetDlgItem(window, 103);
  WT_CHECK(
      wt::WaitUntil([&] { return SendMessageA(button4, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 2000));
  WT_CHECK(wt::WaitUntil([&] { return SendMessageA(axis0, TBM_GETPOS, 0, 0) == 1000; }, 2000));
  // A port with no controller (what a lost joystick leaves): polls fail, the window says so.
  const std::uint32_t never = 0xFFFFFFFFu;
  SetController(0, never, never, never, never);
  WT_CHECK_EQ(Poll(0).result, 167u);
  HWND status = GetDlgItem(window, 300);
  WT_REQUIRE(status != nullptr);
  auto statusText = [&] {
    char text[96] = {};
    GetWindowTextA(status, text, sizeof text);
    return std::string(text);
  };
  WT_CHECK(wt::WaitUntil(
      [&] { return statusText() == "No controller on the port: every axis times out"; }, 2000));
  WT_CHECK(wt::TakeScreenshot("controller-window-no-controller"));
  SetController(0);
  WT_CHECK(
      wt::WaitUntil([&] { return statusText() == "Controller: this window or the pipe"; }, 2000));
}

// Forced keys reach the window in front with their scan codes, virtual keys and extended flag.
WT_TEST(KeysReachTheWindowInFront) {
  HWND window = ShowKeyProbe("DriverHostKeyProbe", "Key probe");
  WT_REQUIRE(window != nullptr);
  Pump(300);
  WT_REQUIRE(GetForegroundWindow() == window);
  SeenKeys().clear();
  // Up arrow (extended), then the letter A.
  WT_REQUIRE(SendTable(4, {{0xE0, 0x48}, {0x1E}}) == 0);
  WT_REQUIRE(Enable(1) == 0);
  PressForOnePoll(0x1, 0);
  Pump(300);
  const SeenKey expected[] = {{WM_KEYDOWN, VK_UP, 0x48, true, 0},
                              {WM_KEYUP, VK_UP, 0x48, true, 0},
                              {WM_KEYDOWN, 'A', 0x1E, false, 0},
                              {WM_KEYUP, 'A', 0x1E, false, 0}};
  WT_REQUIRE(SeenKeys().size() == 4);
  const char* const labels[] = {"up arrow down", "up arrow up", "A down", "A up"};
  for (int i = 0; i < 4; ++i) {
    wt::Case c(labels[i]);
    WT_CHECK_EQ(SeenKeys()[i].message, expected[i].message);
    WT_CHECK_EQ(SeenKeys()[i].key, expected[i].key);
    WT_CHECK_EQ(SeenKeys()[i].scanCode, expected[i].scanCode);
    WT_CHECK_EQ(SeenKeys()[i].extended, expected[i].extended);
  }
  DestroyWindow(window);
}

// What Wine makes of a key sent with the scan-code flag and a virtual key that disagrees with the
// code (0x10 is Q on a US layout, sent with the key A): Windows takes the key from the code in
// the receiving program's layout; Wine 8 passes the virtual key as given, which is why the host
// sends both, the key taken from the layout of the program in front.
WT_TEST(WineTakesTheVirtualKeyBesideTheScanCodeFlag) {
  HWND window = ShowKeyProbe("DriverHostScanProbe", "Scan probe");
  WT_REQUIRE(window != nullptr);
  Pump(300);
  WT_REQUIRE(GetForegroundWindow() == window);
  SeenKeys().clear();
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = 'A';
    input.ki.wScan = 0x10;
    input.ki.dwFlags = KEYEVENTF_SCANCODE;
  }
  inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  WT_REQUIRE(SendInput(2, inputs, sizeof(INPUT)) == 2);
  Pump(300);
  WT_REQUIRE(SeenKeys().size() == 2);
  std::printf("scan-code flag under Wine: scan 0x%02X sent with key 0x%02X arrives as key 0x%02X\n",
              0x10u, unsigned{'A'}, static_cast<unsigned>(SeenKeys()[0].key));
  WT_CHECK_EQ(SeenKeys()[0].scanCode, 0x10u);
  WT_CHECK_EQ(SeenKeys()[0].key, static_cast<WPARAM>('A'));
  DestroyWindow(window);
}

WT_TEST(HostEndsOnClose) {
  WT_CHECK(CloseHost(g_host, 5000));
  WT_CHECK(!WaitNamedPipeA(SessionDriverPipeName(), 0));
}

WT_TEST(WithoutControlTheControlKindsAreRefused) {
  wt::Process host = StartHost("");
  WT_REQUIRE(host.started());
  WT_CHECK_EQ(Send(LinkKind::kSetController, 0, Words({1, 2, 3, 4, 5}), 0).result, 50u);
  WT_CHECK_EQ(Send(LinkKind::kTakeForcedKeys, 0, {}, 16).result, 50u);
  WT_CHECK_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 2).result, 0u);
  // A second host finds the pipe taken and ends at once.
  wt::Process second = wt::Process::Start(kDriverHostExe, "--control");
  DWORD exitCode = 0;
  WT_CHECK(second.Wait(5000, &exitCode));
  WT_CHECK_EQ(exitCode, 4u);
  WT_CHECK(CloseHost(host, 5000));
}

// The tick thread runs only while something plays: polled for a second and a half with no button
// down, the host runs no tick at all; one press runs the ticks of its one record, from the tick
// after the host's poll at the press to the key-up, and then none again.
WT_TEST(IdleHostRunsNoTicks) {
  const std::string log = std::string(std::getenv("BRANNOC_RUN_DIR")) + "\\idle-ticks.txt";
  wt::Process host = StartHost("--control --tick-log \"" + log + "\"");
  WT_REQUIRE(host.started());
  WT_REQUIRE(SendTable(4, {{0x1E}}) == 0 && Enable(1) == 0);
  auto pollIdle = [] {
    for (int i = 0; i < 12; ++i) {
      WT_CHECK_EQ(Poll(0).result, 0u);
      Sleep(124);
    }
  };
  pollIdle();
  TakeKeys();
  WT_CHECK_EQ(SetController(0x1), 0u);
  SetController(0);
  std::vector<Pass> passes;
  // The record's nine ticks, however slowly a busy machine runs them.
  wt::WaitUntil(
      [&] {
        for (Pass& pass : TakeKeys()) {
          passes.push_back(std::move(pass));
        }
        return passes.size() >= 2;
      },
      5000);
  pollIdle();
  WT_REQUIRE(CloseHost(host, 5000));

  const std::optional<std::string> text = wt::ReadWholeFile(log);
  WT_REQUIRE(text.has_value());
  std::vector<std::string> ticks;
  std::string stalls;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("stalls", 0) == 0) {
      stalls = line;
    } else if (!line.empty()) {
      ticks.push_back(line);
    }
  }
  // Ticks 1 to 9: the key-down at the first, the key-up eight later; the run begins after a sleep.
  WT_REQUIRE(passes.size() == 2);
  WT_CHECK_EQ(passes[0].tick, 1u);
  WT_CHECK_EQ(passes[1].tick, 9u);
  WT_CHECK_EQ(ticks.size(), 9u);
  WT_CHECK(!ticks.empty() && ticks.front().find(" w") != std::string::npos);
  WT_CHECK(stalls.rfind("stalls ", 0) == 0);
}
