// The driver link against real pipes: client (device first, then pipe), server checks, fake driver.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "common/win32/driver_link.h"
#include "common/win32/settings_reader.h"
#include "common/win32/joystick_link.h"
#include "common/win32/link_pipe_client.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

constexpr std::uint32_t kIoControl = 1;
constexpr std::uint32_t kJoystick = 2;
constexpr std::uint32_t kPollChannel = 4;

// Sends raw bytes as one message; the response's bytes, empty when the exchange failed.
std::vector<std::uint8_t> SendRaw(const std::vector<std::uint8_t>& message,
                                  const char* pipeName = SessionDriverPipeName()) {
  HANDLE pipe = OpenLinkPipe(pipeName);
  if (pipe == INVALID_HANDLE_VALUE) {
    return {};
  }
  std::vector<std::uint8_t> response(sizeof(ResponseHeader) + kLinkMaxBuffer);
  DWORD read = 0;
  const bool ok =
      LinkPipeTransact(pipe, message.data(), static_cast<DWORD>(message.size()), response.data(),
                       static_cast<DWORD>(response.size()), &read, kLinkRequestBoundMs) == 0;
  CloseHandle(pipe);
  response.resize(ok ? read : 0);
  return response;
}

std::vector<std::uint8_t> Message(std::uint32_t kind, std::uint32_t code, std::uint32_t inSize,
                                  std::uint32_t outSize, std::size_t bytesAfter) {
  // The header fields are written as given and never checked against bytesAfter, so callers can
  // make them disagree: inSize 2912 with bytesAfter 2911 is a request one byte short. The body is
  // filled with 0x11.
  std::vector<std::uint8_t> message(sizeof(RequestHeader) + bytesAfter, 0x11);
  WriteLinkRequestHeader({kind, code, inSize, outSize}, message.data());
  return message;
}

// Only the header is built. A test that expects data appends it as hex text after
// Hex(Response(...)).
std::vector<std::uint8_t> Response(std::uint32_t result, std::uint32_t returned) {
  std::vector<std::uint8_t> response(sizeof(ResponseHeader));
  WriteLinkResponseHeader({result, returned}, response.data());
  return response;
}

// Longer than the largest request, and its tail beyond that length is a valid request of its
// own: serving the tail would switch macro output on.
std::vector<std::uint8_t> OversizeMessage() {
  // The first header claims exactly kLinkMaxBuffer input bytes, so a server that read only that
  // much would see sizes that agree. The extra bytes hold a second header and its 4-byte value.
  std::vector<std::uint8_t> message = Message(kIoControl, IOCTL_SET_MACRO_ENABLE, kLinkMaxBuffer, 0,
                                              kLinkMaxBuffer + sizeof(RequestHeader) + 4);
  const std::size_t tail = sizeof(RequestHeader) + kLinkMaxBuffer;
  WriteLinkRequestHeader({kIoControl, IOCTL_SET_MACRO_ENABLE, 4, 0}, &message[tail]);
  // The other three bytes keep their 0x11 fill, so the tail's value is 0x11111101. Any nonzero
  // value will do, since the test later expects macroEnable() to be 0.
  message[tail + sizeof(RequestHeader)] = 1;
  return message;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // Two hex digits, a space and the terminating null fill the four chars exactly. The trailing
  // space stays in the text, so expected strings need it too.
  char part[4];
  for (std::uint8_t b : bytes) {
    wsprintfA(part, "%02X ", b);
    text += part;
  }
  return text;
}

}  // namespace

