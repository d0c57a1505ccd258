// Under Wine, with the driver host and the agent: a tap plays once however long it lasts below
// the repeat delay, and a game that reads the keyboard's state once a frame (GetAsyncKeyState,
// DirectInput's GetDeviceState) sees every step of a ten-step macro that repeats a key when its
// game's key timing is set to its rate. With Standard the probe's counts are printed.
#include <windows.h>
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/key_timing.h"
#include "common/messages.h"
#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"

using namespace hostlink;

namespace {

// Ten steps, D twice in a row: only a release between them tells two presses from one.
const std::vector<Bytes> kTenSteps = {{0x1E}, {0x1F}, {0x20}, {0x20}, {0x21},
                                      {0x22}, {0x23}, {0x24}, {0x25}, {0x26}};
constexpr int kPresses = 3;
// The macro's keys, each once: a key's change is counted once whichever step pressed it.
const std::vector<int> kKeys = {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26};

unsigned g_seed = 12345;
DWORD RandomMs(DWORD below) {
  g_seed = g_seed * 1103515245 + 12345;
  return (g_seed >> 8) % below;
}

bool WriteSetting(const char* name, const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// The published map is the game Probe's, whose key timing is `value` (empty: Standard); the agent
// reads both again and hands the driver the table after its period.
bool PublishForTiming(const std::string& value) {
  const std::string timing = value.empty() ? "" : "KeyTiming=" + value + "\r\n";
  if (!wt::WriteWholeFile(wt::InstallPath("ProfileIndex.dat"),
                          "[Games]\r\nRootTitle=Games\r\n0=Probe\r\nNumber=1\r\n"
                          "[Probe]\r\nNumber=0\r\n" +
                              timing) ||
      !WriteSetting(kValueCurrentGame, "Probe")) {
    return false;
  }
  // A running agent reads both again; one that starts later reads them at its start.
  HWND agent = FindWindowA(kAgentWindowClass, nullptr);
  return agent == nullptr || PostMessageA(agent, WM_AGENT_RELOAD, 0, 0) != 0;
}

// A window of ours in front, so the keys go nowhere else.
HWND FrontWindow() {
  static HWND window = ShowKeyProbe("KeyTimingProbe", "key timing probe");  // one for all tests
  if (window != nullptr) {
    SetForegroundWindow(window);
    wt::Xdotool({"search", "--name", "key timing probe", "windowactivate"});
    Pump(300);
  }
  return window;
}

// Reads the state of the macro's keys once a frame on a thread of its own, on a grid of frames,
// as a game's loop does: counts each key seen newly down and newly up.
struct FrameReader {
  using ReadKeys = bool (*)(void* context, bool down[256]);  // indexed by scan code
  ReadKeys read;
  void* context;
  int downs = 0;
  int releases = 0;
  int reads = 0;
  int late = 0;  // reads that came more than a frame and kFrameLateMs after the one before

  void Run(int fps, std::atomic<bool>& stop) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    const auto us = [&] {
      QueryPerformanceCounter(&now);
      return now.QuadPart * 1000000 / frequency.QuadPart;
    };
    bool last[256] = {};
    const long long frameUs = 1000000 / fps;
    long long next = us();
    long long lastRead = next;
    while (!stop) {
      bool down[256] = {};
      const long long readAt = us();
      late += readAt - lastRead > frameUs + kFrameLateMs * 1000 ? 1 : 0;
      lastRead = readAt;
      if (read(context, down)) {
        ++reads;
        for (const int code : kKeys) {
          downs += down[code] && !last[code] ? 1 : 0;
          releases += !down[code] && last[code] ? 1 : 0;
        }
        for (int i = 0; i < 256; ++i) {
          last[i] = down[i];
        }
      }
      next += frameUs;
      const long long wait = next - us();
      if (wait > 0) {
        Sleep(static_cast<DWORD>(wait / 1000));
        while (us() < next) {
          SwitchToThread();
        }
      }
    }
  }
};

bool ReadAsync(void*, bool down[256]) {
  for (const int code : kKeys) {
    const UINT vk = MapVirtualKeyA(code, MAPVK_VSC_TO_VK);
    down[code] = (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0;
  }
  return true;
}

// Wine keeps a thread's "up" answer of GetAsyncKeyState for up to 50 ms unless a low-level
// keyboard hook of the process saw a key since; Windows answers the live state. A hook on a
// thread of its own (answering at once, so the host's SendInput is not held up) makes Wine's
// answers live, as a game's are on Windows.
class LiveAsyncKeyState {
  static LRESULT CALLBACK PassOn(int code, WPARAM w, LPARAM l) {
    return CallNextHookEx(nullptr, code, w, l);
  }

 public:
  LiveAsyncKeyState()
      : thread_([this] {
          HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, PassOn, GetModuleHandleA(nullptr), 0);
          MSG msg;
          PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
          id_ = GetCurrentThreadId();
          while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageA(&msg);
          }
          if (hook != nullptr) {
            UnhookWindowsHookEx(hook);
          }
        }) {
    while (id_ == 0) {
      Sleep(1);
    }
  }
  ~LiveAsyncKeyState() {
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  LiveAsyncKeyState(const LiveAsyncKeyState&) = delete;
  LiveAsyncKeyState& operator=(const LiveAsyncKeyState&) = delete;

 private:
  std::atomic<DWORD> id_{0};
  std::thread thread_;
};

bool ReadDevice(void* context, bool down[256]) {
  auto* device = static_cast<IDirectInputDevice8A*>(context);
  BYTE state[256] = {};
  HRESULT hr = device->GetDeviceState(sizeof state, state);
  if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
    device->Acquire();
    hr = device->GetDeviceState(sizeof state, state);
  }
  if (FAILED(hr)) {
    return false;
  }
  for (int i = 0; i < 256; ++i) {
    down[i] = (state[i] & 0x80) != 0;
  }
  return true;
}

