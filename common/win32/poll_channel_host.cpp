#include "common/win32/poll_channel_host.h"

#include <cstring>

#include "common/driver_link_request.h"

namespace {

// Copies `object` into `process` with `access` only; 0 when that fails.
std::uint32_t CopyInto(HANDLE process, HANDLE object, DWORD access) {
  HANDLE theirs = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), object, process, &theirs, access, FALSE, 0)) {
    return 0;
  }
  // Handle values fit in 32 bits in every process, 32- and 64-bit alike.
  return static_cast<std::uint32_t>(HandleToLong(theirs));
}

void CloseIn(HANDLE process, std::uint32_t theirs) {
  if (theirs != 0) {
    DuplicateHandle(process, LongToHandle(static_cast<LONG>(theirs)), nullptr, nullptr, 0, FALSE,
                    DUPLICATE_CLOSE_SOURCE);
  }
}

}  // namespace

bool PollChannelHost::Offer(HANDLE pipe, PollChannelHandles* handles) {
  Close();
  ULONG clientId = 0;
  if (!GetNamedPipeClientProcessId(pipe, &clientId)) {
    return false;
  }
  HANDLE client = OpenProcess(PROCESS_DUP_HANDLE, FALSE, clientId);
  if (client == nullptr) {
    return false;  // e.g. a client of a higher integrity level: it polls through the pipe
  }
  // Unnamed, so that no other program can find or take them: only the pipe's client gets them.
  objects_ = {CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                 sizeof(PollChannelBlock), nullptr),
              CreateEventA(nullptr, FALSE, FALSE, nullptr),
              CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  PollChannelHandles theirs{};
  if (objects_.ask != nullptr && objects_.answer != nullptr && objects_.Map()) {
    theirs = {CopyInto(client, objects_.section, FILE_MAP_READ | FILE_MAP_WRITE),
              CopyInto(client, objects_.ask, EVENT_MODIFY_STATE),
              CopyInto(client, objects_.answer, SYNCHRONIZE)};
  }
  const bool copied = theirs.block != 0 && theirs.ask != 0 && theirs.answer != 0;
  if (!copied) {
    CloseIn(client, theirs.block);
    CloseIn(client, theirs.ask);
    CloseIn(client, theirs.answer);
  }
  CloseHandle(client);
  if (!copied) {
    Close();
    return false;
  }
  *handles = theirs;
  return true;
}

void PollChannelHost::Serve(LinkHandler* handler, std::uint32_t connection) {
  PollChannelBlock* block = objects_.block;
  if (block == nullptr) {
    return;
  }
  // The client may write the block at any time: what is served is one copy of it.
  PollChannelBlock poll;
  std::memcpy(&poll, block, sizeof poll);
  const LinkRequest request{static_cast<std::uint32_t>(LinkKind::kJoystickPoll), poll.id, poll.info,
                            kJoyInfoExBytes, kJoyInfoExBytes};
  std::uint8_t answer[kJoyInfoExBytes] = {};
  std::uint32_t returned = 0;
  const std::uint32_t result = handler->Serve(request, connection, answer, &returned);
  if (returned > sizeof answer) {
    returned = sizeof answer;
  }
  std::memcpy(block->info, answer, returned);
  block->result = result;
  block->returned = returned;
  block->answered = poll.asked;
  SetEvent(objects_.answer);
}
