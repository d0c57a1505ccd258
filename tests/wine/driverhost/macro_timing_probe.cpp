// Driven by tools/measure_macro_timing.sh: "A, wait 500 ms, left click, B" on button 1, handed to
// the driver host as the agent hands it (tick period, hold choices, timed macros, table, output
// on) and played BRANNOC_PLAYS times at each tick period of BRANNOC_PERIODS, by two runs of the
// host each: one with a tick log and nothing else watching ("quiet"), one with a low-level
// keyboard and mouse hook of this process that sees each of the host's SendInput events as the
// call is made ("hooked"; its thread answers at once, at the highest priority). Beside them, the
// key log's tick of each key pass and the time a window in front got each message. Writes the
// timeline's places and every play's times to "probe.txt" of the run folder; the script maps the
// tick logs and prints the figures.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/control_codes.h"
#include "common/macro_table.h"
#include "common/macro_timeline.h"
#include "common/timed_macro_control.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/driverhost/probe_report.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;

// The actions measured, in the order they come.
enum Action { kADown, kAUp, kClickDown, kClickUp, kBDown, kBUp, kActions };
const char* const kActionNames[kActions] = {"a_down",   "a_up",   "click_down",
                                            "click_up", "b_down", "b_up"};

// Which action an event is: a key by scan code and direction, or the left button.
int KeyAction(UINT scan, bool up) {
  if (scan == kScanA) {
    return up ? kAUp : kADown;
  }
  if (scan == kScanB) {
    return up ? kBUp : kBDown;
  }
  return -1;
}

// The first time of each action in one play, in the performance counter's microseconds; 0: none.
struct Times {
  std::int64_t at[kActions] = {};
  void Note(int action, std::int64_t us) {
    if (action >= 0 && at[action] == 0) {
      at[action] = us;
    }
  }
};

std::mutex g_hookLock;
Times g_hook;    // as the host sent them (the low-level hooks)
Times g_window;  // as the window in front got them

LRESULT CALLBACK KeyboardHook(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the hook's event comes in the LPARAM
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(l);
    if ((key->flags & LLKHF_INJECTED) != 0) {
      const std::int64_t now = NowUs();
      const std::lock_guard<std::mutex> lock(g_hookLock);
      g_hook.Note(KeyAction(key->scanCode, (key->flags & LLKHF_UP) != 0), now);
    }
  }
  return CallNextHookEx(nullptr, code, w, l);
}

LRESULT CALLBACK MouseHook(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the hook's event comes in the LPARAM
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(l);
    if ((mouse->flags & LLMHF_INJECTED) != 0 && (w == WM_LBUTTONDOWN || w == WM_LBUTTONUP)) {
      const std::int64_t now = NowUs();
      const std::lock_guard<std::mutex> lock(g_hookLock);
      g_hook.Note(w == WM_LBUTTONDOWN ? kClickDown : kClickUp, now);
    }
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// Both hooks on a thread of their own that does nothing else, so that each event is timed as it
// is sent and the host's call is not held up.
class HookThread {
 public:
  HookThread()
      : thread_([this] {
          SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
          HHOOK keys =
              SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleA(nullptr), 0);
          HHOOK mouse = SetWindowsHookExA(WH_MOUSE_LL, MouseHook, GetModuleHandleA(nullptr), 0);
          installed_ = keys != nullptr && mouse != nullptr;
          MSG msg;
          PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
          id_ = GetCurrentThreadId();
          while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageA(&msg);
          }
          if (keys != nullptr) {
            UnhookWindowsHookEx(keys);
          }
          if (mouse != nullptr) {
            UnhookWindowsHookEx(mouse);
          }
        }) {
    while (id_ == 0) {
      Sleep(1);
    }
  }
  ~HookThread() {
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HookThread(const HookThread&) = delete;
  HookThread& operator=(const HookThread&) = delete;
  bool installed() const { return installed_; }

 private:
  std::atomic<DWORD> id_{0};
  std::atomic<bool> installed_{false};
  std::thread thread_;
};

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::int64_t now = NowUs();
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      g_window.Note(KeyAction(static_cast<UINT>((lParam >> 16) & 0xFF), message == WM_KEYUP), now);
      break;
    case WM_LBUTTONDOWN:
      g_window.Note(kClickDown, now);
      break;
    case WM_LBUTTONUP:
      g_window.Note(kClickUp, now);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// In front, the pointer in its middle, so that the click lands on it.
