// The driver host under load: 8 clients send a mix of valid and malformed requests over the
// driver link's pipe (for 60 s, or BRANNOC_SOAK_SECONDS) while button 1 is held and its macro
// plays. Every answer is compared with what that request must get. Beside the load a bare
// Sleep(1) loop (bare_tick_loop.exe) runs as the machine's own measure of a tick under it. Written
// to the run folder's "soak.txt" and printed: requests served, wrong answers, pipe opens that
// failed, the slowest exchange, ticks per second while ticks run during the load beside the bare
// loop's over the same span and their ratio, the host's memory and handles at start and end and
// at twenty points of the load, and keys left held at the end (forced key passes drained all
// along and paired). Fails on a wrong answer, a key left held, or nothing served; the tick rate
// and memory are reported, not judged (tools/soak.sh judges them).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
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
#include "common/link_request_bound.h"
#include "common/macro_table.h"
#include "common/win32/link_identity.h"
#include "common/win32/link_pipe_client.h"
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
  std::atomic<std::int64_t> slowestUs{0};        // one request, the pipe's open to its answer
  std::atomic<std::int64_t> slowestAnswerUs{0};  // the exchange alone
  std::mutex mutex;
  std::vector<std::string> firstWrong;
};

void Longest(std::atomic<std::int64_t>& longest, std::int64_t us) {
  for (std::int64_t seen = longest.load(); us > seen && !longest.compare_exchange_weak(seen, us);) {
  }
}

// SendRaw, timed: the open to the answer, and the exchange alone (what a client waits for once
// connected).
Answer Exchange(const Bytes& message, DWORD outSize, Tally& tally) {
  Answer answer{0, 0, {}};
  const std::int64_t openedUs = NowUs();
  HANDLE pipe = OpenLinkPipe(SessionDriverPipeName(), 2000);
  if (pipe == INVALID_HANDLE_VALUE) {
    answer.status = GetLastError();
    return answer;
  }
  Bytes response(sizeof(ResponseHeader) + outSize + 64);
  DWORD bytes = 0;
  const std::int64_t sentUs = NowUs();
  answer.status =
      LinkPipeTransact(pipe, message.data(), static_cast<DWORD>(message.size()), response.data(),
                       static_cast<DWORD>(response.size()), &bytes, kLinkRequestBoundMs);
  const std::int64_t answeredUs = NowUs();
  CloseHandle(pipe);
  Longest(tally.slowestUs, answeredUs - openedUs);
  Longest(tally.slowestAnswerUs, answeredUs - sentUs);
  if (answer.status == 0 && bytes < sizeof(ResponseHeader)) {
    answer.status = ERROR_INVALID_DATA;
  } else if (answer.status == 0) {
    answer.result = WordAt(response, 0);
    answer.out.assign(response.begin() + sizeof(ResponseHeader), response.begin() + bytes);
  }
  return answer;
}

void Client(int id, const std::vector<Probe>& probes, std::int64_t endUs, Tally& tally) {
  std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(id + 1);
  while (NowUs() < endUs) {
    state = state * 1664525u + 1013904223u;
    const Probe& p = probes[(state >> 8) % probes.size()];
    const Answer a = Exchange(p.message, p.outSize, tally);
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

// The handles a process holds, from the system's list of every handle (GetProcessHandleCount of
// another process answers 0 under Wine); 0 when the list cannot be had.
DWORD HandleCount(DWORD pid) {
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) {
    return 0;
  }
  // SystemExtendedHandleInformation: a count, a reserved word, then one entry a handle.
  struct Entry {
    void* object;
    ULONG_PTR process;
    ULONG_PTR handle;
    ULONG access;
    USHORT backTrace;
    USHORT type;
    ULONG attributes;
    ULONG reserved;
  };
  constexpr ULONG kExtendedHandleInformation = 64;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  std::vector<std::uint8_t> buffer(1 << 20);
  ULONG needed = 0;
  LONG status = 0;
  while ((status = query(kExtendedHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &needed)) == kInfoLengthMismatch &&
         buffer.size() < (std::size_t{1} << 28)) {
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
  }
  if (status != 0) {
    return 0;
  }
  ULONG_PTR count = 0;
  std::memcpy(&count, buffer.data(), sizeof count);
  const std::uint8_t* entries = buffer.data() + 2 * sizeof(ULONG_PTR);
  DWORD mine = 0;
  for (ULONG_PTR i = 0;
       i < count && entries + (i + 1) * sizeof(Entry) <= buffer.data() + buffer.size(); ++i) {
    Entry e;
    std::memcpy(&e, entries + i * sizeof(Entry), sizeof e);
    mine += e.process == pid ? 1 : 0;
  }
  return mine;
}

// The host's memory and handles at one moment of the soak.
struct HostUse {
  std::int64_t us = 0;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  DWORD handles = 0;
};

bool HostMemory(DWORD pid, HostUse& use) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) {
    return false;
  }
  use.us = NowUs();
  use.memory = {};
  use.memory.cb = sizeof use.memory;
  const bool ok =
      K32GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&use.memory),
                              sizeof use.memory) != 0;
  if (GetProcessHandleCount(process, &use.handles) == 0 || use.handles == 0) {
    use.handles = HandleCount(pid);
  }
  CloseHandle(process);
  return ok;
}

