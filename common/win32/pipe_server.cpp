#include "common/win32/pipe_server.h"

#include <memory>
#include <vector>

#include "common/control_codes.h"
#include "common/win32/poll_channel_host.h"

namespace {

constexpr DWORD kRequestCapacity = sizeof(RequestHeader) + kLinkMaxBuffer;
static_assert(1 + 2 * kMaxPipeInstances <= MAXIMUM_WAIT_OBJECTS);
// Connects tried at once before an instance rests: each failed one was a client that came and
// went before the call, and a burst of those must not keep the server's thread spinning.
constexpr int kConnectAttempts = 3;
// How long a resting instance waits before it offers a connection again.
constexpr DWORD kIdleRetryMs = 1000;

// One instance of the pipe and the exchange on it: connect, then read a request and write its
// answer for as long as the client sends, then disconnect and connect again. Every step is
// overlapped, so that one slow client holds up no other; the server's thread calls OnSignalled
// whenever the instance's event is set.
class PipeInstance {
 public:
  PipeInstance(HANDLE pipe, LinkHandler* handler, bool control, std::uint32_t* connections)
      : pipe_(pipe), handler_(handler), control_(control), connections_(connections) {
    overlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  ~PipeInstance();
  PipeInstance(const PipeInstance&) = delete;
  PipeInstance& operator=(const PipeInstance&) = delete;

  HANDLE event() const { return overlapped_.hEvent; }
  // Set by the client for each poll on the connection's poll channel; null while it has none.
  HANDLE pollAsked() const { return channel_.ask(); }
  bool resting() const { return stage_ == Stage::kResting; }

  void Connect();
  void OnSignalled();
  void OnPollAsked() { channel_.Serve(handler_, connection_); }

 private:
  enum class Stage { kConnecting, kReading, kWriting, kResting };

  void Restart();
  void Read();
  void Answer(DWORD size);
  std::uint32_t OfferChannel(const LinkRequest& request, std::uint8_t* out,
                             std::uint32_t* returned);

  HANDLE pipe_;
  LinkHandler* handler_;
  bool control_;
  std::uint32_t* connections_;  // shared by the server's instances
  OVERLAPPED overlapped_{};
  Stage stage_ = Stage::kResting;
  std::uint32_t connection_ = 0;
  bool oversize_ = false;  // the message being read is longer than any valid request
  bool connectedEarly_ = false;
  std::vector<std::uint8_t> request_ = std::vector<std::uint8_t>(kRequestCapacity);
  std::vector<std::uint8_t> response_;
  PollChannelHost channel_;  // this connection's, while its client has asked for one
};

PipeInstance::~PipeInstance() {
  // The buffers must outlive any operation still running on them.
  CancelIo(pipe_);
  if (stage_ != Stage::kResting && !connectedEarly_) {
    DWORD bytes = 0;
    GetOverlappedResult(pipe_, &overlapped_, &bytes, TRUE);
  }
  DisconnectNamedPipe(pipe_);
  CloseHandle(pipe_);
  CloseHandle(overlapped_.hEvent);
}

void PipeInstance::Connect() {
  stage_ = Stage::kConnecting;
  ResetEvent(overlapped_.hEvent);
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (ConnectNamedPipe(pipe_, &overlapped_)) {
      return;  // done: the event is set
    }
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      return;
    }
    if (error == ERROR_PIPE_CONNECTED) {
      // The client came before the call: no overlapped operation ran, so there is no result to
      // fetch; OnSignalled takes the flag instead.
      connectedEarly_ = true;
      SetEvent(overlapped_.hEvent);
      return;
    }
    // A client that came and went before the connect (ERROR_NO_DATA): drop it, try again.
    DisconnectNamedPipe(pipe_);
  }
  stage_ = Stage::kResting;  // the server connects it again after kIdleRetryMs
}

void PipeInstance::Restart() {
  channel_.Close();  // the next client gets a channel of its own
  DisconnectNamedPipe(pipe_);
  Connect();
}

void PipeInstance::Read() {
  stage_ = Stage::kReading;
  ResetEvent(overlapped_.hEvent);
  if (!ReadFile(pipe_, request_.data(), kRequestCapacity, nullptr, &overlapped_) &&
      GetLastError() != ERROR_IO_PENDING && GetLastError() != ERROR_MORE_DATA) {
    Restart();
  }
}