struct Counts {
  int downs, releases, reads, late;
};

// Presses button 1 kPresses times at random moments, each a tap, with the reader at `fps`.
Counts ReadPresses(FrameReader reader, int fps, DWORD macroMs) {
  std::atomic<bool> stop{false};
  std::thread thread([&] { reader.Run(fps, stop); });
  for (int i = 0; i < kPresses; ++i) {
    Pump(50 + RandomMs(200));
    SetController(0x1);
    Pump(30 + RandomMs(100));
    SetController(0);
    Pump(macroMs + 200);
  }
  stop = true;
  thread.join();
  return {reader.downs, reader.releases, reader.reads, reader.late};
}

struct Timing {
  const char* value;  // in the index
  DWORD macroMs;      // a ten-step record plays 107 ticks
  bool asserted;      // the probe must see every step and release
};

// Runs the reader at each rate against Standard and the rate's own choice.
void ProbeAtRates(const char* what, FrameReader reader) {
  for (const int fps : {60, 30}) {
    const std::string own = std::to_string(fps);
    const Timing timings[] = {{"", 120, false}, {own.c_str(), fps == 60 ? 760u : 1400u, true}};
    for (const Timing& timing : timings) {
      WT_REQUIRE(PublishForTiming(timing.value));
      Pump(400);  // the reload reaches the host
      TakeKeys();
      const Counts c = ReadPresses(reader, fps, timing.macroMs);
      const int passes = static_cast<int>(TakeKeys().size());
      std::printf(
          "%s at %d frames/s, key timing %s: %d presses, %d steps played, probe saw %d of "
          "%d steps down and %d of %d releases (%d reads, %d late)\n",
          what, fps, timing.value[0] ? timing.value : "Standard", kPresses, passes / 2, c.downs,
          kPresses * 10, c.releases, kPresses * 10, c.reads, c.late);
      std::fflush(stdout);
      if (timing.asserted) {
        wt::Case k(std::string(what) + " at " + own + " frames");
        WT_CHECK_EQ(passes, kPresses * 20);
        // Every step and release is seen by reads that come on time; a read that came later
        // than a frame may (the machine busy with other tests) can let one stretch slip by.
        WT_CHECK(c.downs <= kPresses * 10 && c.downs + c.late >= kPresses * 10);
        WT_CHECK(c.releases <= kPresses * 10 && c.releases + c.late >= kPresses * 10);
      }
    }
  }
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

}  // namespace

