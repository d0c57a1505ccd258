#include "driverhost/win32/host_pipe.h"

#include <windows.h>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "common/driver_pipe_name.h"
#include "common/win32/link_identity.h"
#include "common/win32/published_pipe_name.h"

namespace {

// How long a server that holds a name has to answer before it counts as a stranger.
constexpr DWORD kAnswerMs = 1000;

// Whether `name` is served by this user's own host in this session: the client's check passes
// and a state query gets a well-formed answer in time (a server that merely holds the name and
// never answers is not one).
HANDLE OpenToAsk(const char* name) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                     nullptr);
}

bool OwnHostAnswers(const char* name) {
  HANDLE pipe = OpenToAsk(name);
  // Every instance busy: a host serving its clients frees one soon; a name held and never served
  // stays busy, and counts as a stranger's after the wait.
  if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY &&
      WaitNamedPipeA(name, kAnswerMs)) {
    pipe = OpenToAsk(name);
  }
  if (pipe == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD mode = PIPE_READMODE_MESSAGE;
  bool answered = false;
  if (TrustedPipeServer(pipe) && SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) {
    std::uint8_t request[sizeof(RequestHeader)];
    WriteLinkRequestHeader(
        {static_cast<std::uint32_t>(LinkKind::kDeviceIoControl), IOCTL_QUERY_STATE, 0, 2}, request);
    std::uint8_t response[sizeof(ResponseHeader) + 2] = {};
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD read = 0;
    BOOL done = TransactNamedPipe(pipe, request, sizeof request, response, sizeof response, &read,
                                  &overlapped);
    if (!done && GetLastError() == ERROR_IO_PENDING) {
      if (WaitForSingleObject(overlapped.hEvent, kAnswerMs) != WAIT_OBJECT_0) {
        CancelIo(pipe);
      }
      done = GetOverlappedResult(pipe, &overlapped, &read, TRUE);
    }
    ResponseHeader header{};
    answered = done && CheckLinkResponse(response, read, 2, &header) != 0;
    CloseHandle(overlapped.hEvent);
  }
  CloseHandle(pipe);
  return answered;
}

}  // namespace

HostPipeStart HostPipe::Start(PipeServer* server, LinkHandler* handler, PipeServerOptions options) {
  if (!PlainPipeSession(options.name, &session_)) {
    return server->Start(handler, options) ? HostPipeStart::kServing : HostPipeStart::kFailed;
  }
  std::string names[2];
  const int count = PipeNamesToTry(session_, ReadPublishedPipeName(session_).c_str(), names);
  bool ownAnswers = false;
  for (int i = 0; i < count && !ownAnswers; ++i) {
    ownAnswers = OwnHostAnswers(names[i].c_str());
  }
  const bool plainFree = !ownAnswers && server->Start(handler, options);
  switch (ChooseHostPipe(ownAnswers, plainFree)) {
    case HostPipeChoice::kAlreadyRuns:
      return HostPipeStart::kAlreadyRuns;
    case HostPipeChoice::kServePlain:
      name_ = options.name;
      // A name published by a host that ended without taking it back leads nowhere now.
      WithdrawPipeName(session_, {});
      return HostPipeStart::kServing;
    case HostPipeChoice::kServeOwn:
      break;
  }
  if (!RandomPipeName(session_, &name_)) {
    return HostPipeStart::kFailed;
  }
  options.name = name_.c_str();
  if (!server->Start(handler, options)) {
    return HostPipeStart::kFailed;
  }
  published_ = PublishPipeName(session_, name_);
  return published_ ? HostPipeStart::kServing : HostPipeStart::kFailed;
}

void HostPipe::Withdraw() {
  if (published_) {
    WithdrawPipeName(session_, name_);
    published_ = false;
  }
}