WT_TEST(NoDriverMeansNoLink) {
  WT_CHECK(!DriverPresent());
  // The 9s and the 7 are markers: a failed call must leave the output buffer alone but still reset
  // the returned count to 0.
  std::uint8_t state[4] = {9, 9, 9, 9};
  DWORD returned = 7;
  WT_CHECK_EQ(DriverIoControl(IOCTL_QUERY_STATE, nullptr, 0, state, 4, &returned),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  WT_CHECK_EQ(returned, 0u);
  WT_CHECK_EQ(state[0], 9);
  // No host: the platform's joystick function answers (no joystick under Wine).
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  WT_CHECK_EQ(PollJoystick(0, &info), static_cast<UINT>(JOYERR_PARMS));
}

WT_TEST(PipeCarriesTheDriversControlCalls) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  WT_CHECK(DriverPresent());

  std::uint8_t state[4] = {0, 0, 0, 0};
  DWORD returned = 0;
  WT_CHECK_EQ(DriverIoControl(IOCTL_QUERY_STATE, nullptr, 0, state, 4, &returned), 0u);
  // Four bytes are offered but the state is two long. The count reports what was delivered, and
  // the rest of the buffer must still read as zero.
  WT_CHECK_EQ(returned, 2u);
  WT_CHECK_EQ(Hex({state, state + 4}), std::string("01 00 00 00 "));

  std::vector<std::uint8_t> table(sizeof(MacroTable));
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The byte pattern repeats only after 256 entries (entry 37 is 259, stored as 3), so a table
    // that arrives shifted or cut short won't pass the memcmp.
    table[i] = static_cast<std::uint8_t>(i * 7);
  }
  // The buffer is allocated by sizeof(MacroTable) but the size sent is a literal, so the two must
  // stay equal when the table's layout changes.
  WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_TABLE, table.data(), 2912, nullptr, 0, &returned),
              0u);
  const auto stored = driver.table();
  WT_CHECK(std::memcmp(stored.data(), table.data(), table.size()) == 0);
  // 2 rather than 1 shows that the value travels unchanged and isn't reduced to on or off.
  const std::uint32_t enable = 2;
  WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, &returned), 0u);
  WT_CHECK_EQ(driver.macroEnable(), 2u);
  // The driver's own result codes come back as they are.
  WT_CHECK_EQ(DriverIoControl(0x8004, nullptr, 0, nullptr, 0, &returned), kResultNotSupported);
  WT_CHECK_EQ(DriverIoControl(IOCTL_QUERY_STATE, nullptr, 0, state, 1, &returned),
              kResultBufferTooSmall);

  const auto calls = driver.Calls();
  // Query, table, enable, the unknown code and the short query. The two that failed are recorded
  // as well, while the DriverPresent probe adds no entry.
  WT_REQUIRE(calls.size() == 5);
  WT_CHECK_EQ(calls[1].code, IOCTL_SET_MACRO_TABLE);
  WT_CHECK_EQ(calls[1].in.size(), 2912u);
  WT_CHECK_EQ(calls[2].outSize, 0u);
}

WT_TEST(EachCallOpensOnceAndCloses) {
  // One instance: a call that left its handle open would make the next one fail.
  FakeDriver driver;
  WT_REQUIRE(driver.Start(SessionDriverPipeName(), false, 1));
  const std::uint32_t enable = 1;
  for (int i = 0; i < 3; ++i) {
    wt::Case c("round " + std::to_string(i));
    // The probe must release its connection too: with a single instance, a handle it kept would
    // make the control call below fail.
    WT_CHECK(DriverPresent());
    WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr), 0u);
  }
  const auto calls = driver.Calls();
  WT_REQUIRE(calls.size() == 3);
  // Every request came on a connection of its own.
  WT_CHECK(calls[0].connection < calls[1].connection);
  WT_CHECK(calls[1].connection < calls[2].connection);
}

WT_TEST(HeldOpenDriverDoesNotBlockOtherCalls) {
  // The agent's timer holds the driver open while it sends enable and table.
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  const DriverHandle held = OpenDriver();
  WT_REQUIRE(held.valid());
  WT_CHECK(held.pipe());
  const std::uint32_t enable = 1;
  // This call opens a second connection while held is still open, so the server has to offer more
  // than one instance by default.
  WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr), 0u);
  WT_CHECK_EQ(driver.macroEnable(), 1u);
}

