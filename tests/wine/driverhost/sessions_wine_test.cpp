// One host per signed-in user, and the installer's stop in every session, as far as Wine shows
// them: Wine has one session and one user, so sessions are stood for by the test-only session
// number in the pipe's name, and the check of the server's real session and user (tested natively)
// lets every program here through.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "common/driver_pipe_name.h"
#include "common/names.h"
#include "common/pipe_access.h"
#include "common/win32/link_identity.h"
#include "common/win32/link_pipe_client.h"
#include "common/win32/published_pipe_name.h"
#include "common/win32/stop_signal_event.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/support/wine_test.h"

using namespace hostlink;

namespace {

// The entries of a DACL as "type flags rights sid", in order.
std::vector<std::string> Entries(PACL acl) {
  std::vector<std::string> out;
  for (DWORD i = 0; acl != nullptr && i < acl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    GetAce(acl, i, reinterpret_cast<void**>(&ace));
    char* sid = nullptr;
    ConvertSidToStringSidA(&ace->SidStart, &sid);
    char line[256];
    std::snprintf(line, sizeof line, "%u %u 0x%lx %s", ace->Header.AceType, ace->Header.AceFlags,
                  ace->Mask, sid != nullptr ? sid : "?");
    LocalFree(sid);
    out.push_back(line);
  }
  return out;
}

std::string OwnSid() {
  char sid[kSidTextCapacity] = {};
  ProcessUserSid(GetCurrentProcess(), sid);
  return sid;
}

// Starts a program of the installation as if in `session`: the name of the pipe it makes or
// looks for carries that number.
wt::Process StartInSession(const char* exe, std::uint32_t session, const std::string& arguments) {
  SetEnvironmentVariableA(kTestSessionVariable, std::to_string(session).c_str());
  wt::Process process = wt::Process::Start(exe, arguments);
  SetEnvironmentVariableA(kTestSessionVariable, nullptr);
  return process;
}

// Whether button 1 held on the host of `session` plays a macro: only once an agent has handed
// that host the published table and switched its output on.
bool Plays(std::uint32_t session) {
  const std::string name = DriverPipeName(session);
  UsePipe(name.c_str());
  TakeKeys();
  SetController(1);
  const bool played = wt::WaitUntil(
      [] {
        Poll(0);
        return !TakeKeys().empty();
      },
      1000, 20);
  SetController(0);
  Sleep(300);  // the rest of the macro
  TakeKeys();
  UsePipe(nullptr);
  return played;
}

bool KeyDown(int vk) {
  return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace

WT_TEST(PipeOpensToTheUserAndTheSystemOnly) {
  wt::Process host = StartHost("");
  WT_REQUIRE(host.started());
  HANDLE pipe = OpenLinkPipe(SessionDriverPipeName(), 2000);
  WT_REQUIRE(pipe != INVALID_HANDLE_VALUE);
  PACL got = nullptr;
  PSECURITY_DESCRIPTOR stored = nullptr;
  const DWORD read = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                     nullptr, &got, nullptr, &stored);
  CloseHandle(pipe);
  WT_REQUIRE(read == ERROR_SUCCESS);

  const std::string user = OwnSid();
  PSECURITY_DESCRIPTOR wanted = nullptr;
  WT_REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
      PipeAccessDescriptor(user.c_str()).c_str(), SDDL_REVISION_1, &wanted, nullptr));
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL expected = nullptr;
  GetSecurityDescriptorDacl(wanted, &present, &expected, &defaulted);
  const std::vector<std::string> gotEntries = Entries(got);
  const std::vector<std::string> expectedEntries = Entries(expected);
  LocalFree(stored);
  LocalFree(wanted);
  WT_CHECK_EQ(gotEntries.size(), 2u);
  for (std::size_t i = 0; i < gotEntries.size() && i < expectedEntries.size(); ++i) {
    WT_CHECK_EQ(gotEntries[i], expectedEntries[i]);
  }
  // Every file right for the user and the system, in that order.
  WT_CHECK(expectedEntries.size() == 2 && expectedEntries[0] == "0 0 0x1f01ff " + user &&
           expectedEntries[1] == "0 0 0x1f01ff S-1-5-18");
  WT_CHECK(CloseHost(host, 10000));
}