HWND ShowProbe() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "MacroTimingProbe";
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (RegisterClassA(&windowClass) == 0) {
    return nullptr;
  }
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "MacroTimingProbe", "macro timing probe", WS_OVERLAPPEDWINDOW,
                      100, 100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "macro timing probe", "windowactivate"});
    Pump(300);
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

// The controls in the agent's order; true when the host took every one.
bool Hand(const TimedMacro& macro, std::uint32_t periodMs) {
  MacroTable table{};
  MacroRecord& record = table.record[4];  // button 1; the ten-step record an earlier host plays
  record.stepCount = 2;
  record.keyCount[0] = 1;
  record.slot[0][0] = kScanA;
  record.keyCount[1] = 1;
  record.slot[1][0] = kScanB;
  TimedMacroSet set{};
  set.present = 1;
  set.macro[0] = macro;
  std::vector<std::uint8_t> control(sizeof(TimedMacroControl));
  BuildTimedControl(set, table, *reinterpret_cast<TimedMacroControl*>(control.data()));
  const auto* tableBytes = reinterpret_cast<const std::uint8_t*>(&table);
  const auto ok = [](const Answer& a) { return a.status == 0 && a.result == 0; };
  return ok(Send(LinkKind::kDeviceIoControl, IOCTL_SET_TICK_PERIOD, Words({periodMs}), 0)) &&
         ok(Send(LinkKind::kDeviceIoControl, IOCTL_SET_HOLD_BUTTONS, Words({0}), 0)) &&
         ok(Send(LinkKind::kDeviceIoControl, IOCTL_SET_TIMED_MACROS, control, 0)) &&
         SendTable(Bytes(tableBytes, tableBytes + sizeof table)) == 0 && Enable(1) == 0;
}

std::vector<std::uint32_t> Periods() {
  std::vector<std::uint32_t> periods;
  const char* text = std::getenv("BRANNOC_PERIODS");
  std::string list = text != nullptr ? text : "1";
  for (char& c : list) {
    if (c == ',') {
      c = ' ';
    }
  }
  const char* p = list.c_str();
  char* end = nullptr;
  for (unsigned long v = std::strtoul(p, &end, 10); end != p; v = std::strtoul(p, &end, 10)) {
    periods.push_back(static_cast<std::uint32_t>(v));
    p = end;
  }
  return periods;
}

int Plays() {
  const char* text = std::getenv("BRANNOC_PLAYS");
  return text != nullptr ? std::atoi(text) : 20;
}

