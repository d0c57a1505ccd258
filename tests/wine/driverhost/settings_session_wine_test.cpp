// What a user saves outlives the session, run in three parts with the end of the Wine session
// between them (the harness's --session-end: the server writes the registry and exits, and what
// was volatile is gone, as at a sign-out):
//   1. a fresh user, the host's pipe name held by another server: the host comes up under a name
//      of its own and publishes it, and a setting is saved;
//   2. the setting is still there; then the settings key as the earlier version left it (the
//      whole path volatile, values in it) is made ordinary by the agent's start, values and all;
//   3. those values are still there.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/driver_pipe_name.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "common/win32/published_pipe_name.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/support/wine_test.h"

using namespace hostlink;

namespace {

constexpr char kZolvan[] = "Software\\Zolvan";
constexpr char kProduct[] = "Software\\Zolvan\\Brannoc 2";
constexpr char kExtra[] = "Software\\Zolvan\\Brannoc 2\\CurrentVersion\\Extra";
constexpr char kRepairBackup[] = "Software\\Zolvan settings repair";
// The test's own volatile key: gone in the next part when the session's end is what it should be.
constexpr char kWitness[] = "Software\\Brannoc test volatile witness";

// How the system tells a volatile key: an ordinary key cannot be made under one.
enum class Kind { kMissing, kOrdinary, kVolatile, kOther };
Kind KindOf(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_CREATE_SUB_KEY, &key) != ERROR_SUCCESS) {
    return Kind::kMissing;
  }
  HKEY probe = nullptr;
  const LSTATUS made = RegCreateKeyExA(key, "test probe", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_READ, nullptr, &probe, nullptr);
  Kind kind = Kind::kOther;
  if (made == ERROR_SUCCESS) {
    RegCloseKey(probe);
    RegDeleteKeyA(key, "test probe");
    kind = Kind::kOrdinary;
  } else if (made == ERROR_CHILD_MUST_BE_VOLATILE) {
    kind = Kind::kVolatile;
  }
  RegCloseKey(key);
  return kind;
}

std::string Text(const char* path, const char* name) {
  char value[2048] = {};
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  if (RegGetValueA(HKEY_CURRENT_USER, path, name, RRF_RT_ANY, &type, value, &size) !=
      ERROR_SUCCESS) {
    return "(none)";
  }
  if (type == REG_DWORD) {
    return std::to_string(*reinterpret_cast<DWORD*>(value));
  }
  if (type == REG_SZ && size != 0 && value[size - 1] == '\0') {
    --size;
  }
  return std::string(value, size);
}

// As the editor saves: the whole path created ordinary (or opened as it is).
bool Save(const char* path, const char* name, DWORD type, const std::string& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool saved = RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                    static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return saved;
}

std::string Dword(DWORD value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A server that holds the plain name and never answers the link's protocol (one instance, so
// that the host cannot join it).
class PipeSquatter {
 public:
  explicit PipeSquatter(const char* name) {
    pipe_ = CreateNamedPipeA(
        name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    overlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pipe_ != INVALID_HANDLE_VALUE) {
      ConnectNamedPipe(pipe_, &overlapped_);
    }
  }
  ~PipeSquatter() {
    if (pipe_ != INVALID_HANDLE_VALUE) {
      CancelIo(pipe_);
      CloseHandle(pipe_);
    }
    CloseHandle(overlapped_.hEvent);
  }
  bool holds() const { return pipe_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
};

std::uint32_t OwnSession() {
  std::uint32_t session = 0;
  PlainPipeSession(SessionDriverPipeName(), &session);
  return session;
}

}  // namespace

WT_TEST(AFreshUserWithThePipeNameTakenSavesASetting) {
  WT_REQUIRE(KindOf(kZolvan) == Kind::kMissing);  // the harness made the user fresh
  HKEY witness = nullptr;
  WT_REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kWitness, 0, nullptr, REG_OPTION_VOLATILE, KEY_READ,
                             nullptr, &witness, nullptr) == ERROR_SUCCESS);
  RegCloseKey(witness);

  PipeSquatter squatter(SessionDriverPipeName());
  WT_REQUIRE(squatter.holds());
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  WT_REQUIRE(wt::WaitUntil([] { return !ReadPublishedPipeName(OwnSession()).empty(); }, 10000));
  std::printf("published: %s\n", ReadPublishedPipeName(OwnSession()).c_str());
  // Only the pipe name's key is volatile.
  WT_CHECK(KindOf(kPublishedPipeKey) == Kind::kVolatile);
  WT_CHECK(KindOf(kSettingsKey) == Kind::kOrdinary);
  WT_CHECK(KindOf(kProduct) == Kind::kOrdinary);
  WT_CHECK(KindOf(kZolvan) == Kind::kOrdinary);

  WT_REQUIRE(Save(kSettingsKey, kValueCurrentGame, REG_SZ, std::string("Quake") + '\0'));
  WT_CHECK(CloseHost(host, 10000));
}