WT_TEST(TwoSessionsEachAgentReachesItsOwnHost) {
  WT_REQUIRE(PublishHello());
  wt::Process host7 = StartInSession(kDriverHostExe, 7, "--control");
  wt::Process host8 = StartInSession(kDriverHostExe, 8, "--control");
  WT_REQUIRE(host7.started() && host8.started());
  // Both serve, side by side: neither name is the other's.
  for (const std::uint32_t session : {7u, 8u}) {
    WT_REQUIRE(wt::WaitUntil([&] { return WaitNamedPipeA(DriverPipeName(session).c_str(), 0); },
                             10000, 50));
  }
  DWORD code = 0;
  WT_CHECK(!host7.Wait(0, &code) && !host8.Wait(0, &code));
  WT_CHECK(!Plays(7) && !Plays(8));

  // One agent per desktop, and Wine has one: the two sessions' agents take turns.
  for (const std::uint32_t session : {7u, 8u}) {
    wt::Case c("agent of session " + std::to_string(session));
    wt::Process agent = StartInSession(kAgentExe, session, "");
    WT_REQUIRE(agent.started() && wt::WaitForWindow(kAgentWindowClass, 10000) != nullptr);
    const std::uint32_t other = session == 7 ? 8 : 7;
    WT_CHECK(wt::WaitUntil([&] { return Plays(session); }, 10000, 50));
    WT_CHECK(!Plays(other));
    // Its exit question's Yes: output off in its own host, then the agent ends.
    PostMessageA(FindWindowA(kAgentWindowClass, nullptr), WM_CLOSE, 0, 0);
    WT_CHECK(agent.Wait(10000, &code) && code == 0);
    WT_CHECK(!Plays(session));
  }
  // The test's own session has no host: the two answer only under their names.
  WT_CHECK(!WaitNamedPipeA(SessionDriverPipeName(), 0));
  for (HWND window; (window = FindWindowA(kHostWindowClass, nullptr)) != nullptr;) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    Sleep(200);
  }
  WT_CHECK(host7.Wait(10000, &code) && code == 0);
  WT_CHECK(host8.Wait(10000, &code) && code == 0);
}

namespace {

// A pipe made first under the host's plain name by a server that is not the user's host. Wine
// runs every process as one user in one session, so the client's check of the server passes here
// for any process (it is tested natively): the squatter stands in as a server that holds the name
// and never answers the link's protocol, which the host does not take for its own.
class PipeSquatter {
 public:
  // `listen`: a client's open succeeds (and then waits for an answer forever); else every open
  // finds the one instance busy.
  PipeSquatter(const char* name, bool listen) {
    pipe_ = CreateNamedPipeA(
        name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    overlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pipe_ != INVALID_HANDLE_VALUE && listen) {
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

// The host's own name is published and answers.
bool OwnNamePublished() {
  std::string names[2];
  return PipeNamesToTry(OwnSession(), ReadPublishedPipeName(OwnSession()).c_str(), names) == 2 &&
         Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 2).out == Bytes{0x01, 0x00};
}

}  // namespace

// A server that holds the plain name does not keep the host away: it comes up under a name of its
// own, published in the user's settings; the agent and every client find it there, a button types
// into notepad, a second host finds the first under that name and ends, and the first takes its
// name back when it ends.
WT_TEST(AHostWhosePipeNameIsTakenComesUpUnderANameOfItsOwn) {
  WithdrawPipeName(OwnSession(), {});
  PipeSquatter squatter(SessionDriverPipeName(), true);
  WT_REQUIRE(squatter.holds());
  WT_REQUIRE(PublishHello());
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  wt::Process host = wt::Process::Start(kDriverHostExe, "--control");
  WT_REQUIRE(host.started());
  WT_REQUIRE(wt::WaitUntil(OwnNamePublished, 10000, 50));
  const std::string published = ReadPublishedPipeName(OwnSession());
  std::printf("the host's own name: %s\n", published.c_str());
  DWORD code = 0;
  WT_CHECK(!host.Wait(0, &code));

  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  BringToFront(notepad);
  TakeKeys();
  WT_REQUIRE(SetController(0x1) == 0);
  SetController(0);
  std::string text;
  wt::WaitUntil([&] { return (text = NotepadText(notepad)).rfind("Hello", 0) == 0; }, 5000);
  {
    wt::Case c("notepad text '" + text + "'");
    WT_CHECK(text == "Hello");
  }

  // The user's own host answers under its name: a second one ends.
  wt::Process second = wt::Process::Start(kDriverHostExe, "--control");
  WT_CHECK(second.Wait(10000, &code));
  WT_CHECK_EQ(code, 4u);
  WT_CHECK_EQ(ReadPublishedPipeName(OwnSession()), published);

  PostMessageA(FindWindowA(kAgentWindowClass, nullptr), WM_CLOSE, 0, 0);
  WT_CHECK(agent.Wait(10000, &code) && code == 0);
  WT_CHECK(CloseHost(host, 10000));
  WT_CHECK(ReadPublishedPipeName(OwnSession()).empty());
  EndNotepad(notepad);
}

// A server that holds the name and never listens: every open finds it busy. The host waits a
// moment for an instance, as for a busy host of its own, then comes up under a name of its own.
WT_TEST(AHostWhosePipeNameIsHeldBusyComesUpUnderANameOfItsOwn) {
  WithdrawPipeName(OwnSession(), {});
  PipeSquatter squatter(SessionDriverPipeName(), false);
  WT_REQUIRE(squatter.holds());
  wt::Process host = wt::Process::Start(kDriverHostExe, "--control");
  WT_REQUIRE(host.started());
  WT_CHECK(wt::WaitUntil(OwnNamePublished, 10000, 50));
  DWORD code = 0;
  WT_CHECK(!host.Wait(0, &code));
  WT_CHECK(CloseHost(host, 10000));
  WT_CHECK(ReadPublishedPipeName(OwnSession()).empty());
}

WT_TEST(StopSignalEndsHostAgentAndEditorWithNoKeyHeld) {
  WT_REQUIRE(PublishHello());
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1500);
  wt::Process editor = wt::Process::Start(kEditorExe);
  WT_REQUIRE(agent.started() && editor.started());
  WT_REQUIRE(wt::WaitForWindow(kEditorWindowClass, 15000) != nullptr);