WT_TEST(DeviceIsPreferredToThePipe) {
  // A device that is not the driver host (a pipe opened under the device's role): the link must
  // use it as a device and not fall back to the host's pipe.
  FakeDriver host;
  WT_REQUIRE(host.Start());
  FakeDriver deviceStandIn;
  WT_REQUIRE(deviceStandIn.Start("\\\\.\\pipe\\t63joy-device-stand-in"));
  DriverLinkNames names;
  // Only the device name is replaced. The pipe name keeps its default, so the host stays reachable
  // and a wrong fallback would show up in its calls.
  names.device = "\\\\.\\pipe\\t63joy-device-stand-in";
  {
    const DriverHandle driver = OpenDriver(names);
    WT_CHECK(driver.valid());
    WT_CHECK(!driver.pipe());
    std::uint8_t state[4] = {};
    DWORD returned = 0;
    // A pipe knows no such device I/O control: the call fails with the system's error code.
    WT_CHECK(DriverIoControl(driver, IOCTL_QUERY_STATE, nullptr, 0, state, 4, &returned) != 0);
    // The count after a failure isn't fixed here, only bounded: it may not exceed the four bytes
    // offered.
    WT_CHECK(returned <= 4);
  }
  const std::uint32_t enable = 1;
  WT_CHECK(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr, names) != 0);
  WT_CHECK_EQ(host.Calls().size(), 0u);
  WT_CHECK_EQ(deviceStandIn.Calls().size(), 0u);

  // No device: the pipe answers.
  deviceStandIn.Stop();
  // Opening alone is not recorded, so the host's count of 1 below comes from the control call,
  // which opens its own connection beside this one.
  const DriverHandle driver = OpenDriver(names);
  WT_CHECK(driver.valid() && driver.pipe());
  WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr, names), 0u);
  WT_CHECK_EQ(host.Calls().size(), 1u);
}

WT_TEST(ServerRefusesBadRequestsAndChangesNothing) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  struct Row {
    const char* label;
    std::vector<std::uint8_t> message;
    std::uint32_t result;
  };
  const Row rows[] = {
      {"short header", std::vector<std::uint8_t>(15, 0), kResultInvalidParameter},
      {"inSize above the bytes sent", Message(kIoControl, IOCTL_SET_MACRO_TABLE, 2912, 0, 2911),
       kResultInvalidParameter},
      {"inSize below the bytes sent", Message(kIoControl, IOCTL_SET_MACRO_ENABLE, 4, 0, 8),
       kResultInvalidParameter},
      {"outSize above 64 KiB", Message(kIoControl, IOCTL_QUERY_STATE, 0, kLinkMaxBuffer + 1, 0),
       kResultInvalidParameter},
      {"message above any request's size", OversizeMessage(), kResultInvalidParameter},
      {"unknown kind", Message(7, IOCTL_SET_MACRO_ENABLE, 4, 0, 4), kResultNotSupported},
      {"set controller without control", Message(0x100, 0, 20, 0, 20), kResultNotSupported},
      {"take forced keys without control", Message(0x101, 0, 0, 64, 0), kResultNotSupported},
      {"poll channel without room for its handles", Message(kPollChannel, 0, 0, 8, 0),
       kResultInvalidParameter},
      {"poll channel carrying bytes", Message(kPollChannel, 0, 4, 12, 4), kResultInvalidParameter},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    WT_CHECK_EQ(Hex(SendRaw(row.message)), Hex(Response(row.result, 0)));
  }
  WT_CHECK_EQ(driver.Calls().size(), 0u);
  WT_CHECK_EQ(driver.macroEnable(), 0u);
  const auto table = driver.table();
  WT_CHECK(table == decltype(table){});
  // The server still serves after all that.
  WT_CHECK_EQ(Hex(SendRaw(Message(kIoControl, IOCTL_QUERY_STATE, 0, 2, 0))),
              Hex(Response(0, 2)) + "01 00 ");
}

WT_TEST(ControlKindsReachTheHandlerOnlyWithControl) {
  FakeDriver driver;
  // The second argument admits the control kinds, which the default start in the test above
  // refuses.
  WT_REQUIRE(driver.Start("\\\\.\\pipe\\t63joy-control", true));
  for (std::uint32_t kind : {0x100u, 0x101u}) {
    wt::Case c("kind " + std::to_string(kind));
    // The reply is ignored: what counts is that the request reaches the handler. The case label
    // prints the kind in decimal, so 0x100 shows as 256.
    SendRaw(Message(kind, 0, 0, 16, 0), "\\\\.\\pipe\\t63joy-control");
  }
  const auto calls = driver.Calls();
  WT_REQUIRE(calls.size() == 2);
  WT_CHECK_EQ(calls[0].kind, 0x100u);
  WT_CHECK_EQ(calls[1].kind, 0x101u);
}

