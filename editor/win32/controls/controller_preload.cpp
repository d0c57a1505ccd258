#include "editor/win32/controls/controller_preload.h"

#include <algorithm>

#include "common/win32/controller_reader.h"

void ControllerPreload::Start() {
  if (thread_.joinable()) {
    return;
  }
  thread_ = std::thread([this] {
    // Listing needs no window; the reader's objects go with it on this thread.
    ControllerReader reader;
    if (reader.Open(nullptr)) {
      count_ = reader.List(entries_, kMaxControllers);
      listed_ = true;
    }
  });
}

bool ControllerPreload::Take(ControllerEntry* out, std::uint32_t* count) {
  Join();
  if (!listed_) {
    return false;
  }
  listed_ = false;  // a later fill lists afresh: a device may have come or gone
  std::copy_n(entries_, count_, out);
  *count = count_;
  return true;
}

void ControllerPreload::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}
