/*
 * Builds a key input whose extended flag stays set even when the virtual key came from the plain
 * code.
 */
#include "driverhost/key_layout.h"

KeyInput PassKeys::Make(std::uint8_t scanCode, bool extended, bool keyUp) const {
  std::uint16_t key = extended ? layouts_.VirtualKey(scanCode, true, layout_) : 0;
  if (key == 0) {
    key = layouts_.VirtualKey(scanCode, false, layout_);
  }
  return {key, scanCode, extended, keyUp};
}
