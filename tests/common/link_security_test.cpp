// The pipe's name per session, who may open it, whom a client talks to, and the stop signal's
// access list and owner rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/driver_pipe_name.h"
#include "common/names.h"
#include "common/pipe_access.h"
#include "common/pipe_server_trust.h"
#include "common/stop_signal.h"

namespace {

TEST(DriverPipeName, CarriesTheSession) {
  const struct {
    std::uint32_t session;
    const char* name;
  } rows[] = {
      {0, "\\\\.\\pipe\\T63JOY.0"},
      {1, "\\\\.\\pipe\\T63JOY.1"},
      {27, "\\\\.\\pipe\\T63JOY.27"},
      {4294967295u, "\\\\.\\pipe\\T63JOY.4294967295"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DriverPipeName(row.session), row.name);
  }
  // No session's name is another's start: a host of session 1 never answers session 12's clients.
  EXPECT_NE(DriverPipeName(12).rfind(DriverPipeName(1) + ".", 0), 0u);
}

TEST(DriverPipeName, SessionNumbers) {
  const struct {
    const char* text;
    int ok;
    std::uint32_t session;
  } rows[] = {
      {"0", 1, 0},          {"7", 1, 7},           {"4294967295", 1, 4294967295u},
      {"4294967296", 0, 0}, {"00000000012", 0, 0}, {"", 0, 0},
      {"-1", 0, 0},         {"1 ", 0, 0},          {"0x10", 0, 0},
      {"1\\..\\", 0, 0},
  };
  for (const auto& row : rows) {
    std::uint32_t session = 99;
    EXPECT_EQ(ParseSessionNumber(row.text, &session), row.ok) << row.text;
    EXPECT_EQ(session, row.ok ? row.session : 99u) << row.text;
  }
  EXPECT_EQ(ParseSessionNumber(nullptr, nullptr), 0);
}

TEST(DriverPipeName, OwnNameHasTheSuffixInHex) {
  std::uint8_t suffix[kPipeSuffixBytes];
  for (std::uint32_t i = 0; i < kPipeSuffixBytes; ++i) {
    suffix[i] = static_cast<std::uint8_t>(i * 17 + 0x0F);
  }
  EXPECT_EQ(DriverPipeNameWithSuffix(3, suffix),
            "\\\\.\\pipe\\T63JOY.3.0f2031425364758697a8b9cadbecfd0e");
  // Published where only the user may write: under the user's own settings key.
  EXPECT_EQ(std::string(kPublishedPipeKey).rfind(std::string(kSettingsKey) + "\\", 0), 0u);
}

TEST(DriverPipeName, PlainNamesOnly) {
  const struct {
    const char* name;
    int plain;
    std::uint32_t session;
  } rows[] = {
      {"\\\\.\\pipe\\T63JOY.1", 1, 1},
      {"\\\\.\\pipe\\T63JOY.0", 1, 0},
      {"\\\\.\\pipe\\T63JOY.4294967295", 1, 4294967295u},
      // An own name, a name written otherwise than the host writes it, another pipe.
      {"\\\\.\\pipe\\T63JOY.1.0f2031425364758697a8b9cadbecfd0e", 0, 0},
      {"\\\\.\\pipe\\T63JOY.01", 0, 0},
      {"\\\\.\\pipe\\T63JOY", 0, 0},
      {"\\\\.\\pipe\\T63JOY.", 0, 0},
      {"\\\\.\\pipe\\t63joy.1", 0, 0},
      {"\\\\.\\pipe\\Other.1", 0, 0},
      {"", 0, 0},
  };
  for (const auto& row : rows) {
    std::uint32_t session = 99;
    EXPECT_EQ(PlainPipeSession(row.name, &session), row.plain) << row.name;
    EXPECT_EQ(session, row.plain ? row.session : 99u) << row.name;
  }
  EXPECT_EQ(PlainPipeSession(nullptr, nullptr), 0);
}

// What a client of session 1 tries, given what its settings hold for session 1.
TEST(DriverPipeName, ClientTriesThePublishedNameFirst) {
  const std::string own = "\\\\.\\pipe\\T63JOY.1.0123456789abcdef0123456789abcdef";
  const std::string plain = "\\\\.\\pipe\\T63JOY.1";
  const struct {
    const char* what;
    const char* published;
    std::vector<std::string> tried;
  } rows[] = {
      {"none", nullptr, {plain}},
      {"empty", "", {plain}},
      {"the host's own", own.c_str(), {own, plain}},
      // Anything else is not the host's: never a name of another session or another pipe.
      {"another session's", "\\\\.\\pipe\\T63JOY.2.0123456789abcdef0123456789abcdef", {plain}},
      {"a session whose number begins alike",
       "\\\\.\\pipe\\T63JOY.12.0123456789abcdef0123456789abcdef",
       {plain}},
      {"short suffix", "\\\\.\\pipe\\T63JOY.1.0123456789abcdef", {plain}},
      {"long suffix", "\\\\.\\pipe\\T63JOY.1.0123456789abcdef0123456789abcdef0", {plain}},
      {"upper-case hex", "\\\\.\\pipe\\T63JOY.1.0123456789ABCDEF0123456789ABCDEF", {plain}},
      {"another pipe", "\\\\.\\pipe\\Other.1.0123456789abcdef0123456789abcdef", {plain}},
      {"the plain name", "\\\\.\\pipe\\T63JOY.1", {plain}},
      {"a path out", "\\\\.\\pipe\\T63JOY.1.\\..\\0123456789abcdef0123456789abc", {plain}},
  };
  for (const auto& row : rows) {
    std::string names[2];
    const int count = PipeNamesToTry(1, row.published, names);
    EXPECT_EQ(std::vector<std::string>(names, names + count), row.tried) << row.what;
  }
}

TEST(DriverPipeName, HostChoosesItsName) {
  const struct {
    bool ownHostAnswers;
    bool plainFree;
    HostPipeChoice choice;
  } rows[] = {
      {false, true, HostPipeChoice::kServePlain},
      // Held by a server that is not this user's host (another user's, or one that never
      // answers): a name of its own.
      {false, false, HostPipeChoice::kServeOwn},
      // The user's own host answers, under either name: it is the one.
      {true, false, HostPipeChoice::kAlreadyRuns},
      {true, true, HostPipeChoice::kAlreadyRuns},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ChooseHostPipe(row.ownHostAnswers, row.plainFree), row.choice)
        << row.ownHostAnswers << row.plainFree;
  }
}

