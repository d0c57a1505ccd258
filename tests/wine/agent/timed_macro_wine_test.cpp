// Under Wine, with the driver host and the agent: a timed macro published beside the map, "A, wait
// 500 ms, left click, B" on button 1, played into a window in front that logs its key and mouse
// messages with their times. The click lands on it, the wait holds, and every action comes within
// a tick period of its place on the timeline (median and 90th percentile printed over the plays);
// a map published since without the macros plays its ten-step record (A, B).
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/macro_side_data.h"
#include "common/macro_timeline.h"
#include "common/messages.h"
#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;
constexpr int kPlays = 20;

long long NowUs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

struct Seen {
  UINT message;
  UINT scan;  // keys only
  long long us;
};
std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      Log().push_back({message, static_cast<UINT>((lParam >> 16) & 0xFF), NowUs()});
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Log().push_back({message, 0, NowUs()});
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ShowProbe() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "TimedProbe";
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (RegisterClassA(&windowClass) == 0) {
    return nullptr;
  }
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "TimedProbe", "timed probe", WS_OVERLAPPEDWINDOW, 100, 100,
                      400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "timed probe", "windowactivate"});
    Pump(300);
    // The click lands where the pointer is: in the middle of the probe.
    RECT r;
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    wt::Xdotool({"mousemove", std::to_string((r.left + r.right) / 2),
                 std::to_string((r.top + r.bottom) / 2)});
    Pump(200);
  }
  return window;
}

TimedMacro AWaitClickB() {
  TimedMacro m{};
  m.stepCount = 3;
  m.step[0].keyCount = 1;
  m.step[0].keys[0] = kScanA;
  SetStepWaitMs(m.step[0], 500);
  m.step[1].mouse = kMouseLeft;
  m.step[2].keyCount = 1;
  m.step[2].keys[0] = kScanB;
  return m;
}

struct MacrosRemoved {
  ~MacrosRemoved() { RemoveTimedMacros(); }
};

long long Percentile(std::vector<long long> v, int percent) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

// A seen message in `log` of that kind (and scan), the `nth` one; -1 when missing.
long long TimeOf(const std::vector<Seen>& log, UINT message, UINT scan) {
  for (const Seen& s : log) {
    if (s.message == message && s.scan == scan) {
      return s.us;
    }
  }
  return -1;
}

}  // namespace

WT_TEST(AWaitAndAClickPlayAsTheTimelineSays) {
  const MacrosRemoved cleanup;
  const TimedMacro macro = AWaitClickB();
  // The ten-step record an earlier version plays: A, B.
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}, {kScanB}}));
  WT_REQUIRE(PublishTimedMacro(macro));
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(500);
  WT_REQUIRE(agent.started());
  HWND probe = ShowProbe();
  WT_REQUIRE(probe != nullptr);
  timeBeginPeriod(1);

  // The timeline's places, in ms from A's key-down, at the standard key timing.
  std::vector<TimelineAction> actions(kMaxTimelineActions);
  const int n = BuildTimeline(macro, 1, false, actions.data());
  struct Place {
    const char* what;
    UINT message;
    UINT scan;
    long long ms = 0;
    std::vector<long long> offUs = {};
  };
  Place places[] = {{"A up", WM_KEYUP, kScanA},
                    {"click down", WM_LBUTTONDOWN, 0},
                    {"click up", WM_LBUTTONUP, 0},
                    {"B down", WM_KEYDOWN, kScanB},
                    {"B up", WM_KEYUP, kScanB}};
  const ActionKind kinds[] = {ActionKind::kKeysUp, ActionKind::kMouseDown, ActionKind::kMouseUp,
                              ActionKind::kKeysDown, ActionKind::kKeysUp};
  int found = 0;
  for (int i = 0, k = 0; i < n && k < 5; ++i) {
    if (actions[i].kind == kinds[k] && (k != 0 || actions[i].step == 0) &&
        (k < 3 || actions[i].step == 2)) {
      places[k++].ms = actions[i].ms;
      found = k;
    }
  }
  WT_REQUIRE(found == 5);
  std::printf("timeline: A down 0, A up %lld, click %lld-%lld, B %lld-%lld ms\n", places[0].ms,
              places[1].ms, places[2].ms, places[3].ms, places[4].ms);

  int complete = 0;
  for (int play = 0; play < kPlays; ++play) {
    Log().clear();
    SetController(0x1);
    Pump(60);
    SetController(0);
    Pump(700);
    const std::vector<Seen> log = Log();
    const long long aDown = TimeOf(log, WM_KEYDOWN, kScanA);
    bool whole = aDown >= 0;
    for (Place& p : places) {
      const long long at = TimeOf(log, p.message, p.scan);
      whole &= at >= 0;
      if (at >= 0 && aDown >= 0) {
        p.offUs.push_back(at - aDown - p.ms * 1000);
      }
    }
    complete += whole ? 1 : 0;
  }
  timeEndPeriod(1);
  WT_CHECK_EQ(complete, kPlays);  // every click landed, every key came
  // The figures, as a measure script would print them: how far each action came from its place,
  // counted from A's key-down as the window got it. A's key-up has no wait before it: its spread
  // is what the delivery of the messages adds (the ticks are 1 ms).
  for (const Place& p : places) {
    std::vector<long long> off = p.offUs;
    for (long long& o : off) {
      o = o < 0 ? -o : o;
    }
    std::printf(
        "%-10s at %4lld ms on the timeline: off by median %lld us, 90th %lld us (%zu plays)\n",
        p.what, p.ms, Percentile(off, 50), Percentile(off, 90), off.size());
  }
  // The wait holds: the click comes after it, not a tick sooner than A's key-up and 500 ms, and
  // well before a second wait's worth; B after the click is up.
  for (std::size_t i = 0; i < places[1].offUs.size() && i < places[0].offUs.size(); ++i) {
    const long long clickAfterAUpUs =
        (places[1].ms - places[0].ms) * 1000 + places[1].offUs[i] - places[0].offUs[i];
    WT_CHECK(clickAfterAUpUs >= 500 * 1000 - 1000);
    WT_CHECK(clickAfterAUpUs < 600 * 1000);
  }
  for (std::size_t i = 0; i < places[3].offUs.size() && i < places[2].offUs.size(); ++i) {
    WT_CHECK((places[3].ms - places[2].ms) * 1000 + places[3].offUs[i] - places[2].offUs[i] > 0);
  }

  // Published since without the macros (as an earlier version publishes): A, B as a record.
  RemoveTimedMacros();
  HWND agentWindow = FindWindowA(kAgentWindowClass, nullptr);
  WT_REQUIRE(agentWindow != nullptr && PostMessageA(agentWindow, WM_AGENT_RELOAD, 0, 0) != 0);
  Pump(300);
  Log().clear();
  SetController(0x1);
  Pump(60);
  SetController(0);
  Pump(300);
  const std::vector<Seen> log = Log();
  const long long a = TimeOf(log, WM_KEYDOWN, kScanA);
  const long long b = TimeOf(log, WM_KEYDOWN, kScanB);
  WT_CHECK(a >= 0 && b >= 0 && b - a < 100000);
  WT_CHECK(TimeOf(log, WM_LBUTTONDOWN, 0) < 0);
  WT_CHECK(CloseHost(host, 5000));
}
