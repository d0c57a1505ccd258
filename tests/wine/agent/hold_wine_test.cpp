// Under Wine, with the driver host and the agent: a button set to hold keeps its key down, as a
// window in front reading GetAsyncKeyState sees it, from the press to the release, and lets it go
// at once when a new table comes in the middle of the hold.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/driver_pipe_name.h"
#include "common/held_input.h"
#include "common/messages.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/support/keyboard_hook_thread.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;
constexpr long long kFrameUs = 1000000 / 60;  // "within a frame"

long long NowUs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

bool SetHoldButtons(DWORD buttons) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok =
      RegSetValueExA(key, kValueHoldButtons, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&buttons),
                     sizeof buttons) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// The other tests of this prefix publish no choices: none are left behind, whatever happens here.
struct HoldChoicesRemoved {
  ~HoldChoicesRemoved() { RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueHoldButtons); }
};

// Notes each change of A and B with its time as the keyboard input takes it, from a low-level
// hook: what a game reading the keyboard's state sees at once on Windows. A poll of
// GetAsyncKeyState under Wine came up to 57 ms behind now and then (Wine's 50 ms cache), even
// beside a hook of the process.
class KeyWatch {
 public:
  struct Change {
    int scan;
    bool down;
    long long us;
  };
  KeyWatch() {
    const std::lock_guard<std::mutex> lock(mutex_);
    changes_.clear();
    last_[0] = last_[1] = false;
    watching_ = true;
  }
  KeyWatch(const KeyWatch&) = delete;
  KeyWatch& operator=(const KeyWatch&) = delete;
  std::vector<Change> Stop() {
    const std::lock_guard<std::mutex> lock(mutex_);
    watching_ = false;
    return changes_;
  }

 private:
  // On the hook's own thread, as each key goes into the input.
  static LRESULT CALLBACK Record(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION) {
      const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(l);
      const int which = key->scanCode == kScanA ? 0 : key->scanCode == kScanB ? 1 : -1;
      const bool down = (key->flags & LLKHF_UP) == 0;
      const std::lock_guard<std::mutex> lock(mutex_);
      if (watching_ && which >= 0 && down != last_[which]) {
        changes_.push_back({static_cast<int>(key->scanCode), down, NowUs()});
        last_[which] = down;
      }
    }
    return CallNextHookEx(nullptr, code, w, l);
  }

  static inline std::mutex mutex_;
  static inline std::vector<Change> changes_;
  static inline bool last_[2] = {};
  static inline bool watching_ = false;
  const KeyboardHookThread hook_{&Record};
};

HWND FrontWindow() {
  static HWND window = ShowKeyProbe("HoldProbe", "hold probe");
  if (window != nullptr) {
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "hold probe", "windowactivate"});
    Pump(300);
  }
  return window;
}

struct Chain {
  wt::Process host;
  wt::Process agent;
};

Chain StartChain() {
  Chain chain{StartHost("--control"), {}};
  if (chain.host.started()) {
    chain.agent = StartAgent(500);
  }
  return chain;
}

// One hold before the measured ones: Wine's first keys after the hook is set and the host started
// come late (its key state cache, the first SendInput), which a game running for a while never
// sees.
void WarmUp() {
  SetController(0x1);
  Pump(100);
  SetController(0);
  Pump(200);
  TakeKeys();
}

std::string Describe(const std::vector<KeyWatch::Change>& changes, long long t0) {
  std::string text;
  for (const KeyWatch::Change& c : changes) {
    char line[64];
    std::snprintf(line, sizeof line, " %s %s at %lld ms;", c.scan == kScanA ? "A" : "B",
                  c.down ? "down" : "up", (c.us - t0) / 1000);
    text += line;
  }
  return text;
}

}  // namespace

