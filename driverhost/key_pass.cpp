/*
 * Decodes a pass in one walk over its bytes, holding a prefix until the byte it marks.
 */
#include "driverhost/key_pass.h"

#include "common/macro_table.h"

std::uint32_t TranslateKeyPass(const std::uint8_t* codes, std::uint32_t count,
                               ForcedKeyEvent* events) {
  if (count > kMaxPassBytes) {
    count = kMaxPassBytes;
  }
  std::uint32_t made = 0;
  bool extended = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t b = codes[i];
    if (b == kExtendedPrefix) {
      extended = true;
      continue;
    }
    events[made++] = {static_cast<std::uint8_t>(b & 0x7F), extended, (b & 0x80) != 0};
    // One prefix covers one key: 0xE0 0x48 0xC8 ends with a plain key-up.
    extended = false;
  }
  return made;
}
