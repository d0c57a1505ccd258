// The driver host under load: 8 clients send a mix of valid and malformed requests over the
// driver link's pipe (for 60 s, or BRANNOC_SOAK_SECONDS) while button 1 is held and its macro
// plays. Every answer is compared with what that request must get. Written to the run folder's
// "soak.txt" and printed: requests served, wrong answers, pipe opens that failed, ticks per second
// while ticks run during the load, the host's memory at start and end, and keys left held at the
// end (forced key passes drained all along and paired). Fails on a wrong answer, a key left held,
// or nothing served; the tick rate and memory are reported, not judged (tools/soak.sh judges them).
#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "common/macro_table.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/support/wine_test.h"

using namespace hostlink;

namespace {

constexpr int kClients = 8;

std::int64_t NowUs() {
  LARGE_INTEGER now;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<std::int64_t>(now.QuadPart / frequency.QuadPart * 1000000 +
                                   now.QuadPart % frequency.QuadPart * 1000000 /
                                       frequency.QuadPart);
}

// A request as raw bytes and the answer it must get.
struct Probe {
  const char* name;
  Bytes message;
  DWORD outSize;
  std::uint32_t result;
  int returned;  // bytes the answer must carry; -1: not checked
};

Bytes Message(std::uint32_t kind, std::uint32_t code, const Bytes& in, std::uint32_t outSize) {
  Bytes m(sizeof(RequestHeader) + in.size());
  WriteLinkRequestHeader({kind, code, static_cast<std::uint32_t>(in.size()), outSize}, m.data());
  std::copy(in.begin(), in.end(), m.begin() + sizeof(RequestHeader));
  return m;
}

Bytes JoyInfo(std::uint32_t sizeField) {
  Bytes info(kJoyInfoExBytes, 0);
  WriteLinkWord(sizeField, info.data());
  WriteLinkWord(0xFF, info.data() + 4);  // JOY_RETURNALL
  return info;
}

// Button 1 plays chords of keys that type nothing harmful: Shift+A, B, C, then Right (extended).
const std::vector<Bytes> kSteps = {{0x2A, 0x1E}, {0x30}, {0x2E}, {0xE0, 0x4D}};

std::vector<Probe> Probes(const Bytes& table) {
  const Bytes enable = Words({1});
  Bytes longHeader = Message(1, IOCTL_QUERY_STATE, {}, 2);
  longHeader.push_back(0);  // one byte more than inSize says
  return {
      {"query state", Message(1, IOCTL_QUERY_STATE, {}, 2), 2, 0, 2},
      {"enable", Message(1, IOCTL_SET_MACRO_ENABLE, enable, 0), 0, 0, 0},
      {"poll 0", Message(2, 0, JoyInfo(kJoyInfoExBytes), kJoyInfoExBytes), kJoyInfoExBytes, 0,
       static_cast<int>(kJoyInfoExBytes)},
      {"poll 0", Message(2, 0, JoyInfo(kJoyInfoExBytes), kJoyInfoExBytes), kJoyInfoExBytes, 0,
       static_cast<int>(kJoyInfoExBytes)},
      {"poll 16", Message(2, 16, JoyInfo(kJoyInfoExBytes), kJoyInfoExBytes), kJoyInfoExBytes, 165,
       0},
      {"port read", Message(3, 0, {}, 1), 1, 0, 1},
      {"table", Message(1, IOCTL_SET_MACRO_TABLE, table, 0), 0, 0, 0},
      {"short header", Bytes{1, 0, 0, 0, 1, 0x80, 0, 0}, 8, kResultInvalidParameter, 0},
      {"inSize too big", longHeader, 2, kResultInvalidParameter, 0},
      {"outSize above 64 KiB", Message(1, IOCTL_QUERY_STATE, {}, kLinkMaxBuffer + 1), 16,
       kResultInvalidParameter, 0},
      {"unknown kind", Message(7, 0, {}, 0), 0, kResultNotSupported, 0},
      {"unknown code", Message(1, 0x8004, {}, 0), 0, kResultNotSupported, 0},
      {"short table", Message(1, IOCTL_SET_MACRO_TABLE, Bytes(100, 0x55), 0), 0,
       kResultBufferTooSmall, 0},
      {"poll wrong size", Message(2, 0, JoyInfo(40), kJoyInfoExBytes), kJoyInfoExBytes, 165, 0},
      {"poll short", Message(2, 0, Bytes(10, 0), kJoyInfoExBytes), kJoyInfoExBytes, 165, 0},
      {"port write no byte", Message(3, 4, {}, 0), 0, kResultInvalidParameter, 0},
  };
}

struct Tally {
  std::atomic<std::uint64_t> served{0};
  std::atomic<std::uint64_t> wrong{0};
  std::atomic<std::uint64_t> failedOpens{0};
  std::mutex mutex;
  std::vector<std::string> firstWrong;
};

void Client(int id, const std::vector<Probe>& probes, std::int64_t endUs, Tally& tally) {
  std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(id + 1);
  while (NowUs() < endUs) {
    state = state * 1664525u + 1013904223u;
    const Probe& p = probes[(state >> 8) % probes.size()];
    const Answer a = SendRaw(p.message, p.outSize);
    if (a.status != 0) {
      ++tally.failedOpens;
      continue;
    }
    ++tally.served;
    bool right = a.result == p.result &&
                 (p.returned < 0 || a.out.size() == static_cast<std::size_t>(p.returned));
    if (right && std::string(p.name) == "poll 0") {
      right = (WordAt(a.out, 32) & 1) != 0;  // button 1 is held all along
    }
    if (right && std::string(p.name) == "query state") {
      right = a.out[0] == 1 && a.out[1] == 0;
    }
    if (!right) {
      ++tally.wrong;
      std::lock_guard<std::mutex> lock(tally.mutex);
      if (tally.firstWrong.size() < 10) {
        tally.firstWrong.push_back(std::string(p.name) + ": result " + std::to_string(a.result) +
                                   ", " + std::to_string(a.out.size()) + " bytes");
      }
    }
  }
}

// Pairs the forced passes: a key-down pass must be followed by its key-up pass.
struct Pairing {
  Bytes open;  // the key-up pass awaited; empty when no key is down
  std::uint64_t passes = 0;
  std::uint64_t mismatches = 0;
  void Feed(const std::vector<Pass>& passes_) {
    for (const Pass& p : passes_) {
      ++passes;
      if (!open.empty()) {
        if (p.keys != open) {
          ++mismatches;
        }
        open.clear();
        continue;
      }
      for (std::uint8_t b : p.keys) {
        open.push_back(b == 0xE0 ? b : static_cast<std::uint8_t>(b | 0x80));
      }
    }
  }
  std::size_t held() const {
    std::size_t keys = 0;
    for (std::uint8_t b : open) {
      keys += b != 0xE0 ? 1 : 0;
    }
    return keys;
  }
};

struct HostUse {
  PROCESS_MEMORY_COUNTERS_EX memory{};
};

bool HostMemory(DWORD pid, HostUse& use) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) {
    return false;
  }
  use.memory = {};
  use.memory.cb = sizeof use.memory;
  const bool ok =
      K32GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&use.memory),
                              sizeof use.memory) != 0;
  CloseHandle(process);
  return ok;
}

