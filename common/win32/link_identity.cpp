/*
 * Works out the session for the pipe's name, builds the security attributes for making the pipe,
 * and gathers the facts for judging its server. ProcessUserSid is the shared base, reading a
 * process's user as SID text. PipeSecurity puts that text into an access descriptor, while
 * Win32PipeIdentities pairs it with a session number for each end and leaves the verdict to
 * TrustPipeServer.
 */
#include "common/win32/link_identity.h"

#include <sddl.h>

#include <cstring>
#include <string>

#include "common/driver_pipe_name.h"
#include "common/pipe_access.h"
#include "common/pipe_server_trust.h"

namespace {

std::uint32_t NameSession() {
  char text[16] = {};
  std::uint32_t session = 0;
  const DWORD length = GetEnvironmentVariableA(kTestSessionVariable, text, sizeof text);
  // A length of `sizeof text` or more means that the value did not fit. Then, or when it is no
  // session number, the process's real session is used.
  if (length > 0 && length < sizeof text && ParseSessionNumber(text, &session)) {
    return session;
  }
  DWORD own = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &own);
  return own;
}

bool SidText(PSID sid, char (&text)[kSidTextCapacity]) {
  char* converted = nullptr;
  if (!ConvertSidToStringSidA(sid, &converted)) {
    return false;
  }
  // Strictly less, to leave room for the terminating zero.
  const bool fits = std::strlen(converted) < kSidTextCapacity;
  if (fits) {
    std::strcpy(text, converted);
  }
  // The text was allocated by Windows and is freed whether or not it fitted.
  LocalFree(converted);
  return fits;
}

// Borrows the pipe handle for the length of one check and never closes it.
class Win32PipeIdentities final : public PipeIdentitySource {
 public:
  explicit Win32PipeIdentities(HANDLE pipe) : pipe_(pipe) {}

  bool ServerIdentity(ProcessIdentity* server) override {
    ULONG processId = 0;
    ULONG session = 0;
    if (!GetNamedPipeServerProcessId(pipe_, &processId) ||
        !GetNamedPipeServerSessionId(pipe_, &session)) {
      return false;
    }
    // This limited right is enough to open the process's token in ProcessUserSid.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
      return false;  // another user's, or an elevated one's
    }
    const bool read = ProcessUserSid(process, server->userSid);
    CloseHandle(process);
    server->session = session;
    return read;
  }

  bool OwnIdentity(ProcessIdentity* own) override {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) {
      return false;
    }
    own->session = session;
    return ProcessUserSid(GetCurrentProcess(), own->userSid);
  }

 private:
  HANDLE pipe_;
};

}  // namespace

const char* SessionDriverPipeName() {
  // Being static, the string outlives the call, so the returned pointer stays valid for later use.
  static const std::string name = DriverPipeName(NameSession());
  return name.c_str();
}

bool ProcessUserSid(HANDLE process, char (&sid)[kSidTextCapacity]) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
    return false;
  }
  // Windows writes the SID behind the TOKEN_USER that points to it, so the buffer has room for the
  // largest SID and must live until SidText has read it.
  union {
    TOKEN_USER user;
    BYTE bytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  } info{};
  DWORD size = 0;
  const bool read = GetTokenInformation(token, TokenUser, &info, sizeof info, &size) &&
                    SidText(info.user.User.Sid, sid);
  CloseHandle(token);
  return read;
}

PipeSecurity::PipeSecurity() {
  char user[kSidTextCapacity] = {};
  if (!ProcessUserSid(GetCurrentProcess(), user)) {
    // Leaves the descriptor null, which is what makes `valid()` false.
    return;
  }
  const std::string descriptor = PipeAccessDescriptor(user);
  PSECURITY_DESCRIPTOR built = nullptr;
  if (!descriptor.empty() && ConvertStringSecurityDescriptorToSecurityDescriptorA(
                                 descriptor.c_str(), SDDL_REVISION_1, &built, nullptr)) {
    attributes_.lpSecurityDescriptor = built;
  }
}

PipeSecurity::~PipeSecurity() {
  // The descriptor came from Windows' local heap; freeing null, when none was built, does nothing.
  LocalFree(attributes_.lpSecurityDescriptor);
}

bool TrustedPipeServer(HANDLE pipe) {
  Win32PipeIdentities identities(pipe);
  return TrustPipeServer(identities);
}