  // Ctrl+Shift held by a macro of button 1, held down.
  const Bytes chord = {0x1D, 0x2A};
  WT_CHECK_EQ(SendTable(4, {chord, chord, chord, chord, chord, chord, chord, chord, chord, chord}),
              0u);
  WT_CHECK_EQ(Enable(1), 0u);
  SetController(1);
  const bool held = wt::WaitUntil(
      [] {
        Poll(0);
        return wt::WaitUntil([] { return KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT); }, 40, 1);
      },
      3000, 1);
  WT_CHECK(held);

  DWORD code = 0;
  {
    // A signal a user made first, under the name: obeyed by nobody.
    const std::string sddl = "O:" + OwnSid() + "D:P(A;;0x1f0003;;;WD)";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    WT_REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                                    &descriptor, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    HANDLE squatted = CreateEventA(&attributes, TRUE, TRUE, kStopSignalName);
    LocalFree(descriptor);
    WT_REQUIRE(squatted != nullptr);
    WT_CHECK(!TrustedStopSignal(squatted));
    WT_CHECK(MakeStopSignal() == nullptr);  // the helper will not use it either
    Sleep(3 * StopSignalWatch::kLookMs);
    WT_CHECK(!host.Wait(0, &code) && !agent.Wait(0, &code) && !editor.Wait(0, &code));
    CloseHandle(squatted);
  }

  // The installer's: made by an administrator.
  HANDLE signal = nullptr;
  WT_REQUIRE(wt::WaitUntil([&] { return (signal = MakeStopSignal()) != nullptr; }, 5000, 50));
  WT_CHECK(TrustedStopSignal(signal));
  WT_CHECK(SetEvent(signal));
  const char* names[] = {"editor", "agent", "host"};
  wt::Process* programs[] = {&editor, &agent, &host};
  for (int i = 0; i < 3; ++i) {
    wt::Case c(names[i]);
    code = 1;
    WT_CHECK(programs[i]->Wait(10000, &code));
    WT_CHECK_EQ(code, 0u);  // ended its own way, not killed
  }
  ResetEvent(signal);
  CloseHandle(signal);
  WT_CHECK(!KeyDown(VK_CONTROL));
  WT_CHECK(!KeyDown(VK_SHIFT));
}