// Button 1 types A and holds it: A is down from the press to the release of a 600 ms hold, within
// a frame at each end, and up afterwards; the key log holds one key-down and one key-up.
WT_TEST(HeldKeyIsDownFromThePressToTheRelease) {
  const HoldChoicesRemoved cleanup;
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}}));
  WT_REQUIRE(SetHoldButtons(0x1));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  const KeyboardHookThread live;  // live GetAsyncKeyState answers
  timeBeginPeriod(1);
  WarmUp();
  for (int round = 0; round < 3; ++round) {
    wt::Case c("hold " + std::to_string(round));
    TakeKeys();
    KeyWatch watch;
    Pump(100);
    const long long press = NowUs();
    SetController(0x1);
    Pump(600);
    const long long release = NowUs();
    SetController(0);
    Pump(300);
    const std::vector<KeyWatch::Change> changes = watch.Stop();
    std::printf("600 ms hold:%s (released at %lld ms)\n", Describe(changes, press).c_str(),
                (release - press) / 1000);
    WT_CHECK_EQ(static_cast<int>(changes.size()), 2);
    if (changes.size() == 2) {
      WT_CHECK(changes[0].scan == kScanA && changes[0].down);
      WT_CHECK(changes[0].us - press < kFrameUs);
      WT_CHECK(!changes[1].down);
      WT_CHECK(changes[1].us >= release && changes[1].us - release < kFrameUs);
    }
    const std::vector<Pass> passes = TakeKeys();
    WT_CHECK_EQ(Show(passes), Show({{passes.empty() ? 0 : passes[0].tick, {kScanA}},
                                    {passes.size() < 2 ? 0 : passes[1].tick, {0x9E}}}));
  }
  timeEndPeriod(1);
  WT_CHECK(CloseHost(chain.host, 5000));
}

// A new table while the key is held (the agent reloading a published map): A comes up at the
// switch, and the button, still held, plays nothing more until it is pressed again.
WT_TEST(ANewTableInTheMiddleOfTheHoldLetsTheKeyGo) {
  const HoldChoicesRemoved cleanup;
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}}));
  WT_REQUIRE(SetHoldButtons(0x1));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  const KeyboardHookThread live;  // live GetAsyncKeyState answers
  timeBeginPeriod(1);
  WarmUp();
  KeyWatch watch;
  Pump(100);
  const long long press = NowUs();
  SetController(0x1);
  Pump(300);
  WT_REQUIRE(PublishButtonMap(4, {{kScanB}}));
  const long long reload = NowUs();
  HWND agent = FindWindowA(kAgentWindowClass, nullptr);
  WT_REQUIRE(agent != nullptr && PostMessageA(agent, WM_AGENT_RELOAD, 0, 0) != 0);
  Pump(400);  // the agent polls the held button at least three times meanwhile
  const long long release = NowUs();
  SetController(0);
  Pump(200);
  SetController(0x1);  // a new press plays the new table's key, held
  Pump(200);
  SetController(0);
  Pump(200);
  const std::vector<KeyWatch::Change> changes = watch.Stop();
  timeEndPeriod(1);
  std::printf("hold with a new table at %lld ms:%s (released at %lld ms)\n",
              (reload - press) / 1000, Describe(changes, press).c_str(), (release - press) / 1000);
  WT_CHECK_EQ(static_cast<int>(changes.size()), 4);
  if (changes.size() == 4) {
    WT_CHECK(changes[0].scan == kScanA && changes[0].down && changes[0].us - press < kFrameUs);
    WT_CHECK(changes[1].scan == kScanA && !changes[1].down);
    // Up at the switch: after the reload was asked for and well before the release.
    WT_CHECK(changes[1].us >= reload && changes[1].us - reload < 100000);
    WT_CHECK(changes[2].scan == kScanB && changes[2].down && changes[2].us > release);
    WT_CHECK(changes[3].scan == kScanB && !changes[3].down);
  }
  WT_CHECK(CloseHost(chain.host, 5000));
}

// The host's end lets a held key go: closed through its window while the key is held.
WT_TEST(TheHostsEndLetsAHeldKeyGo) {
  const HoldChoicesRemoved cleanup;
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}}));
  WT_REQUIRE(SetHoldButtons(0x1));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  const KeyboardHookThread live;  // live GetAsyncKeyState answers
  KeyWatch watch;
  SetController(0x1);
  Pump(300);
  WT_CHECK(CloseHost(chain.host, 5000));
  Pump(200);
  const std::vector<KeyWatch::Change> changes = watch.Stop();
  std::printf("hold, then the host ends:%s\n", Describe(changes, 0).c_str());
  WT_CHECK_EQ(static_cast<int>(changes.size()), 2);
  if (changes.size() == 2) {
    WT_CHECK(changes[1].scan == kScanA && !changes[1].down);
  }
}