WT_TEST(TheSettingOutlivedTheSession) {
  WT_CHECK(KindOf(kWitness) == Kind::kMissing);  // the session really ended
  WT_CHECK(KindOf(kPublishedPipeKey) == Kind::kMissing);
  WT_CHECK_EQ(Text(kSettingsKey, kValueCurrentGame), std::string("Quake"));
}

// The earlier version's state: for a user with nothing saved, publishing the pipe name made the
// whole path volatile, and what was saved since went into volatile keys.
WT_TEST(AnEarlierVersionsVolatileKeyIsMadeOrdinaryWithItsValuesAtTheAgentsStart) {
  WT_REQUIRE(RegDeleteTreeA(HKEY_CURRENT_USER, kZolvan) == ERROR_SUCCESS);
  HKEY key = nullptr;
  WT_REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kPublishedPipeKey, 0, nullptr, REG_OPTION_VOLATILE,
                             KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
  RegSetValueExA(key, "9", 0, REG_SZ, reinterpret_cast<const BYTE*>("\\\\.\\pipe\\T63JOY.9.x"), 20);
  RegCloseKey(key);
  WT_REQUIRE(KindOf(kZolvan) == Kind::kVolatile);
  WT_REQUIRE(KindOf(kSettingsKey) == Kind::kVolatile);
  WT_REQUIRE(Save(kSettingsKey, kValueCurrentGame, REG_SZ, std::string("Doom") + '\0'));
  WT_REQUIRE(Save(kSettingsKey, kValueCurrentPlayer, REG_SZ, std::string("Ann") + '\0'));
  WT_REQUIRE(Save(kSettingsKey, kValueHoldButtons, REG_DWORD, Dword(2)));
  WT_REQUIRE(Save(kSettingsKey, kValueButtonMap, REG_BINARY, std::string(14 * 91, '\x01')));
  // Under a volatile key only a volatile one can be made.
  WT_REQUIRE(!Save(kExtra, "Kept", REG_SZ, "x"));
  WT_REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kExtra, 0, nullptr, REG_OPTION_VOLATILE,
                             KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
  RegCloseKey(key);
  WT_REQUIRE(Save(kExtra, "Kept", REG_SZ, std::string("yes") + '\0'));

  wt::Process agent = wt::Process::Start(kAgentExe);
  WT_REQUIRE(agent.started());
  WT_REQUIRE(wt::WaitForWindow(kAgentWindowClass, 10000) != nullptr);
  for (const char* path : {kZolvan, kProduct, kSettingsKey, kExtra}) {
    wt::Case c(path);
    WT_CHECK(KindOf(path) == Kind::kOrdinary);
  }
  WT_CHECK(KindOf(kPublishedPipeKey) == Kind::kVolatile);
  WT_CHECK_EQ(Text(kPublishedPipeKey, "9"), std::string("\\\\.\\pipe\\T63JOY.9.x"));
  WT_CHECK(KindOf(kRepairBackup) == Kind::kMissing);
  WT_CHECK_EQ(Text(kSettingsKey, kValueCurrentGame), std::string("Doom"));
  WT_CHECK_EQ(Text(kSettingsKey, kValueButtonMap), std::string(14 * 91, '\x01'));
  WT_CHECK_EQ(Text(kSettingsKey, kValueHoldButtons), std::string("2"));
  PostMessageA(FindWindowA(kAgentWindowClass, nullptr), WM_CLOSE, 0, 0);
  DWORD code = 1;
  WT_CHECK(agent.Wait(10000, &code) && code == 0);
}

WT_TEST(TheMendedValuesOutlivedTheSession) {
  WT_CHECK(KindOf(kPublishedPipeKey) == Kind::kMissing);
  WT_CHECK_EQ(Text(kSettingsKey, kValueCurrentGame), std::string("Doom"));
  WT_CHECK_EQ(Text(kSettingsKey, kValueCurrentPlayer), std::string("Ann"));
  WT_CHECK_EQ(Text(kSettingsKey, kValueHoldButtons), std::string("2"));
  WT_CHECK_EQ(Text(kSettingsKey, kValueButtonMap), std::string(14 * 91, '\x01'));
  WT_CHECK_EQ(Text(kExtra, "Kept"), std::string("yes"));
}