WT_TEST(ResponseNeverExceedsOutSize) {
  // A handler that claims more than it may: the server cuts the answer to outSize.
  class Greedy : public LinkHandler {
    std::uint32_t Serve(const LinkRequest& request, std::uint32_t, std::uint8_t* out,
                        std::uint32_t* returned) override {
      // Only outSize bytes are written, so the handler stays within its buffer and just the
      // claimed count is too large.
      std::memset(out, 0xEE, request.outSize);
      *returned = request.outSize + 100;
      return 0;
    }
  } greedy;
  // Declared after greedy and so destroyed before it: the server holds a pointer to the handler
  // and must be gone first.
  PipeServer server;
  PipeServerOptions options;
  options.name = "\\\\.\\pipe\\t63joy-greedy";
  WT_REQUIRE(server.Start(&greedy, options));
  // The handler claims 103 bytes and 3 arrive. With outSize 0 below, the claim of 100 is cut to a
  // bare header.
  WT_CHECK_EQ(Hex(SendRaw(Message(kIoControl, 0, 0, 3, 0), options.name)),
              Hex(Response(0, 3)) + "EE EE EE ");
  WT_CHECK_EQ(Hex(SendRaw(Message(kIoControl, 0, 0, 0, 0), options.name)), Hex(Response(0, 0)));
}

WT_TEST(ServerStopsAndStartsAgainOneAtATime) {
  FakeDriver first;
  WT_REQUIRE(first.Start());
  FakeDriver second;
  WT_CHECK(!second.Start());  // the name is taken
  {
    // A client that holds the pipe open does not keep the server from stopping.
    const DriverHandle held = OpenDriver();
    WT_REQUIRE(held.valid());
    first.Stop();
    const std::uint32_t enable = 1;
    // The old handle must report an error once its server has stopped. It is closed at the end of
    // this block, before the presence check and the second server's start.
    WT_CHECK(DriverIoControl(held, IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr) != 0);
  }
  WT_CHECK(!DriverPresent());
  // The same object failed to start earlier, so a failed Start must leave it able to start again.
  WT_REQUIRE(second.Start());
  const std::uint32_t enable = 1;
  WT_CHECK_EQ(DriverIoControl(IOCTL_SET_MACRO_ENABLE, &enable, 4, nullptr, 0, nullptr), 0u);
  WT_CHECK_EQ(second.macroEnable(), 1u);
  WT_CHECK_EQ(first.Calls().size(), 0u);
}

WT_TEST(ConcurrentClientsAreAllServed) {
  // The agent, the editor and games reach the host at the same time.
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  constexpr int kThreads = 6;
  constexpr int kCallsEach = 40;
  std::vector<std::thread> clients;
  clients.reserve(kThreads);
  std::atomic<int> failures{0};
  std::atomic<DWORD> lastError{0};
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop changes it while threads run. The counters can be taken by
    // reference, since the threads are joined before they go out of scope.
    clients.emplace_back([t, &failures, &lastError] {
      for (int i = 0; i < kCallsEach; ++i) {
        // The value encodes client and call number: client 3, call 25 sends 3025, and the check
        // below gets 3 and 25 back by division and remainder. This needs kCallsEach to stay at or
        // below 1000.
        const std::uint32_t value = static_cast<std::uint32_t>(t * 1000 + i);
        const DWORD result =
            DriverIoControl(IOCTL_SET_MACRO_ENABLE, &value, 4, nullptr, 0, nullptr);
        if (result != 0) {
          ++failures;
          lastError = result;
        }
      }
    });
  }
  for (std::thread& client : clients) {
    client.join();
  }
  WT_CHECK_EQ(failures.load(), 0);
  WT_CHECK_EQ(lastError.load(), 0u);
  const auto calls = driver.Calls();
  WT_CHECK_EQ(calls.size(), static_cast<std::size_t>(kThreads * kCallsEach));
  // Each client's values arrive whole and in its own order.
  std::vector<std::uint32_t> next(kThreads, 0);
  // A client waits for each answer before it sends again, so its own calls have a fixed order,
  // while calls of different clients may interleave freely.
  int outOfOrder = 0;
  for (const auto& call : calls) {
    WT_REQUIRE(call.in.size() == 4);
    std::uint32_t value = 0;
    std::memcpy(&value, call.in.data(), 4);
    const std::uint32_t thread = value / 1000;
    // Guards the index into next: a damaged value such as 9000 would otherwise reach past its six
    // entries.
    WT_REQUIRE(thread < kThreads);
    // The expected number advances on every call, matched or not. If 3001 were lost, 3002 would
    // meet an expected 1 and count as out of order, as would that client's later values.
    outOfOrder += value % 1000 == next[thread]++ ? 0 : 1;
  }
  WT_CHECK_EQ(outOfOrder, 0);
}

