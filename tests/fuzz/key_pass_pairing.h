// Follows the key passes a driver forces and checks that they pair: every key-down pass (each
// byte a make code or the extended prefix) is followed by its key-up pass (the same bytes with
// bit 7 set, the prefix kept) before anything else is forced. `open()` is true while a key-down
// pass waits for its key-up, i.e. while keys are held down in the keyboard input.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/macro_table.h"
#include "tests/fuzz/fuzz_input.h"

class KeyPassPairing {
 public:
  void Feed(const std::uint8_t* keys, std::uint32_t count) {
    FUZZ_CHECK(count >= 1 && count <= kSlotBytes);
    if (open_) {
      FUZZ_CHECK(count == count_ && std::memcmp(keys, up_, count) == 0);
      open_ = false;
      return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      FUZZ_CHECK(keys[i] == kExtendedPrefix || keys[i] < 0x80);
      // The prefix and 0x60 (no key: its break would be the prefix) come up as they went down.
      const bool asIs = keys[i] == kExtendedPrefix || keys[i] == (kExtendedPrefix & 0x7F);
      up_[i] = asIs ? keys[i] : static_cast<std::uint8_t>(keys[i] | 0x80);
    }
    count_ = count;
    open_ = true;
  }
  bool open() const { return open_; }

 private:
  bool open_ = false;
  std::uint32_t count_ = 0;
  std::uint8_t up_[kSlotBytes] = {};
};
