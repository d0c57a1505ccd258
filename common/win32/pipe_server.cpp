#include "common/win32/pipe_server.h"

#include <vector>

#include "common/control_codes.h"

namespace {

constexpr DWORD kRequestCapacity = sizeof(RequestHeader) + kLinkMaxBuffer;
constexpr DWORD kIdleRetryMs = 1000;

enum class Stage { kConnecting, kReading, kWriting, kIdle };

struct Instance {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  Stage stage = Stage::kIdle;
  std::uint32_t connection = 0;
  bool oversize = false;  // the message being read is longer than any valid request
  bool connectedEarly = false;
  std::vector<std::uint8_t> request = std::vector<std::uint8_t>(kRequestCapacity);
  std::vector<std::uint8_t> response;
};

}  // namespace

bool PipeServer::Start(LinkHandler* handler, const PipeServerOptions& options) {
  if (running() || handler == nullptr || options.instances < 1 || options.instances > 16) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  handler_ = handler;
  options_ = options;
  for (int i = 0; i < options.instances; ++i) {
    // The first instance claims the name, so a second server cannot join a running one.
    const DWORD first = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
    pipes_[i] = CreateNamedPipeA(
        options.name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | first,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        static_cast<DWORD>(options.instances), sizeof(ResponseHeader) + kLinkMaxBuffer,
        kRequestCapacity, 0, nullptr);
    if (pipes_[i] == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      for (int j = 0; j < i; ++j) {
        CloseHandle(pipes_[j]);
      }
      SetLastError(error);
      return false;
    }
  }
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void PipeServer::Stop() {
  if (!running()) {
    return;
  }
  SetEvent(stop_);
  thread_.join();
  CloseHandle(stop_);
  stop_ = nullptr;
}

void PipeServer::Serve() {
  const int count = options_.instances;
  std::vector<Instance> instances(count);
  std::vector<HANDLE> events(count + 1);
  events[0] = stop_;
  std::uint32_t connections = 0;

  // Each instance runs connect, then read and write for as long as its client sends requests,
  // then disconnects; every step is overlapped so that one slow client holds up no other.
  auto startConnect = [&](Instance& in) {
    in.stage = Stage::kConnecting;
    ResetEvent(in.overlapped.hEvent);
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (ConnectNamedPipe(in.pipe, &in.overlapped)) {
        return;  // done: the event is set
      }
      const DWORD error = GetLastError();
      if (error == ERROR_IO_PENDING) {
        return;
      }
      if (error == ERROR_PIPE_CONNECTED) {
        // The client came before the call: no overlapped operation ran, so there is no result to
        // fetch; the loop below takes the flag instead.
        in.connectedEarly = true;
        SetEvent(in.overlapped.hEvent);
        return;
      }
      // A client that came and went before the connect (ERROR_NO_DATA): drop it, try again.
      DisconnectNamedPipe(in.pipe);
    }
    in.stage = Stage::kIdle;  // retried when the wait below times out
  };
  auto restart = [&](Instance& in) {
    DisconnectNamedPipe(in.pipe);
    startConnect(in);
  };
  auto startRead = [&](Instance& in) {
    in.stage = Stage::kReading;
    ResetEvent(in.overlapped.hEvent);
    if (!ReadFile(in.pipe, in.request.data(), kRequestCapacity, nullptr, &in.overlapped) &&
        GetLastError() != ERROR_IO_PENDING && GetLastError() != ERROR_MORE_DATA) {
      restart(in);
    }
  };
  auto answer = [&](Instance& in, DWORD size) {
    LinkRequest request{};
    std::uint32_t result =
        in.oversize ? kResultInvalidParameter
                    : CheckLinkRequest(in.request.data(), size, options_.control, &request);
    std::uint32_t returned = 0;
    const std::uint32_t outSize = result == kResultSuccess ? request.outSize : 0;
    in.response.assign(sizeof(ResponseHeader) + outSize, 0);
    if (result == kResultSuccess) {
      result = handler_->Serve(request, in.connection, in.response.data() + sizeof(ResponseHeader),
                               &returned);
      if (returned > outSize) {
        returned = outSize;  // never more than the client allows
      }
    }
    in.response.resize(sizeof(ResponseHeader) + returned);
    WriteLinkResponseHeader({result, returned}, in.response.data());
    in.oversize = false;
    in.stage = Stage::kWriting;
    ResetEvent(in.overlapped.hEvent);
    if (!WriteFile(in.pipe, in.response.data(), static_cast<DWORD>(in.response.size()), nullptr,
                   &in.overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
      restart(in);
    }
  };

  for (int i = 0; i < count; ++i) {
    instances[i].pipe = pipes_[i];
    instances[i].overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    events[i + 1] = instances[i].overlapped.hEvent;
    startConnect(instances[i]);
  }

  for (;;) {
    const DWORD signalled = WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(),
                                                   FALSE, kIdleRetryMs);
    if (signalled == WAIT_TIMEOUT) {
      for (Instance& in : instances) {
        if (in.stage == Stage::kIdle) {
          startConnect(in);
        }
      }
      continue;
    }
    if (signalled == WAIT_OBJECT_0 || signalled >= WAIT_OBJECT_0 + events.size()) {
      break;
    }
    Instance& in = instances[signalled - WAIT_OBJECT_0 - 1];
    DWORD bytes = 0;
    const BOOL done =
        in.connectedEarly || GetOverlappedResult(in.pipe, &in.overlapped, &bytes, FALSE);
    const DWORD error = done ? 0 : GetLastError();
    in.connectedEarly = false;
    switch (in.stage) {
      case Stage::kConnecting:
        if (done) {
          in.connection = ++connections;
          in.oversize = false;
          startRead(in);
        } else {
          restart(in);
        }
        break;
      case Stage::kReading:
        if (!done && error == ERROR_MORE_DATA) {
          // Longer than any valid request: read the rest away, then answer 87.
          in.oversize = true;
          startRead(in);
        } else if (done) {
          answer(in, bytes);
        } else {
          restart(in);  // the client closed its end (or broke it)
        }
        break;
      case Stage::kWriting:
        if (done) {
          startRead(in);
        } else {
          restart(in);
        }
        break;
      case Stage::kIdle:
        break;
    }
  }

  for (Instance& in : instances) {
    // The buffers must outlive any operation still running on them.
    CancelIo(in.pipe);
    if (in.stage != Stage::kIdle && !in.connectedEarly) {
      DWORD bytes = 0;
      GetOverlappedResult(in.pipe, &in.overlapped, &bytes, TRUE);
    }
    DisconnectNamedPipe(in.pipe);
    CloseHandle(in.pipe);
    CloseHandle(in.overlapped.hEvent);
  }
  for (HANDLE& pipe : pipes_) {
    pipe = nullptr;
  }
}