// Taps of 30, 80 and 150 ms at random moments while the agent polls every 124 ms: one play each.
WT_TEST(TapsShorterThanTheRepeatDelayPlayOnce) {
  WT_REQUIRE(PublishButtonMap(4, {{0x1E}}));
  WT_REQUIRE(PublishForTiming(""));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  TakeKeys();
  for (const DWORD tapMs : {30u, 80u, 150u}) {
    int twice = 0;
    for (int i = 0; i < 6; ++i) {
      Pump(RandomMs(124));
      SetController(0x1);
      Pump(tapMs);
      SetController(0);
      Pump(150);
      int downs = 0;
      for (const Pass& p : TakeKeys()) {
        downs += (p.keys[0] & 0x80) == 0 ? 1 : 0;
      }
      wt::Case c("tap of " + std::to_string(tapMs) + " ms, " + std::to_string(i));
      WT_CHECK_EQ(downs, 1);
      twice += downs > 1 ? 1 : 0;
    }
    std::printf("taps of %lu ms: %d of 6 played more than once\n", tapMs, twice);
  }
  WT_CHECK(CloseHost(chain.host, 5000));
}

WT_TEST(GetAsyncKeyStateSeesEveryStepAtItsRate) {
  std::vector<Bytes> steps = kTenSteps;
  WT_REQUIRE(PublishButtonMap(4, {steps[0], steps[1], steps[2], steps[3], steps[4], steps[5],
                                  steps[6], steps[7], steps[8], steps[9]}));
  WT_REQUIRE(PublishForTiming(""));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  WT_REQUIRE(FrontWindow() != nullptr);
  const LiveAsyncKeyState live;
  timeBeginPeriod(1);
  ProbeAtRates("GetAsyncKeyState", {&ReadAsync, nullptr});
  timeEndPeriod(1);
  WT_CHECK(CloseHost(chain.host, 5000));
}

WT_TEST(DirectInputKeyboardSeesEveryStepAtItsRate) {
  WT_REQUIRE(
      PublishButtonMap(4, {kTenSteps[0], kTenSteps[1], kTenSteps[2], kTenSteps[3], kTenSteps[4],
                           kTenSteps[5], kTenSteps[6], kTenSteps[7], kTenSteps[8], kTenSteps[9]}));
  WT_REQUIRE(PublishForTiming(""));
  Chain chain = StartChain();
  WT_REQUIRE(chain.agent.started());
  HWND window = FrontWindow();
  WT_REQUIRE(window != nullptr);
  IDirectInput8A* input = nullptr;
  WT_REQUIRE(
      SUCCEEDED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                   IID_IDirectInput8A, reinterpret_cast<void**>(&input), nullptr)));
  IDirectInputDevice8A* keyboard = nullptr;
  WT_REQUIRE(SUCCEEDED(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr)));
  WT_REQUIRE(SUCCEEDED(keyboard->SetDataFormat(&c_dfDIKeyboard)));
  WT_REQUIRE(
      SUCCEEDED(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)));
  keyboard->Acquire();
  timeBeginPeriod(1);
  ProbeAtRates("DirectInput GetDeviceState", {&ReadDevice, keyboard});
  timeEndPeriod(1);
  keyboard->Unacquire();
  keyboard->Release();
  input->Release();
  WT_CHECK(CloseHost(chain.host, 5000));
}