namespace {

std::string HeldRecordName() {
  std::uint32_t session = 0;
  PlainPipeSession(SessionDriverPipeName(), &session);
  return std::to_string(session);
}

// The session's held-input record as the host wrote it; false when there is none that parses.
bool ReadHeldRecord(HeldInputWriter* writer, HeldInput* held) {
  std::uint8_t bytes[128] = {};
  DWORD size = sizeof bytes;
  return RegGetValueA(HKEY_CURRENT_USER, kHeldInputKey, HeldRecordName().c_str(), RRF_RT_REG_BINARY,
                      nullptr, bytes, &size) == ERROR_SUCCESS &&
         ParseHeldInputRecord(bytes, size, writer, held);
}

}  // namespace

// The host killed (Task Manager, a crash, a forced stop) while a holding button keeps A down:
// nothing of it releases A, which stays down in the session; the host's record says what it held,
// and the next host releases that at its start, within a second.
WT_TEST(AKeyHeldWhenTheHostIsKilledIsUpWithinASecondOfTheNextHostsStart) {
  const HoldChoicesRemoved cleanup;
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}}));
  WT_REQUIRE(SetHoldButtons(0x1));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  const KeyboardHookThread live;  // live GetAsyncKeyState answers
  WarmUp();
  const auto aDown = [] {
    return (GetAsyncKeyState(static_cast<int>(MapVirtualKeyA(kScanA, MAPVK_VSC_TO_VK))) & 0x8000) !=
           0;
  };
  SetController(0x1);
  WT_REQUIRE(wt::WaitUntil(aDown, 2000, 5));
  HeldInputWriter writer;
  HeldInput held;
  WT_REQUIRE(ReadHeldRecord(&writer, &held));
  WT_CHECK_EQ(writer.processId, chain.host.id());
  HeldInput onlyA;
  onlyA.SetKey(HeldInput::KeyIndex(kScanA, false), true);
  WT_CHECK(held == onlyA);

  chain.host.Kill();
  WT_REQUIRE(wt::WaitUntil(
      [] {
        return !WaitNamedPipeA(SessionDriverPipeName(), 0) &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
      },
      5000));
  SetController(0);  // the button let go meanwhile: nobody is there to hear it
  Sleep(300);
  WT_CHECK(aDown());

  const long long restart = NowUs();
  chain.host = StartHost("--control");
  WT_REQUIRE(chain.host.started());
  const bool up = wt::WaitUntil([&] { return !aDown(); }, 3000, 5);
  const long long upMs = (NowUs() - restart) / 1000;
  std::printf("A up %lld ms after the host was started again\n", upMs);
  WT_CHECK(up);
  WT_CHECK(upMs < 1000);
  WT_CHECK(!ReadHeldRecord(&writer, &held));

  // Held again and released, then ended as usual: no record is left behind.
  SetController(0x1);
  WT_CHECK(wt::WaitUntil(aDown, 2000, 5));
  SetController(0);
  WT_CHECK(wt::WaitUntil([&] { return !aDown(); }, 2000, 5));
  WT_CHECK(CloseHost(chain.host, 5000));
  WT_CHECK(!ReadHeldRecord(&writer, &held));
}

namespace {

struct MouseSeen {
  UINT message;
  long long us;
};
std::vector<MouseSeen>& MouseLog() {
  static std::vector<MouseSeen> log;
  return log;
}

LRESULT CALLBACK MouseProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    MouseLog().push_back({message, NowUs()});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window in front with the pointer in its middle, logging its left button's messages: where a
// click the host plays lands.
HWND ShowMouseProbe() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MouseProbeProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "HoldMouseProbe";
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (RegisterClassA(&windowClass) == 0) {
    return nullptr;
  }
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "HoldMouseProbe", "hold mouse probe", WS_OVERLAPPEDWINDOW, 100,
                      100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "hold mouse probe", "windowactivate"});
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

bool Down(int virtualKey) {
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Dispatches this thread's messages (the probe's) while waiting for `done`.
template <typename Done>
bool PumpUntilDone(Done done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    Pump(2);
    if (done()) {
      return true;
    }
    if (GetTickCount() - start >= timeoutMs) {
      return false;
    }
  }
}

long long LastTime(UINT message) {
  long long at = -1;
  for (const MouseSeen& seen : MouseLog()) {
    if (seen.message == message) {
      at = seen.us;
    }
  }
  return at;
}