WT_TEST(JoystickPollsGoToTheHostWhileItRuns) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  driver.SetJoystick(0, {JOYERR_NOERROR, 100, 200, 0x5});
  // The 1s must not reach the caller: a poll that ends in an error leaves the position and buttons
  // untouched, which the 7s in the table check.
  driver.SetJoystick(1, {JOYERR_UNPLUGGED, 1, 1, 1});
  struct Row {
    UINT id;
    UINT result;
    DWORD x, y, buttons;  // 7 = left as the caller had them
  };
  const Row rows[] = {{0, JOYERR_NOERROR, 100, 200, 0x5},
                      {1, JOYERR_UNPLUGGED, 7, 7, 7},
                      {2, JOYERR_PARMS, 7, 7, 7}};
  for (const Row& row : rows) {
    wt::Case c("joystick " + std::to_string(row.id));
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    info.dwXpos = info.dwYpos = info.dwButtons = 7;
    WT_CHECK_EQ(PollJoystick(row.id, &info), row.result);
    WT_CHECK_EQ(info.dwXpos, row.x);
    WT_CHECK_EQ(info.dwYpos, row.y);
    WT_CHECK_EQ(info.dwButtons, row.buttons);
    WT_CHECK_EQ(info.dwSize, static_cast<DWORD>(sizeof info));
  }
  // Even the poll for id 2, which was never set up, goes to the host. A poll carries the joystick
  // id in code and the whole JOYINFOEX as input, so the codes run 0, 1, 2.
  const auto polls = driver.Calls();
  WT_REQUIRE(polls.size() == 3);
  for (std::size_t i = 0; i < polls.size(); ++i) {
    WT_CHECK_EQ(polls[i].kind, kJoystick);
    WT_CHECK_EQ(polls[i].code, static_cast<std::uint32_t>(i));
    WT_CHECK_EQ(polls[i].in.size(), sizeof(JOYINFOEX));
  }
  // Equal times are allowed, because the polls can fall within one millisecond.
  WT_CHECK(polls[0].timeMs <= polls[2].timeMs);
}

namespace {

JOYINFOEX Asked() {
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  info.dwXpos = info.dwYpos = info.dwButtons = 7;
  return info;
}

}  // namespace

// A kept connection polls through the poll channel its host makes for it, answered as through the
// pipe; a host that ends is found at the next poll, and one that starts again serves anew.
WT_TEST(KeptConnectionPollsThroughItsHostsChannel) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  driver.SetJoystick(0, {JOYERR_NOERROR, 100, 200, 0x5});
  driver.SetJoystick(1, {JOYERR_UNPLUGGED, 1, 1, 1});
  LinkPipeConnection connection(SessionDriverPipeName());
  struct Row {
    UINT id;
    UINT result;
    DWORD x, buttons;  // 7 = left as the caller had them
  };
  const Row rows[] = {
      {0, JOYERR_NOERROR, 100, 0x5}, {1, JOYERR_UNPLUGGED, 7, 7}, {2, JOYERR_PARMS, 7, 7}};
  for (int round = 0; round < 2; ++round) {
    for (const Row& row : rows) {
      wt::Case c("round " + std::to_string(round) + ", joystick " + std::to_string(row.id));
      JOYINFOEX info = Asked();
      WT_CHECK_EQ(PollJoystick(row.id, &info, connection), row.result);
      WT_CHECK_EQ(info.dwXpos, row.x);
      WT_CHECK_EQ(info.dwButtons, row.buttons);
      WT_CHECK_EQ(info.dwSize, static_cast<DWORD>(sizeof info));
    }
  }
  WT_CHECK(connection.pollsByChannel());
  const auto polls = driver.Calls();
  WT_REQUIRE(polls.size() == 6);
  for (std::size_t i = 0; i < polls.size(); ++i) {
    WT_CHECK_EQ(polls[i].kind, kJoystick);
    WT_CHECK_EQ(polls[i].code, rows[i % 3].id);
    WT_CHECK_EQ(polls[i].in.size(), sizeof(JOYINFOEX));
    WT_CHECK_EQ(polls[i].connection, polls[0].connection);
  }

  driver.Stop();
  const ULONGLONG before = GetTickCount64();
  JOYINFOEX info = Asked();
  // No host and no joystick: what joyGetPosEx answers.
  WT_CHECK_EQ(PollJoystick(0, &info, connection), static_cast<UINT>(JOYERR_PARMS));
  WT_CHECK(GetTickCount64() - before < 2000);
  WT_CHECK(connection.TakeLoss());
  WT_CHECK(!connection.pollsByChannel());

  WT_REQUIRE(driver.Start());
  for (int i = 0; i < 2; ++i) {
    info = Asked();
    WT_CHECK_EQ(PollJoystick(0, &info, connection), static_cast<UINT>(JOYERR_NOERROR));
    WT_CHECK_EQ(info.dwXpos, 100u);
  }
  WT_CHECK(connection.pollsByChannel());
}

