#include "common/win32/link_pipe_client.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/driver_link_request.h"
#include "common/driver_pipe_name.h"
#include "common/win32/link_identity.h"
#include "common/win32/published_pipe_name.h"

namespace {

// How long a kept connection's open waits for a free instance (OpenLinkPipe's default).
constexpr DWORD kOpenBusyWaitMs = 500;

HANDLE OpenOnePipe(const char* name, ULONGLONG deadline) {
  // Every instance busy: wait for one; another client may take it first, so try until the time
  // is up.
  for (;;) {
    // The server may learn who the client is, never act as it. Overlapped, so that an exchange
    // can be waited for with a timeout and cancelled.
    HANDLE pipe = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT |
                                  SECURITY_IDENTIFICATION,
                              nullptr);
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
  const ULONGLONG deadline = GetTickCount64() + busyWaitMs;
  std::uint32_t session = 0;
  if (!PlainPipeSession(name, &session)) {
    return OpenOnePipe(name, deadline);
  }
  // A host whose plain name another server held has published a name of its own.
  std::string names[2];
  const int count = PipeNamesToTry(session, ReadPublishedPipeName(session).c_str(), names);
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int i = 0; i < count && pipe == INVALID_HANDLE_VALUE; ++i) {
    pipe = OpenOnePipe(names[i].c_str(), deadline);
  }
  return pipe;
}

DWORD LinkPipeTransact(HANDLE pipe, const void* request, DWORD requestSize, void* response,
                       DWORD responseSize, DWORD* read, DWORD waitMs, HANDLE event) {
  *read = 0;
  HANDLE made = nullptr;
  if (event == nullptr) {
    made = event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) {
      return GetLastError();
    }
  }
  // The call resets the event as the exchange begins.
  OVERLAPPED overlapped{};
  overlapped.hEvent = event;
  DWORD status = 0;
  if (!TransactNamedPipe(pipe, const_cast<void*>(request), requestSize, response, responseSize,
                         nullptr, &overlapped)) {
    status = GetLastError();
  }
  if (status == ERROR_IO_PENDING) {
    status = 0;
    if (WaitForSingleObject(event, waitMs) != WAIT_OBJECT_0) {
      CancelIoEx(pipe, &overlapped);
      status = ERROR_TIMEOUT;
    }
  }
  if (status == 0 || status == ERROR_TIMEOUT) {
    // The buffers must outlive the exchange: its end is waited for, cancelled or not. An answer
    // that came as it was cancelled is the request's all the same.
    if (GetOverlappedResult(pipe, &overlapped, read, TRUE)) {
      status = 0;
    } else if (status == 0 || GetLastError() != ERROR_OPERATION_ABORTED) {
      status = GetLastError();
    }
  }
  if (made != nullptr) {
    CloseHandle(made);
  }
  return status;
}

DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned, DWORD waitMs, HANDLE event) {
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
  if (const DWORD error = LinkPipeTransact(pipe, request.data(), static_cast<DWORD>(request.size()),
                                           response.data(), static_cast<DWORD>(response.size()),
                                           &read, waitMs, event);
      error != 0) {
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

LinkPipeConnection::~LinkPipeConnection() {
  Close();
  if (event_ != nullptr) {
    CloseHandle(event_);
  }
}

DWORD LinkPipeConnection::Open(DWORD busyWaitMs) {
  pipe_ = OpenLinkPipe(name_, busyWaitMs);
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
  if (TakeLoss() || !LinkMayTry(timedOut_, timedOutMs_, GetTickCount64())) {
    return false;
  }
  return open() || Open(kOpenBusyWaitMs) == 0;
}

DWORD LinkPipeConnection::Request(std::uint32_t kind, std::uint32_t code, const void* in,
                                  DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                                  DWORD* returned) {
  return RequestFrom(GetTickCount64(), kind, code, in, inSize, out, outSize, result, returned);
}

DWORD LinkPipeConnection::RequestFrom(ULONGLONG startMs, std::uint32_t kind, std::uint32_t code,
                                      const void* in, DWORD inSize, void* out, DWORD outSize,
                                      std::uint32_t* result, DWORD* returned) {
  if (inSize > kLinkMaxBuffer || outSize > kLinkMaxBuffer || (inSize > 0 && in == nullptr) ||
      (outSize > 0 && out == nullptr)) {
    return ERROR_INVALID_PARAMETER;  // the caller's fault: the connection stays
  }
  if (!LinkMayTry(timedOut_, timedOutMs_, GetTickCount64())) {
    return ERROR_TIMEOUT;  // its host did not answer a moment ago: no driver for now
  }
  if (event_ == nullptr && (event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr)) == nullptr) {
    return GetLastError();
  }
  // Waiting for a free instance takes no more than the rest of the request may.
  const auto openWait = [startMs] {
    return std::min<DWORD>(kOpenBusyWaitMs, LinkTimeLeft(startMs, GetTickCount64()));
  };
  bool kept = open();
  if (!kept) {
    if (const DWORD error = Open(openWait()); error != 0) {
      return error;
    }
  }
  for (;;) {
    const DWORD status = LinkPipeRequest(pipe_, kind, code, in, inSize, out, outSize, result,
                                         returned, LinkTimeLeft(startMs, GetTickCount64()), event_);
    const LinkExchange outcome = status == 0               ? LinkExchange::kAnswered
                                 : status == ERROR_TIMEOUT ? LinkExchange::kTimedOut
                                                           : LinkExchange::kFailed;
    const ULONGLONG nowMs = GetTickCount64();
    timedOut_ = outcome == LinkExchange::kTimedOut;
    timedOutMs_ = nowMs;
    switch (AfterLinkExchange(outcome, kept, LinkTimeLeft(startMs, nowMs))) {
      case LinkNext::kDone:
        return 0;
      case LinkNext::kGiveUp:
        Lose();
        return status;
      case LinkNext::kSendAgain:
        // The host may have ended or restarted since the last exchange: what a call that opens
        // the pipe afresh would get.
        Lose();
        kept = false;
        if (const DWORD error = Open(openWait()); error != 0) {
          return error;
        }
        break;
    }
  }
}

DWORD LinkPipeConnection::AskForChannel(ULONGLONG startMs) {
  std::uint8_t words[sizeof(PollChannelHandles)] = {};
  std::uint32_t result = 0;
  DWORD returned = 0;
  // A host that makes none (an older one, or one that cannot reach this process) answers 50 or
  // another error: the polls keep to the pipe.
  const DWORD status = RequestFrom(startMs, static_cast<std::uint32_t>(LinkKind::kOpenPollChannel),
                                   0, nullptr, 0, words, sizeof words, &result, &returned);
  if (status == 0 && result == 0 && returned == sizeof words) {
    channel_.Attach({ReadLinkWord(words), ReadLinkWord(words + 4), ReadLinkWord(words + 8)});
  }
  channelAsked_ = open();
  return status;
}

DWORD LinkPipeConnection::Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result,
                               DWORD* returned) {
  const ULONGLONG startMs = GetTickCount64();
  if (open() && !channelAsked_) {
    // A host that did not answer the ask is not asked once more for the poll.
    if (const DWORD status = AskForChannel(startMs); status != 0) {
      return status;
    }
  }
  if (channel_.Poll(id, in, out, result, returned)) {
    return 0;
  }
  return RequestFrom(startMs, static_cast<std::uint32_t>(LinkKind::kJoystickPoll), id, in,
                     kJoyInfoExBytes, out, kJoyInfoExBytes, result, returned);
}