struct MacrosRemoved {
  ~MacrosRemoved() { RemoveTimedMacros(); }
};

}  // namespace

// The same with a timed macro that holds the left button with A (hold keeps the last chord and
// its buttons down): the record names both, nothing releases them when the host is killed, and
// the next host lets both go at its start, within a second: GetAsyncKeyState says so (its answers
// made live by low-level hooks), and the window under the pointer gets its WM_LBUTTONUP.
WT_TEST(AMouseButtonHeldWhenTheHostIsKilledIsUpWithinASecondOfTheNextHostsStart) {
  const HoldChoicesRemoved cleanup;
  const MacrosRemoved macrosCleanup;
  WT_REQUIRE(PublishButtonMap(4, {{kScanA}}));
  TimedMacro aClick{};
  aClick.stepCount = 1;
  aClick.step[0].keyCount = 1;
  aClick.step[0].keys[0] = kScanA;
  aClick.step[0].mouse = kMouseLeft;
  WT_REQUIRE(PublishTimedMacro(aClick));
  WT_REQUIRE(SetHoldButtons(0x1));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(ShowMouseProbe() != nullptr);
  const KeyboardHookThread live(KeyboardHookThread::Pass, true);  // keys' and buttons' answers
  WarmUp();
  const int vkA = static_cast<int>(MapVirtualKeyA(kScanA, MAPVK_VSC_TO_VK));
  const auto bothDown = [&] { return Down(vkA) && Down(VK_LBUTTON); };
  const auto bothUp = [&] { return !Down(vkA) && !Down(VK_LBUTTON); };
  WT_REQUIRE(PumpUntilDone(bothUp, 2000));

  MouseLog().clear();
  SetController(0x1);
  WT_REQUIRE(PumpUntilDone(bothDown, 2000));
  // The hook makes the state live as the input takes the click; the window's message may still be
  // on its way then.
  WT_CHECK(PumpUntilDone([] { return LastTime(WM_LBUTTONDOWN) >= 0; }, 1000));  // on the probe
  HeldInputWriter writer;
  HeldInput held;
  WT_REQUIRE(ReadHeldRecord(&writer, &held));
  WT_CHECK_EQ(writer.processId, chain.host.id());
  HeldInput aAndLeft;
  aAndLeft.SetKey(HeldInput::KeyIndex(kScanA, false), true);
  aAndLeft.mouseButtons = kHeldMouseLeft;
  WT_CHECK(held == aAndLeft);

  chain.host.Kill();
  WT_REQUIRE(wt::WaitUntil(
      [] {
        return !WaitNamedPipeA(SessionDriverPipeName(), 0) &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
      },
      5000));
  SetController(0);  // nobody hears it
  Pump(300);
  WT_CHECK(Down(vkA));
  WT_CHECK(Down(VK_LBUTTON));
  WT_CHECK(LastTime(WM_LBUTTONUP) < 0);

  const long long restart = NowUs();
  chain.host = StartHost("--control");
  WT_REQUIRE(chain.host.started());
  const bool up = PumpUntilDone(bothUp, 3000);
  const long long upMs = (NowUs() - restart) / 1000;
  const bool message = PumpUntilDone([] { return LastTime(WM_LBUTTONUP) >= 0; }, 1000);
  const long long messageMs = message ? (LastTime(WM_LBUTTONUP) - restart) / 1000 : -1;
  std::printf(
      "A and the left button up %lld ms after the host was started again "
      "(WM_LBUTTONUP in the window at %lld ms; -1: none)\n",
      upMs, messageMs);
  WT_CHECK(message);
  WT_CHECK(up);
  WT_CHECK(upMs < 1000);
  WT_CHECK(messageMs >= 0 && messageMs < 1000);
  WT_CHECK(!ReadHeldRecord(&writer, &held));

  // Held again and released, then ended as usual: both up, no record left behind.
  SetController(0x1);
  WT_CHECK(PumpUntilDone(bothDown, 2000));
  WT_CHECK(ReadHeldRecord(&writer, &held) && held == aAndLeft);
  SetController(0);
  WT_CHECK(PumpUntilDone(bothUp, 2000));
  WT_CHECK(!ReadHeldRecord(&writer, &held));
  WT_CHECK(CloseHost(chain.host, 5000));
}
