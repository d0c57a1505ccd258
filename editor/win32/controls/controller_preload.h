// The controllers listed on a thread of its own while the main window is made. Loading DirectInput
// and XInput (with what they load: COM, the device set-up and HID libraries) and asking them for
// their devices is about a tenth of the editor's start; the list's first fill takes this listing
// instead of making its own. What the thread loaded stays for the life of the process, so the
// list's reader then finds the libraries loaded.
#pragma once

#include <cstdint>
#include <thread>

#include "common/controller_list.h"

class ControllerPreload {
 public:
  ControllerPreload() = default;
  ControllerPreload(const ControllerPreload&) = delete;
  ControllerPreload& operator=(const ControllerPreload&) = delete;
  ~ControllerPreload() { Join(); }

  void Start();
  // The listing, once, after waiting for the thread: false when it was not started, was taken
  // already, or neither library is there. `out` holds kMaxControllers entries.
  bool Take(ControllerEntry* out, std::uint32_t* count);
  // Waits for the thread; the process may end after it.
  void Join();

 private:
  std::thread thread_;
  // Written by the thread, read after it is joined.
  ControllerEntry entries_[kMaxControllers] = {};
  std::uint32_t count_ = 0;
  bool listed_ = false;
};