void PipeInstance::Answer(DWORD size) {
  LinkRequest request{};
  std::uint32_t result = oversize_ ? kResultInvalidParameter
                                   : CheckLinkRequest(request_.data(), size, control_, &request);
  std::uint32_t returned = 0;
  const std::uint32_t outSize = result == kResultSuccess ? request.outSize : 0;
  response_.assign(sizeof(ResponseHeader) + outSize, 0);
  if (result == kResultSuccess &&
      request.kind == static_cast<std::uint32_t>(LinkKind::kOpenPollChannel)) {
    result = OfferChannel(request, response_.data() + sizeof(ResponseHeader), &returned);
  } else if (result == kResultSuccess) {
    result =
        handler_->Serve(request, connection_, response_.data() + sizeof(ResponseHeader), &returned);
    if (returned > outSize) {
      returned = outSize;  // never more than the client allows
    }
  }
  response_.resize(sizeof(ResponseHeader) + returned);
  WriteLinkResponseHeader({result, returned}, response_.data());
  oversize_ = false;
  stage_ = Stage::kWriting;
  ResetEvent(overlapped_.hEvent);
  if (!WriteFile(pipe_, response_.data(), static_cast<DWORD>(response_.size()), nullptr,
                 &overlapped_) &&
      GetLastError() != ERROR_IO_PENDING) {
    Restart();
  }
}

std::uint32_t PipeInstance::OfferChannel(const LinkRequest& request, std::uint8_t* out,
                                         std::uint32_t* returned) {
  if (request.inSize != 0 || request.outSize < sizeof(PollChannelHandles)) {
    return kResultInvalidParameter;
  }
  PollChannelHandles handles{};
  if (!channel_.Offer(pipe_, &handles)) {
    return kResultNotSupported;
  }
  WriteLinkWord(handles.block, out);
  WriteLinkWord(handles.ask, out + 4);
  WriteLinkWord(handles.answer, out + 8);
  *returned = sizeof handles;
  return kResultSuccess;
}

void PipeInstance::OnSignalled() {
  DWORD bytes = 0;
  const BOOL done = connectedEarly_ || GetOverlappedResult(pipe_, &overlapped_, &bytes, FALSE);
  const DWORD error = done ? 0 : GetLastError();
  connectedEarly_ = false;
  switch (stage_) {
    case Stage::kConnecting:
      if (done) {
        connection_ = ++*connections_;
        oversize_ = false;
        Read();
      } else {
        Restart();
      }
      break;
    case Stage::kReading:
      if (!done && error == ERROR_MORE_DATA) {
        // Longer than any valid request: read the rest away, then answer 87.
        oversize_ = true;
        Read();
      } else if (done) {
        Answer(bytes);
      } else {
        Restart();  // the client closed its end (or broke it)
      }
      break;
    case Stage::kWriting:
      if (done) {
        Read();
      } else {
        Restart();
      }
      break;
    case Stage::kResting:
      break;
  }
}

}  // namespace

bool PipeServer::Start(LinkHandler* handler, const PipeServerOptions& options) {
  if (running() || handler == nullptr || options.instances < 1 ||
      options.instances > kMaxPipeInstances) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  PipeSecurity security;
  if (!security.valid()) {
    SetLastError(ERROR_INVALID_SECURITY_DESCR);
    return false;  // never a pipe with the default access list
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
        kRequestCapacity, 0, security.get());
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
  std::uint32_t connections = 0;
  std::vector<std::unique_ptr<PipeInstance>> instances;
  for (int i = 0; i < options_.instances; ++i) {
    instances.push_back(
        std::make_unique<PipeInstance>(pipes_[i], handler_, options_.control, &connections));
    instances.back()->Connect();
  }

  // The stop event, then each instance's event and its poll channel's, while it has one: the
  // channels come and go with the connections, so the list is made again before each wait.
  struct Waited {
    PipeInstance* instance;
    bool poll;
  };
  std::vector<HANDLE> events;
  std::vector<Waited> waited;
  for (;;) {
    events.assign(1, stop_);
    waited.assign(1, {nullptr, false});
    for (const auto& instance : instances) {
      events.push_back(instance->event());
      waited.push_back({instance.get(), false});
      if (HANDLE asked = instance->pollAsked(); asked != nullptr) {
        events.push_back(asked);
        waited.push_back({instance.get(), true});
      }
    }
    const DWORD signalled = WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(),
                                                   FALSE, kIdleRetryMs);
    if (signalled == WAIT_TIMEOUT) {
      for (const auto& instance : instances) {
        if (instance->resting()) {
          instance->Connect();
        }
      }
      continue;
    }
    if (signalled == WAIT_OBJECT_0 || signalled >= WAIT_OBJECT_0 + events.size()) {
      break;
    }
    const Waited& which = waited[signalled - WAIT_OBJECT_0];
    if (which.poll) {
      which.instance->OnPollAsked();
    } else {
      which.instance->OnSignalled();
    }
  }

  instances.clear();  // each instance closes its pipe
  for (HANDLE& pipe : pipes_) {
    pipe = nullptr;
  }
}
