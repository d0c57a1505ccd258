// Under Wine, with the driver host and the agent: a tap plays once however long it lasts below
// the repeat delay, and a game that reads the keyboard's state once a frame (GetAsyncKeyState,
// DirectInput's GetDeviceState) sees every step of a ten-step macro that repeats a key when its
// game's key timing is set to its rate. With Standard the probe's counts are printed.
#include <windows.h>
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/key_timing.h"
#include "common/messages.h"
#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/support/keyboard_hook_thread.h"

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

long long NowUs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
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
  if (!wt::WriteWholeFile(wt::UserPath("ProfileIndex.dat"),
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
  // Reads that may have looked at a key more than a frame and kFrameLateMs after the read before
  // looked at it: a read looks at each key somewhere between its start and its end.
  int late = 0;

  void Run(int fps, std::atomic<bool>& stop) {
    const auto us = NowUs;
    bool last[256] = {};
    const long long frameUs = 1000000 / fps;
    long long next = us();
    long long lastStart = next;
    while (!stop) {
      bool down[256] = {};
      const long long start = us();
      const bool readOk = read(context, down);
      late += us() - lastStart > frameUs + kFrameLateMs * 1000 ? 1 : 0;
      lastStart = start;
      if (readOk) {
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

// When each of the macro's keys went down and up in the input, as a low-level hook of this process
// sees it: the stretches a reader had to find, as they were delivered.
struct KeyEvent {
  int code;
  bool up;
  long long us;
};
std::mutex g_eventsLock;
std::vector<KeyEvent> g_events;

std::vector<KeyEvent> TakeEvents() {
  const std::lock_guard<std::mutex> lock(g_eventsLock);
  return std::exchange(g_events, {});
}

// Notes when each key changed, as the low-level hook that keeps Wine's GetAsyncKeyState answers
// live sees it (tests/wine/support/keyboard_hook_thread.h).
LRESULT CALLBACK NoteKey(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(l);
    const std::lock_guard<std::mutex> lock(g_eventsLock);
    g_events.push_back({static_cast<int>(key->scanCode), (key->flags & LLKHF_UP) != 0, NowUs()});
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// The delivered stretches of the macro's keys: each key's time down, and its time up before it
// went down again within the same play (the release between two steps that repeat it).
struct Stretches {
  std::vector<long long> downUs;
  std::vector<long long> gapUs;
};

Stretches Delivered(const std::vector<KeyEvent>& events, long long playGapUs) {
  Stretches s;
  for (const int code : kKeys) {
    const KeyEvent* last = nullptr;
    for (const KeyEvent& e : events) {
      if (e.code != code) {
        continue;
      }
      if (last != nullptr && last->up != e.up) {
        const long long length = e.us - last->us;
        if (!last->up) {
          s.downUs.push_back(length);
        } else if (length < playGapUs) {
          s.gapUs.push_back(length);
        }
      }
      last = &e;
    }
  }
  return s;
}

long long Median(std::vector<long long> values) {
  if (values.empty()) {
    return 0;
  }
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

long long Shortest(const std::vector<long long>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int ShorterThan(const std::vector<long long>& values, long long us) {
  return static_cast<int>(
      std::count_if(values.begin(), values.end(), [us](long long v) { return v < us; }));
}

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
  Stretches delivered;
};

// Presses button 1 kPresses times at random moments, each a tap, with the reader at `fps`.
Counts ReadPresses(FrameReader reader, int fps, DWORD macroMs) {
  std::atomic<bool> stop{false};
  TakeEvents();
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
  return {reader.downs, reader.releases, reader.reads, reader.late,
          Delivered(TakeEvents(), 100000)};
}

struct Timing {
  const char* value;  // in the index
  KeyTiming choice;
  DWORD macroMs;  // a ten-step record plays 107 ticks
};

// Runs the reader at each rate against Standard and the rate's own choice. With the rate's
// choice the host must deliver every stretch at its length in ticks, and the probe must see each
// one, save where the machine made it miss: a read that came late, or a stretch that reached the
// input shorter than a frame though the host held it for its ticks (the probe's own hook saw it
// so; the host's spacing of its passes has native tests).
void ProbeAtRates(const char* what, FrameReader reader) {
  for (const int fps : {60, 30}) {
    const KeyTiming own = fps == 60 ? KeyTiming::kFrames60 : KeyTiming::kFrames30;
    const Timing timings[] = {{"", KeyTiming::kStandard, 120},
                              {KeyTimingText(own), own, fps == 60 ? 760u : 1400u}};
    for (const Timing& timing : timings) {
      WT_REQUIRE(PublishForTiming(timing.value));
      Pump(400);  // the reload reaches the host
      TakeKeys();
      const Counts c = ReadPresses(reader, fps, timing.macroMs);
      const int passes = static_cast<int>(TakeKeys().size());
      const long long frameUs = 1000000 / fps;
      const Stretches& d = c.delivered;
      const int shortOnes = ShorterThan(d.downUs, frameUs) + ShorterThan(d.gapUs, frameUs);
      std::printf(
          "%s at %d frames/s, key timing %s: %d presses, %d steps played, probe saw %d of "
          "%d steps down and %d of %d releases (%d reads, %d late); delivered: down %lld ms "
          "median, %lld shortest; release between repeats %lld ms median, %lld shortest; %d "
          "shorter than a frame\n",
          what, fps, timing.value[0] ? timing.value : "Standard", kPresses, passes / 2, c.downs,
          kPresses * 10, c.releases, kPresses * 10, c.reads, c.late, Median(d.downUs) / 1000,
          Shortest(d.downUs) / 1000, Median(d.gapUs) / 1000, Shortest(d.gapUs) / 1000, shortOnes);
      std::fflush(stdout);
      if (timing.choice != KeyTiming::kStandard) {
        wt::Case k(std::string(what) + " at " + std::to_string(fps) + " frames");
        WT_CHECK_EQ(passes, kPresses * 20);
        // The host holds each stretch for its ticks at the choice's period.
        const long long periodUs = KeyTimingPeriodMs(timing.choice) * 1000LL;
        WT_CHECK_EQ(static_cast<int>(d.downUs.size()), kPresses * 10);
        WT_CHECK_EQ(static_cast<int>(d.gapUs.size()), kPresses);
        WT_CHECK(Median(d.downUs) >= kChordDownTicks * periodUs - 1000);
        WT_CHECK(Median(d.gapUs) >= kChordUpTicks * periodUs - 1000);
        // Every stretch seen, but for those the machine cost.
        const int excused = c.late + shortOnes;
        WT_CHECK(c.downs <= kPresses * 10 && c.downs + excused >= kPresses * 10);
        WT_CHECK(c.releases <= kPresses * 10 && c.releases + excused >= kPresses * 10);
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
  const KeyboardHookThread live(NoteKey);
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
  const KeyboardHookThread notes(NoteKey);  // for the delivered stretches
  timeBeginPeriod(1);
  ProbeAtRates("DirectInput GetDeviceState", {&ReadDevice, keyboard});
  timeEndPeriod(1);
  keyboard->Unacquire();
  keyboard->Release();
  input->Release();
  WT_CHECK(CloseHost(chain.host, 5000));
}