namespace {

// Type and size are passed through unchecked, so a value can be stored with the wrong type or
// length. The key is created if needed, and an existing value is replaced together with its type.
void SetSettingsValue(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                  nullptr);
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

}  // namespace

// The agent and the editor read the language by one rule.
WT_TEST(SettingsAreReadByOneRule) {
  const DWORD two = 2;
  const char twoText[] = "2";
  const std::uint8_t twoBytes[4] = {2, 0, 0, 0};
  // Each row stores some form of 2, so a reader that converted text or ignored type or size could
  // return 2. Only a REG_DWORD of four bytes counts; the others must read as language 0.
  const struct {
    const char* label;
    DWORD type;
    const void* data;
    DWORD size;
    std::uint32_t language;
  } languages[] = {{"dword", REG_DWORD, &two, sizeof two, 2},
                   {"text", REG_SZ, twoText, sizeof twoText, 0},
                   {"binary", REG_BINARY, twoBytes, sizeof twoBytes, 0},
                   {"short dword", REG_DWORD, &two, 2, 0}};
  for (const auto& row : languages) {
    wt::Case c(row.label);
    SetSettingsValue(kValueLanguage, row.type, row.data, row.size);
    WT_CHECK_EQ(ReadSettings().language, row.language);
  }
  // The registry outlives the test, and without this write the key would keep the two-byte value
  // from the last row.
  SetSettingsValue(kValueLanguage, REG_DWORD, &two, sizeof two);
}

namespace {

// A host that hangs: one instance that answers its first `answered` requests (success, no bytes)
// and then reads one more and never answers, nor lets its client go.
class SilentHost {
 public:
  static constexpr const char* kName = "\\\\.\\pipe\\t63joy-silent-host";

  ~SilentHost() { Stop(); }
  bool Start(int answered) {
    answered_ = answered;
    pipe_ = CreateNamedPipeA(
        kName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pipe_ == INVALID_HANDLE_VALUE || stop_ == nullptr) {
      return false;
    }
    thread_ = std::thread([this] { Serve(); });
    return true;
  }
  void Stop() {
    if (thread_.joinable()) {
      SetEvent(stop_);
      thread_.join();
    }
    if (pipe_ != INVALID_HANDLE_VALUE) {
      CloseHandle(pipe_);
      pipe_ = INVALID_HANDLE_VALUE;
    }
    if (stop_ != nullptr) {
      CloseHandle(stop_);
      stop_ = nullptr;
    }
  }
  int requests() const { return requests_; }

 private:
  // Waits for the overlapped step begun by a call that returned `began`: false when stopped or
  // when the step failed.
  bool Finish(BOOL began, OVERLAPPED* overlapped, DWORD* bytes) {
    const DWORD error = began ? 0 : GetLastError();
    if (!began && error != ERROR_IO_PENDING) {
      return error == ERROR_PIPE_CONNECTED;
    }
    const HANDLE events[2] = {stop_, overlapped->hEvent};
    if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
      CancelIo(pipe_);
      GetOverlappedResult(pipe_, overlapped, bytes, TRUE);
      return false;
    }
    return GetOverlappedResult(pipe_, overlapped, bytes, FALSE) != 0;
  }
  void Serve() {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::uint8_t request[4096];
    std::uint8_t response[sizeof(ResponseHeader)];
    WriteLinkResponseHeader({0, 0}, response);
    DWORD bytes = 0;
    bool stopped = false;
    while (!stopped) {
      ResetEvent(overlapped.hEvent);
      if (!Finish(ConnectNamedPipe(pipe_, &overlapped), &overlapped, &bytes)) {
        break;
      }
      for (;;) {
        ResetEvent(overlapped.hEvent);
        if (!Finish(ReadFile(pipe_, request, sizeof request, nullptr, &overlapped), &overlapped,
                    &bytes)) {
          stopped = WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0;
          break;  // the client went
        }
        if (++requests_ > answered_) {
          WaitForSingleObject(stop_, INFINITE);  // hangs, the client kept waiting
          stopped = true;
          break;
        }
        ResetEvent(overlapped.hEvent);
        if (!Finish(WriteFile(pipe_, response, sizeof response, nullptr, &overlapped), &overlapped,
                    &bytes)) {
          break;
        }
      }
      DisconnectNamedPipe(pipe_);
    }
    CloseHandle(overlapped.hEvent);
  }

  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
  int answered_ = 0;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// Milliseconds `call` took.
template <typename Call>
ULONGLONG Took(Call call) {
  const ULONGLONG start = GetTickCount64();
  call();
  return GetTickCount64() - start;
}

// The most past the bound a call may take here: Wine's scheduling on a loaded machine.
constexpr ULONGLONG kSlackMs = 500;

}  // namespace