// One host's run at `period`: the plays, each action's times written with `mode`. With `hooked`,
// the low-level hooks time the host's SendInput calls (and make each call wait for them: Wine
// hands every event to a low-level hook before the input takes it); without, only the window and
// the host's tick log (written at its end) do.
void Measure(std::FILE* out, HWND probe, std::uint32_t period, bool hooked) {
  const char* mode = hooked ? "hooked" : "quiet";
  const std::string ticks = "ticks-" + std::to_string(period) + "-" + mode + ".txt";
  wt::Process host = StartHost("--control --tick-log \"" + RunDir() + "\\" + ticks + "\"");
  WT_REQUIRE(host.started());
  SetForegroundWindow(probe);
  Pump(200);
  std::unique_ptr<HookThread> hooks;
  if (hooked) {
    hooks = std::make_unique<HookThread>();
    WT_REQUIRE(hooks->installed());
  }
  const TimedMacro macro = AWaitClickB();
  WT_REQUIRE(Hand(macro, period));
  std::vector<TimelineAction> actions(kMaxTimelineActions);
  const int n = BuildTimeline(macro, period, false, actions.data());
  std::uint32_t playMs = 0;
  for (int i = 0; i < n; ++i) {
    playMs = actions[i].ms > playMs ? actions[i].ms : playMs;
  }
  std::fprintf(out, "ticks %s %u %s\n", mode, period, ticks.c_str());
  // One play to warm up first: Wine's first input after the hooks are set comes late.
  for (int play = -1; play < Plays(); ++play) {
    Pump(100 + static_cast<DWORD>(std::rand() % 100));
    TakeKeys();
    {
      const std::lock_guard<std::mutex> lock(g_hookLock);
      g_hook = {};
    }
    g_window = {};
    const std::int64_t pressed = NowUs();
    SetController(0x1);
    Pump(60);
    SetController(0);
    Pump(playMs + 150);
    const std::vector<Pass> passes = TakeKeys();
    Times hook;
    {
      const std::lock_guard<std::mutex> lock(g_hookLock);
      hook = g_hook;
    }
    std::fprintf(out, "press %s %u %d %lld\n", mode, period, play, static_cast<long long>(pressed));
    for (int a = 0; a < kActions; ++a) {
      if (hooked) {
        std::fprintf(out, "hook %s %u %d %s %lld\n", mode, period, play, kActionNames[a],
                     static_cast<long long>(hook.at[a]));
      }
      std::fprintf(out, "window %s %u %d %s %lld\n", mode, period, play, kActionNames[a],
                   static_cast<long long>(g_window.at[a]));
    }
    // The key log's passes: A down, A up, B down, B up, each with its tick.
    for (const Pass& pass : passes) {
      if (pass.keys.size() == 1) {
        const int a = KeyAction(pass.keys[0] & 0x7F, (pass.keys[0] & 0x80) != 0);
        if (a >= 0) {
          std::fprintf(out, "keylog %s %u %d %s %u\n", mode, period, play, kActionNames[a],
                       pass.tick);
        }
      }
    }
    std::fflush(out);
  }
  hooks.reset();
  WT_CHECK(CloseHost(host, 5000));
}

}  // namespace

WT_TEST(MeasureMacroTiming) {
  WT_REQUIRE(!RunDir().empty());
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  std::FILE* out = report.file();
  HWND probe = ShowProbe();
  WT_REQUIRE(probe != nullptr);
  timeBeginPeriod(1);
  const TimedMacro macro = AWaitClickB();
  for (const std::uint32_t period : Periods()) {
    // The timeline's places: the first action of each kind in its step, and the end.
    std::vector<TimelineAction> actions(kMaxTimelineActions);
    const int n = BuildTimeline(macro, period, false, actions.data());
    const struct {
      ActionKind kind;
      int step;
    } places[kActions] = {{ActionKind::kKeysDown, 0},  {ActionKind::kKeysUp, 0},
                          {ActionKind::kMouseDown, 1}, {ActionKind::kMouseUp, 1},
                          {ActionKind::kKeysDown, 2},  {ActionKind::kKeysUp, 2}};
    for (int a = 0; a < kActions; ++a) {
      for (int i = 0; i < n; ++i) {
        if (actions[i].kind == places[a].kind && actions[i].step == places[a].step) {
          std::fprintf(out, "plan %u %s %u %u\n", period, kActionNames[a], actions[i].tick,
                       actions[i].ms);
          break;
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      if (actions[i].kind == ActionKind::kEnd) {
        std::fprintf(out, "plan %u end %u %u\n", period, actions[i].tick, actions[i].ms);
      }
    }
    Measure(out, probe, period, false);
    Measure(out, probe, period, true);
  }
  timeEndPeriod(1);
  DestroyWindow(probe);
}