// One entry of an SDDL access list: "(A;;FA;;;SY)" -> {"A", "", "FA", "SY"}.
struct Entry {
  std::string type, flags, rights, who;
};

// The DACL's entries, after "D:" and its flags.
std::vector<Entry> Entries(const std::string& sddl) {
  std::vector<Entry> entries;
  std::size_t at = sddl.find("D:");
  while ((at = sddl.find('(', at)) != std::string::npos) {
    const std::size_t end = sddl.find(')', at);
    std::vector<std::string> fields;
    std::size_t start = at + 1;
    for (std::size_t semi; (semi = sddl.find(';', start)) < end; start = semi + 1) {
      fields.push_back(sddl.substr(start, semi - start));
    }
    fields.push_back(sddl.substr(start, end - start));
    EXPECT_EQ(fields.size(), 6u) << sddl;
    if (fields.size() == 6) {
      entries.push_back({fields[0], fields[1], fields[2], fields[5]});
    }
    at = end;
  }
  return entries;
}

constexpr char kUser[] = "S-1-5-21-1004336348-1177238915-682003330-1001";

TEST(PipeAccess, TheUserAndTheSystemOnly) {
  const std::string sddl = PipeAccessDescriptor(kUser);
  // Protected: nothing is added from elsewhere.
  EXPECT_EQ(sddl.rfind("D:P(", 0), 0u) << sddl;
  const std::vector<Entry> entries = Entries(sddl);
  ASSERT_EQ(entries.size(), 2u) << sddl;
  const Entry expected[] = {{"A", "", "FA", kUser}, {"A", "", "FA", "SY"}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(entries[i].type, expected[i].type);
    EXPECT_EQ(entries[i].flags, expected[i].flags);
    EXPECT_EQ(entries[i].rights, expected[i].rights);
    EXPECT_EQ(entries[i].who, expected[i].who);
  }
  // Everyone, anonymous, administrators, users, authenticated users, interactive: nothing.
  for (const char* other : {"WD", "AN", "BA", "BU", "AU", "IU", "S-1-1-0", "S-1-5-7"}) {
    EXPECT_EQ(sddl.find(std::string(";;;") + other + ")"), std::string::npos) << other;
  }
}

TEST(PipeAccess, OnlyASidGoesIn) {
  // A text that is no SID could end the entry and add one of its own.
  for (const char* bad : {"", "SY", "WD", "S-1-", "S-1-5-", "S-1-5--18", "s-1-5-18",
                          "S-1-5-18)(A;;FA;;;WD", "S-1-5-18;", "S-1-5-18 "}) {
    EXPECT_EQ(PipeAccessDescriptor(bad), "") << bad;
  }
  EXPECT_EQ(PipeAccessDescriptor(nullptr), "");
  EXPECT_EQ(PipeAccessDescriptor(std::string(200, '1').insert(0, "S-1-").c_str()), "");
  EXPECT_EQ(PipeAccessDescriptor("S-1-5-18"), "D:P(A;;FA;;;S-1-5-18)(A;;FA;;;SY)");
}

