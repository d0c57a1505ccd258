// The objects of a poll channel as either end holds them: the shared block's section and its
// view, and the two events.
#pragma once

#include <windows.h>

#include "common/driver_link_protocol.h"

struct PollChannelObjects {
  HANDLE section = nullptr;
  HANDLE ask = nullptr;
  HANDLE answer = nullptr;
  PollChannelBlock* block = nullptr;

  // Maps the block from the section; false when there is no section or it cannot be mapped.
  bool Map();
  // Unmaps the block and closes the handles; nothing is left held.
  void Close();
};