// Milliseconds since 1970 of the system clock, as tools/soak.sh stamps its samples of the host's
// Unix process.
long long WallMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG t = (ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<long long>((t - 116444736000000000ULL) / 10000);
}

std::string Kib(SIZE_T bytes) {
  return std::to_string(bytes / 1024) + " KiB";
}

std::string Use(const HostUse& use) {
  // Private bytes are left to tools/soak.sh, from the host's Unix process: Wine tells none of
  // another process.
  return "working set " + Kib(use.memory.WorkingSetSize) + ", handles " +
         std::to_string(use.handles);
}

// The load's length: BRANNOC_SOAK_SECONDS, else 60 s.
int Seconds() {
  const char* text = std::getenv("BRANNOC_SOAK_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

// A tick log: one line a tick, its time in microseconds, " w" after it when the ticking thread
// had slept before it; lines without a time (the host's closing "stalls N") are skipped.
struct TickTimes {
  std::vector<std::int64_t> us;
  std::vector<bool> afterSleep;
};

TickTimes ReadTicks(const std::string& path) {
  TickTimes times;
  std::ifstream log(path);
  for (std::string line; std::getline(log, line);) {
    char* end = nullptr;
    const long long t = std::strtoll(line.c_str(), &end, 10);
    if (end != line.c_str()) {
      times.us.push_back(t);
      times.afterSleep.push_back(std::strstr(end, "w") != nullptr);
    }
  }
  return times;
}

// Ticks per second within [fromUs, toUs) while ticks run: the spans up to a tick that came after
// a sleep are left out (the host sleeps whenever nothing plays).
double TicksPerSecond(const TickTimes& times, std::int64_t fromUs, std::int64_t toUs) {
  std::uint64_t periods = 0;
  std::int64_t tickingUs = 0;
  std::int64_t previous = -1;
  for (std::size_t i = 0; i < times.us.size(); ++i) {
    const std::int64_t t = times.us[i];
    if (t < fromUs || t >= toUs) {
      continue;
    }
    if (previous >= 0 && !times.afterSleep[i]) {
      ++periods;
      tickingUs += t - previous;
    }
    previous = t;
  }
  return tickingUs > 0 ? static_cast<double>(periods) / (static_cast<double>(tickingUs) / 1e6) : 0;
}

}  // namespace

WT_TEST(Soak) {
  const char* runDir = std::getenv("BRANNOC_RUN_DIR");
  WT_REQUIRE(runDir != nullptr);
  const std::string tickLog = std::string(runDir) + "\\ticks.txt";
  const std::string bareLog = std::string(runDir) + "\\bare_ticks.txt";
  const char* timer = std::getenv("BRANNOC_SOAK_TIMER");  // empty or unset: the host's choice
  wt::Process host = StartHost(
      "--control --tick-log \"" + tickLog + "\"" +
      (timer != nullptr && *timer != 0 ? " --timer " + std::string(timer) : std::string()));
  WT_REQUIRE(host.started());

  Bytes table(sizeof(MacroTable), 0);
  const std::size_t record = std::size_t{91} * 4;  // button 1's
  table[record] = static_cast<std::uint8_t>(kSteps.size());
  for (std::size_t j = 0; j < kSteps.size(); ++j) {
    table[record + 1 + j] = static_cast<std::uint8_t>(kSteps[j].size());
    std::copy(kSteps[j].begin(), kSteps[j].end(),
              table.begin() + static_cast<std::ptrdiff_t>(record + 11 + 8 * j));
  }
  WT_REQUIRE(SendTable(table) == 0);
  WT_REQUIRE(Enable(1) == 0);
  WT_REQUIRE(SetController(1) == 0);
  const std::vector<Probe> probes = Probes(table);

  Sleep(500);  // the host settled
  // Memory before the load, once the load has warmed up (pipe instances, thread stacks), at
  // twenty points of the load and at the end; "flat" compares the start with the end.
  HostUse before;
  HostUse start;
  HostUse end;
  std::vector<HostUse> samples;
  WT_CHECK(HostMemory(host.id(), before));

  const int seconds = Seconds();
  Tally tally;
  Pairing pairing;
  // The bare loop runs the load's whole length beside it; its ticks are compared with the host's
  // over the span both logs cover.
  wt::Process bare =
      wt::Process::Start("bare_tick_loop.exe", std::to_string(seconds) + " \"" + bareLog + "\"");
  WT_REQUIRE(bare.started());
  const long long startWallMs = WallMs();
  const std::int64_t startUs = NowUs();
  const std::int64_t endUs = startUs + std::int64_t{seconds} * 1000000;
  std::vector<std::thread> clients;
  clients.reserve(kClients);
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back(Client, i, std::cref(probes), endUs, std::ref(tally));
  }
  const std::int64_t warmUs = startUs + std::int64_t{seconds} * 1000000 / 10;
  const std::int64_t sampleEveryUs = std::int64_t{seconds} * 1000000 / 20;
  std::int64_t nextSampleUs = startUs + sampleEveryUs;
  bool warm = false;
  // The key log drained all along, as a control client does, so that no pass is lost.
  while (NowUs() < endUs) {
    pairing.Feed(TakeKeys());
    if (!warm && NowUs() >= warmUs) {
      warm = HostMemory(host.id(), start);
    }
    if (NowUs() >= nextSampleUs) {
      HostUse use;
      if (HostMemory(host.id(), use)) {
        samples.push_back(use);
      }
      nextSampleUs += sampleEveryUs;
    }
    Sleep(50);
  }
  WT_CHECK(warm);
  for (std::thread& t : clients) {
    t.join();
  }
  const std::int64_t loadEndUs = NowUs();
  const long long endWallMs = WallMs();
  DWORD bareExit = 1;
  WT_CHECK(bare.Wait(30000, &bareExit));
  WT_CHECK_EQ(bareExit, 0ul);

  SetController(0);
  Sleep(300);  // the last chord's key-up
  pairing.Feed(TakeKeys());
  WT_CHECK(HostMemory(host.id(), end));
  WT_CHECK(CloseHost(host, 10000));

  // Both rates over the same span: the load, up to the host's last recorded tick (its log keeps a
  // bounded number of ticks).
  const TickTimes hostTicks = ReadTicks(tickLog);
  const TickTimes bareTicks = ReadTicks(bareLog);
  std::int64_t spanEndUs = loadEndUs;
  if (!hostTicks.us.empty() && hostTicks.us.back() + 1 < spanEndUs) {
    spanEndUs = hostTicks.us.back() + 1;
  }
  const double ticksPerSecond = TicksPerSecond(hostTicks, startUs, spanEndUs);
  const double bareTicksPerSecond = TicksPerSecond(bareTicks, startUs, spanEndUs);

  char text[2048];
  std::snprintf(
      text, sizeof text,
      "soak %d s, %d clients\n"
      "requests served      %llu (%.0f per second)\n"
      "wrong answers        %llu\n"
      "pipe opens failed    %llu\n"
      "slowest request      %.1f ms (open to answer; the exchange alone %.1f ms)\n"
      "ticks per second     %.1f (while ticks run, the first %.0f s of the load)\n"
      "bare ticks per second %.1f (a bare Sleep(1) loop beside the load, the same span)\n"
      "tick rate ratio      %.3f (host / bare)\n"
      "host memory before   %s\n"
      "host memory start    %s (a tenth into the load)\n"
      "host memory end      %s\n"
      "forced passes        %llu (pairing mismatches %llu)\n"
      "keys left held       %zu\n"
      "load wall clock      %lld %lld (ms since 1970, start and end)\n",
      seconds, kClients, static_cast<unsigned long long>(tally.served.load()),
      static_cast<double>(tally.served.load()) / seconds,
      static_cast<unsigned long long>(tally.wrong.load()),
      static_cast<unsigned long long>(tally.failedOpens.load()),
      static_cast<double>(tally.slowestUs.load()) / 1000,
      static_cast<double>(tally.slowestAnswerUs.load()) / 1000, ticksPerSecond,
      static_cast<double>(spanEndUs - startUs) / 1e6, bareTicksPerSecond,
      bareTicksPerSecond > 0 ? ticksPerSecond / bareTicksPerSecond : 0, Use(before).c_str(),
      Use(start).c_str(), Use(end).c_str(), static_cast<unsigned long long>(pairing.passes),
      static_cast<unsigned long long>(pairing.mismatches), pairing.held(), startWallMs, endWallMs);
  std::string report = text;
  for (const HostUse& use : samples) {
    char line[160];
    std::snprintf(line, sizeof line, "host at %6.0f s       %s\n",
                  static_cast<double>(use.us - startUs) / 1e6, Use(use).c_str());
    report += line;
  }
  std::printf("%s", report.c_str());
  for (const std::string& w : tally.firstWrong) {
    std::printf("  wrong: %s\n", w.c_str());
  }
  std::ofstream(std::string(runDir) + "\\soak.txt") << report;

  WT_CHECK(tally.served.load() > 0);
  WT_CHECK_EQ(tally.wrong.load(), 0ull);
  WT_CHECK_EQ(pairing.mismatches, 0ull);
  WT_CHECK_EQ(pairing.held(), static_cast<std::size_t>(0));
  WT_CHECK(pairing.passes > 0);
  WT_CHECK(!hostTicks.us.empty());
  WT_CHECK(!bareTicks.us.empty());
}
