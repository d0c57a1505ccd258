// One timed measurement of the game port's four axis one-shots and one reading of its buttons.
#include "driver/driver.h"

std::uint32_t JoystickDriver::SampleGamePort() {
  state_.buttons = ((platform_.ReadPort(kGamePort) >> 4) & 0xF) ^ 0xF;

  // Masked for both passes: an interrupt inside the loop would stretch the counts.
  const std::uint32_t saved = platform_.MaskInterrupts();
  // The first pass lets one-shots still running from an earlier firing run out; the second
  // fires them and measures.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::uint32_t& count : state_.axisCount) {
      count = 0;
    }
    if (pass == 1) {
      platform_.WritePort(kGamePort, 0);
    }
    for (;;) {
      const std::uint32_t v = platform_.ReadPort(kGamePort) & 0xF;
      // Axis 2 is not waited for: the pass ends when only it still runs.
      if (v == 0 || v == 4) {
        break;
      }
      for (int i = 0; i < 4; ++i) {
        state_.axisCount[i] += (v >> i) & 1;
        if (state_.axisCount[i] > kSampleLimit) {
          platform_.RestoreInterrupts(saved);
          return 0;
        }
      }
    }
  }
  platform_.RestoreInterrupts(saved);
  return 1;
}
