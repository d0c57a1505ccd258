#include "common/win32/poll_channel_client.h"

#include <cstring>
#include <initializer_list>

namespace {

// A handle value passed as 32 bits, widened as the system widens them (sign-extended).
HANDLE Handle(std::uint32_t value) {
  return LongToHandle(static_cast<LONG>(value));
}

}  // namespace

bool PollChannel::Attach(const PollChannelHandles& handles) {
  Close();
  section_ = Handle(handles.block);
  ask_ = Handle(handles.ask);
  answer_ = Handle(handles.answer);
  if (section_ != nullptr && ask_ != nullptr && answer_ != nullptr) {
    block_ = static_cast<PollChannelBlock*>(
        MapViewOfFile(section_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(PollChannelBlock)));
  }
  if (block_ == nullptr) {
    Close();
    return false;
  }
  asked_ = block_->answered;
  return true;
}

bool PollChannel::Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result,
                       DWORD* returned) {
  if (block_ == nullptr) {
    return false;
  }
  block_->id = id;
  std::memcpy(block_->info, in, kJoyInfoExBytes);
  block_->asked = ++asked_;
  // One call to the system both wakes the host and waits: the cheapest exchange there is.
  const DWORD waited = SignalObjectAndWait(ask_, answer_, kAnswerWaitMs, FALSE);
  const std::uint32_t got = block_->returned;
  if (waited != WAIT_OBJECT_0 || block_->answered != asked_ || got > kJoyInfoExBytes) {
    Close();
    return false;
  }
  std::memcpy(out, block_->info, got);
  *result = block_->result;
  *returned = got;
  return true;
}

void PollChannel::Close() {
  if (block_ != nullptr) {
    UnmapViewOfFile(block_);
    block_ = nullptr;
  }
  for (HANDLE* object : {&section_, &ask_, &answer_}) {
    if (*object != nullptr) {
      CloseHandle(*object);
      *object = nullptr;
    }
  }
}
