#include "common/win32/link_pipe_client.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/driver_link_request.h"
#include "common/driver_pipe_name.h"
#include "common/win32/link_identity.h"
#include "common/win32/published_pipe_name.h"

namespace {

HANDLE OpenOnePipe(const char* name, DWORD busyWaitMs) {
  // Every instance busy: wait for one; another client may take it first, so try until the time
  // is up.
  const ULONGLONG deadline = GetTickCount64() + busyWaitMs;
  for (;;) {
    // The server may learn who the client is, never act as it.
    HANDLE pipe = CreateFileA(
        name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE && !TrustedPipeServer(pipe)) {
      // Not this user's host in this session: as if there were no pipe.
      CloseHandle(pipe);
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    if (pipe != INVALID_HANDLE_VALUE) {
      DWORD mode = PIPE_READMODE_MESSAGE;
      if (SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) {
        return pipe;
      }
      const DWORD error = GetLastError();
      CloseHandle(pipe);
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    const ULONGLONG now = GetTickCount64();
    if (GetLastError() != ERROR_PIPE_BUSY || now >= deadline) {
      return INVALID_HANDLE_VALUE;
    }
    if (!WaitNamedPipeA(name, static_cast<DWORD>(deadline - now)) &&
        GetLastError() != ERROR_SEM_TIMEOUT) {
      return INVALID_HANDLE_VALUE;  // the pipe went away meanwhile
    }
  }
}

}  // namespace

HANDLE OpenLinkPipe(const char* name, DWORD busyWaitMs) {
  std::uint32_t session = 0;
  if (!PlainPipeSession(name, &session)) {
    return OpenOnePipe(name, busyWaitMs);
  }
  // A host whose plain name another server held has published a name of its own.
  std::string names[2];
  const int count = PipeNamesToTry(session, ReadPublishedPipeName(session).c_str(), names);
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int i = 0; i < count && pipe == INVALID_HANDLE_VALUE; ++i) {
    pipe = OpenOnePipe(names[i].c_str(), busyWaitMs);
  }
  return pipe;
}

DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned) {
  if (inSize > kLinkMaxBuffer || outSize > kLinkMaxBuffer || (inSize > 0 && in == nullptr) ||
      (outSize > 0 && out == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<std::uint8_t> request(sizeof(RequestHeader) + inSize);
  WriteLinkRequestHeader({kind, code, inSize, outSize}, request.data());
  if (inSize > 0) {
    std::memcpy(request.data() + sizeof(RequestHeader), in, inSize);
  }
  std::vector<std::uint8_t> response(sizeof(ResponseHeader) + outSize);
  DWORD read = 0;
  if (!TransactNamedPipe(pipe, request.data(), static_cast<DWORD>(request.size()), response.data(),
                         static_cast<DWORD>(response.size()), &read, nullptr)) {
    const DWORD error = GetLastError();
    return error == ERROR_MORE_DATA ? ERROR_INVALID_DATA : error;
  }
  ResponseHeader header{};
  if (!CheckLinkResponse(response.data(), read, outSize, &header)) {
    return ERROR_INVALID_DATA;
  }
  if (header.returned > 0) {
    std::memcpy(out, response.data() + sizeof(ResponseHeader), header.returned);
  }
  *result = header.result;
  if (returned != nullptr) {
    *returned = header.returned;
  }
  return 0;
}

DWORD LinkPipeConnection::Open() {
  pipe_ = OpenLinkPipe(name_);
  if (pipe_ != INVALID_HANDLE_VALUE) {
    return 0;
  }
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_FILE_NOT_FOUND;
}

void LinkPipeConnection::Close() {
  channel_.Close();
  channelAsked_ = false;
  if (pipe_ != INVALID_HANDLE_VALUE) {
    CloseHandle(pipe_);
    pipe_ = INVALID_HANDLE_VALUE;
  }
}

void LinkPipeConnection::Lose() {
  Close();
  lost_ = true;
}

bool LinkPipeConnection::Present() {
  if (TakeLoss()) {
    return false;
  }
  return open() || Open() == 0;
}

DWORD LinkPipeConnection::Request(std::uint32_t kind, std::uint32_t code, const void* in,
                                  DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                                  DWORD* returned) {
  if (inSize > kLinkMaxBuffer || outSize > kLinkMaxBuffer || (inSize > 0 && in == nullptr) ||
      (outSize > 0 && out == nullptr)) {
    return ERROR_INVALID_PARAMETER;  // the caller's fault: the connection stays
  }
  const bool kept = open();
  if (!kept) {
    if (const DWORD error = Open(); error != 0) {
      return error;
    }
  }
  DWORD status = LinkPipeRequest(pipe_, kind, code, in, inSize, out, outSize, result, returned);
  if (status != 0 && kept) {
    // The host may have ended or restarted since the last exchange: what a call that opens the
    // pipe afresh would get.
    Lose();
    if (const DWORD error = Open(); error != 0) {
      return error;
    }
    status = LinkPipeRequest(pipe_, kind, code, in, inSize, out, outSize, result, returned);
  }
  if (status != 0) {
    Lose();
  }
  return status;
}

void LinkPipeConnection::AskForChannel() {
  std::uint8_t words[sizeof(PollChannelHandles)] = {};
  std::uint32_t result = 0;
  DWORD returned = 0;
  // A host that makes none (an older one, or one that cannot reach this process) answers 50 or
  // another error: the polls keep to the pipe.
  if (Request(static_cast<std::uint32_t>(LinkKind::kOpenPollChannel), 0, nullptr, 0, words,
              sizeof words, &result, &returned) == 0 &&
      result == 0 && returned == sizeof words) {
    channel_.Attach({ReadLinkWord(words), ReadLinkWord(words + 4), ReadLinkWord(words + 8)});
  }
  channelAsked_ = open();
}

DWORD LinkPipeConnection::Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result,
                               DWORD* returned) {
  if (open() && !channelAsked_) {
    AskForChannel();
  }
  if (channel_.Poll(id, in, out, result, returned)) {
    return 0;
  }
  return Request(static_cast<std::uint32_t>(LinkKind::kJoystickPoll), id, in, kJoyInfoExBytes, out,
                 kJoyInfoExBytes, result, returned);
}