std::string Kib(SIZE_T bytes) {
  return std::to_string(bytes / 1024) + " KiB";
}

// The load's length: BRANNOC_SOAK_SECONDS, else 60 s.
int Seconds() {
  const char* text = std::getenv("BRANNOC_SOAK_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

}  // namespace

WT_TEST(Soak) {
  const char* runDir = std::getenv("BRANNOC_RUN_DIR");
  WT_REQUIRE(runDir != nullptr);
  const std::string tickLog = std::string(runDir) + "\\ticks.txt";
  const char* timer = std::getenv("BRANNOC_SOAK_TIMER");  // empty or unset: the host's choice
  wt::Process host = StartHost(
      "--control --tick-log \"" + tickLog + "\"" +
      (timer != nullptr && *timer != 0 ? " --timer " + std::string(timer) : std::string()));
  WT_REQUIRE(host.started());

  Bytes table(sizeof(MacroTable), 0);
  table[91 * 4] = static_cast<std::uint8_t>(kSteps.size());
  for (std::size_t j = 0; j < kSteps.size(); ++j) {
    table[91 * 4 + 1 + j] = static_cast<std::uint8_t>(kSteps[j].size());
    std::copy(kSteps[j].begin(), kSteps[j].end(), table.begin() + 91 * 4 + 11 + 8 * j);
  }
  WT_REQUIRE(SendTable(table) == 0);
  WT_REQUIRE(Enable(1) == 0);
  WT_REQUIRE(SetController(1) == 0);
  const std::vector<Probe> probes = Probes(table);

  Sleep(500);  // the host settled
  // Memory before the load, once the load has warmed up (pipe instances, thread stacks), and at
  // the end; "flat" compares the last two.
  HostUse before;
  HostUse start;
  HostUse end;
  WT_CHECK(HostMemory(host.id(), before));

  const int seconds = Seconds();
  Tally tally;
  Pairing pairing;
  const std::int64_t startUs = NowUs();
  const std::int64_t endUs = startUs + std::int64_t{seconds} * 1000000;
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back(Client, i, std::cref(probes), endUs, std::ref(tally));
  }
  const std::int64_t warmUs = startUs + std::int64_t{seconds} * 1000000 / 10;
  bool warm = false;
  // The key log drained all along, as a control client does, so that no pass is lost.
  while (NowUs() < endUs) {
    pairing.Feed(TakeKeys());
    if (!warm && NowUs() >= warmUs) {
      warm = HostMemory(host.id(), start);
    }
    Sleep(50);
  }
  WT_CHECK(warm);
  for (std::thread& t : clients) {
    t.join();
  }
  const std::int64_t loadEndUs = NowUs();

  SetController(0);
  Sleep(300);  // the last chord's key-up
  pairing.Feed(TakeKeys());
  WT_CHECK(HostMemory(host.id(), end));
  WT_CHECK(CloseHost(host, 10000));

  // The rate while ticks run: the host sleeps whenever nothing plays, so the spans from a tick
  // to the first one after a sleep are left out. One line a tick: its time in microseconds, " w"
  // after it when the tick thread had slept; the closing "stalls N" line holds no time.
  std::uint64_t ticks = 0;
  std::uint64_t periods = 0;
  std::int64_t tickingUs = 0;
  std::int64_t previous = -1;
  std::ifstream log(tickLog);
  for (std::string line; std::getline(log, line);) {
    char* end = nullptr;
    const long long t = std::strtoll(line.c_str(), &end, 10);
    if (end == line.c_str() || t < startUs || t >= loadEndUs) {
      continue;
    }
    ++ticks;
    if (previous >= 0 && std::strstr(end, "w") == nullptr) {
      ++periods;
      tickingUs += t - previous;
    }
    previous = t;
  }
  const double ticksPerSecond =
      tickingUs > 0 ? static_cast<double>(periods) / (static_cast<double>(tickingUs) / 1e6) : 0;

  char text[1024];
  std::snprintf(text, sizeof text,
                "soak %d s, %d clients\n"
                "requests served      %llu (%.0f per second)\n"
                "wrong answers        %llu\n"
                "pipe opens failed    %llu\n"
                "ticks per second     %.1f (while ticks run)\n"
                "host memory before   working set %s, pagefile %s\n"
                "host memory start    working set %s, pagefile %s (a tenth into the load)\n"
                "host memory end      working set %s, pagefile %s\n"
                "forced passes        %llu (pairing mismatches %llu)\n"
                "keys left held       %zu\n",
                seconds, kClients, static_cast<unsigned long long>(tally.served.load()),
                static_cast<double>(tally.served.load()) / seconds,
                static_cast<unsigned long long>(tally.wrong.load()),
                static_cast<unsigned long long>(tally.failedOpens.load()), ticksPerSecond,
                Kib(before.memory.WorkingSetSize).c_str(), Kib(before.memory.PagefileUsage).c_str(),
                Kib(start.memory.WorkingSetSize).c_str(), Kib(start.memory.PagefileUsage).c_str(),
                Kib(end.memory.WorkingSetSize).c_str(), Kib(end.memory.PagefileUsage).c_str(),
                static_cast<unsigned long long>(pairing.passes),
                static_cast<unsigned long long>(pairing.mismatches), pairing.held());
  std::printf("%s", text);
  for (const std::string& w : tally.firstWrong) {
    std::printf("  wrong: %s\n", w.c_str());
  }
  std::ofstream(std::string(runDir) + "\\soak.txt") << text;

  WT_CHECK(tally.served.load() > 0);
  WT_CHECK_EQ(tally.wrong.load(), 0ull);
  WT_CHECK_EQ(pairing.mismatches, 0ull);
  WT_CHECK_EQ(pairing.held(), static_cast<std::size_t>(0));
  WT_CHECK(pairing.passes > 0);
  WT_CHECK(ticks > 0);
}