// A host that takes a request and never answers holds no caller past the bound: the request ends
// with ERROR_TIMEOUT, is not sent again, and a kept connection is dropped as a broken one is.
WT_TEST(HostThatNeverAnswersHoldsNoCallerPastTheBound) {
  std::uint8_t state[4] = {};
  DWORD returned = 0;
  {
    wt::Case c("one request, opened and closed");
    SilentHost host;
    WT_REQUIRE(host.Start(0));
    DriverLinkNames names;
    names.device = "\\\\.\\T63JOY-none";
    names.pipe = SilentHost::kName;
    DWORD status = 0;
    const ULONGLONG took = Took([&] {
      status = DriverIoControl(IOCTL_QUERY_STATE, nullptr, 0, state, 4, &returned, names);
    });
    WT_CHECK_EQ(status, static_cast<DWORD>(ERROR_TIMEOUT));
    WT_CHECK(took + 50 >= kLinkRequestBoundMs);
    WT_CHECK(took < kLinkRequestBoundMs + kSlackMs);
    WT_CHECK_EQ(host.requests(), 1);
  }
  {
    wt::Case c("a kept connection that had served");
    SilentHost host;
    WT_REQUIRE(host.Start(1));
    LinkPipeConnection connection(SilentHost::kName);
    std::uint32_t result = 1;
    WT_CHECK_EQ(connection.Request(1, IOCTL_QUERY_STATE, nullptr, 0, state, 4, &result, &returned),
                0ul);
    WT_CHECK_EQ(result, 0u);
    DWORD status = 0;
    const ULONGLONG took = Took([&] {
      status = connection.Request(1, IOCTL_QUERY_STATE, nullptr, 0, state, 4, &result, &returned);
    });
    WT_CHECK_EQ(status, static_cast<DWORD>(ERROR_TIMEOUT));
    WT_CHECK(took < kLinkRequestBoundMs + kSlackMs);
    WT_CHECK_EQ(host.requests(), 2);
    WT_CHECK(!connection.open());
    WT_CHECK(!connection.Present());  // dropped: no driver, as when the pipe is lost
    // The requests that follow at once (as the agent sends a table after two others) end at once:
    // the host is left alone for the hold-off.
    const ULONGLONG again = Took([&] {
      for (int i = 0; i < 3; ++i) {
        status = connection.Request(1, IOCTL_QUERY_STATE, nullptr, 0, state, 4, &result, &returned);
      }
    });
    WT_CHECK_EQ(status, static_cast<DWORD>(ERROR_TIMEOUT));
    WT_CHECK(again < 100);
    WT_CHECK(!connection.Present());
    WT_CHECK_EQ(host.requests(), 2);
  }
  {
    wt::Case c("a poll whose ask for a channel gets no answer");
    SilentHost host;
    WT_REQUIRE(host.Start(1));
    LinkPipeConnection connection(SilentHost::kName);
    JOYINFOEX info = Asked();
    JOYINFOEX answer = info;
    std::uint32_t result = 1;
    WT_CHECK_EQ(connection.Poll(0, &info, &answer, &result, &returned), 0ul);
    DWORD status = 0;
    const ULONGLONG took =
        Took([&] { status = connection.Poll(0, &info, &answer, &result, &returned); });
    WT_CHECK_EQ(status, static_cast<DWORD>(ERROR_TIMEOUT));
    WT_CHECK(took < kLinkRequestBoundMs + kSlackMs);
    WT_CHECK_EQ(host.requests(), 2);  // the poll was not sent after the ask
    WT_CHECK(!connection.pollsByChannel());
  }
}
