#include "common/win32/poll_channel_objects.h"

#include <initializer_list>

bool PollChannelObjects::Map() {
  if (section != nullptr) {
    block = static_cast<PollChannelBlock*>(
        MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(PollChannelBlock)));
  }
  return block != nullptr;
}

void PollChannelObjects::Close() {
  if (block != nullptr) {
    UnmapViewOfFile(block);
    block = nullptr;
  }
  for (HANDLE* object : {&section, &ask, &answer}) {
    if (*object != nullptr) {
      CloseHandle(*object);
      *object = nullptr;
    }
  }
}