// A client's view of itself and of its pipe's server.
class FakeIdentities : public PipeIdentitySource {
 public:
  bool serverKnown = true;
  bool ownKnown = true;
  ProcessIdentity server;
  ProcessIdentity own;

  bool ServerIdentity(ProcessIdentity* identity) override {
    *identity = server;
    return serverKnown;
  }
  bool OwnIdentity(ProcessIdentity* identity) override {
    *identity = own;
    return ownKnown;
  }
};

ProcessIdentity Identity(std::uint32_t session, const char* sid) {
  ProcessIdentity identity;
  identity.session = session;
  std::strncpy(identity.userSid, sid, sizeof identity.userSid - 1);
  return identity;
}

TEST(PipeServerTrust, OnlyTheClientsOwnSessionAndUser) {
  constexpr char kOther[] = "S-1-5-21-1004336348-1177238915-682003330-1002";
  const struct {
    const char* name;
    bool serverKnown;
    ProcessIdentity server;
    bool trusted;
  } rows[] = {
      {"same user and session", true, Identity(2, kUser), true},
      {"another session", true, Identity(1, kUser), false},
      {"session 0, as the system", true, Identity(0, "S-1-5-18"), false},
      {"another user", true, Identity(2, kOther), false},
      {"another user's SID beginning with ours", true,
       Identity(2, (std::string(kUser) + "1").c_str()), false},
      {"identity unreadable", false, Identity(2, kUser), false},
      {"no SID read", true, Identity(2, ""), false},
  };
  for (const auto& row : rows) {
    FakeIdentities identities;
    identities.own = Identity(2, kUser);
    identities.serverKnown = row.serverKnown;
    identities.server = row.server;
    EXPECT_EQ(TrustPipeServer(identities), row.trusted) << row.name;
  }
  // A client that cannot read its own identity trusts nobody, itself included.
  FakeIdentities unknown;
  unknown.own = unknown.server = Identity(2, kUser);
  unknown.ownKnown = false;
  EXPECT_FALSE(TrustPipeServer(unknown));
  // Nor a text that runs to the end of its buffer.
  FakeIdentities unterminated;
  unterminated.own = Identity(2, kUser);
  std::memset(unterminated.server.userSid, '1', sizeof unterminated.server.userSid);
  std::memcpy(unterminated.server.userSid, "S-1-", 4);
  unterminated.server.session = 2;
  EXPECT_FALSE(TrustPipeServer(unterminated));
}

std::uint32_t Rights(const std::string& text) {
  return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

TEST(StopSignal, OnlyAdministratorsAndTheSystemMaySetIt) {
  const std::string sddl = StopSignalDescriptor();
  EXPECT_EQ(sddl.rfind("O:BAD:P(", 0), 0u) << sddl;  // owned by administrators, protected
  const std::vector<Entry> entries = Entries(sddl);
  ASSERT_EQ(entries.size(), 3u) << sddl;
  const struct {
    const char* who;
    bool mayWait;
    bool maySet;
  } rows[] = {{"SY", true, true}, {"BA", true, true}, {"AU", true, false}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    EXPECT_EQ(entry.type, "A");
    EXPECT_EQ(entry.flags, "");
    EXPECT_EQ(entry.who, rows[i].who);
    const std::uint32_t rights = Rights(entry.rights);
    EXPECT_EQ((rights & event_rights::kSynchronize) != 0, rows[i].mayWait) << entry.who;
    EXPECT_EQ((rights & event_rights::kModifyState) != 0, rows[i].maySet) << entry.who;
    if (!rows[i].maySet) {
      // Waiting and reading the owner, and nothing that would hand the event over.
      EXPECT_EQ(rights, event_rights::kSynchronize | event_rights::kReadControl) << entry.who;
    }
  }
  for (const char* other : {"WD", "AN", "BU", "IU"}) {
    EXPECT_EQ(sddl.find(std::string(";;;") + other + ")"), std::string::npos) << other;
  }
}

TEST(StopSignal, ObeyedOnlyFromTheSystemOrAdministrators) {
  const struct {
    const char* owner;
    bool trusted;
  } rows[] = {
      {"S-1-5-18", true},       {"S-1-5-32-544", true}, {kUser, false},
      {"S-1-5-32-545", false},  {"S-1-1-0", false},     {"S-1-5-19", false},
      {"S-1-5-32-5440", false}, {"S-1-5-18-1", false},  {"", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TrustStopSignalOwner(row.owner), row.trusted) << row.owner;
  }
  EXPECT_FALSE(TrustStopSignalOwner(nullptr));
}

}  // namespace
