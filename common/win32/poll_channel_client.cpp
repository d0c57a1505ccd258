#include "common/win32/poll_channel_client.h"

#include <cstring>

namespace {

// A handle value passed as 32 bits, widened as the system widens them (sign-extended).
HANDLE Handle(std::uint32_t value) {
  return LongToHandle(static_cast<LONG>(value));
}

}  // namespace

bool PollChannel::Attach(const PollChannelHandles& handles) {
  Close();
  objects_ = {Handle(handles.block), Handle(handles.ask), Handle(handles.answer)};
  if (objects_.ask == nullptr || objects_.answer == nullptr || !objects_.Map()) {
    Close();
    return false;
  }
  asked_ = objects_.block->answered;
  return true;
}

bool PollChannel::Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result,
                       DWORD* returned) {
  PollChannelBlock* block = objects_.block;
  if (block == nullptr) {
    return false;
  }
  block->id = id;
  std::memcpy(block->info, in, kJoyInfoExBytes);
  block->asked = ++asked_;
  // One call to the system both wakes the host and waits: the cheapest exchange there is.
  const DWORD waited = SignalObjectAndWait(objects_.ask, objects_.answer, kAnswerWaitMs, FALSE);
  const std::uint32_t got = block->returned;
  if (waited != WAIT_OBJECT_0 || block->answered != asked_ || got > kJoyInfoExBytes) {
    Close();
    return false;
  }
  std::memcpy(out, block->info, got);
  *result = block->result;
  *returned = got;
  return true;
}
