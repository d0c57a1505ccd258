// One timed measurement of the game port's four axis one-shots and one reading of its buttons.
#include "driver/driver.h"

std::uint32_t JoystickDriver::SampleGamePort() {
  state_.buttons = ((platform_.ReadPort(kGamePort) >> 4) & 0xF) ^ 0xF;

  // Masked for both passes: an interrupt inside the loop would stretch the counts.
  const std::uint32_t saved = platform_.MaskInterrupts();
  // The first pass lets one-shots still running from an earlier firing run out; the second
  // fires them and measures.
  // Counting happens in locals so that each iteration is one read and four add-and-compares;
  // the counts reach the state at the end of each pass, and on a timeout the failing pass's
  // partial counts do too.
  for (int pass = 0; pass < 2; ++pass) {
    std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (pass == 1) {
      platform_.WritePort(kGamePort, 0);
    }
    bool timedOut = false;
    for (;;) {
      const std::uint32_t v = platform_.ReadPort(kGamePort) & 0xF;
      // Axis 2 is not waited for: the pass ends when only it still runs.
      if (v == 0 || v == 4) {
        break;
      }
      c0 += v & 1;
      c1 += (v >> 1) & 1;
      c2 += (v >> 2) & 1;
      c3 += (v >> 3) & 1;
      if (c0 > kSampleLimit || c1 > kSampleLimit || c2 > kSampleLimit || c3 > kSampleLimit) {
        timedOut = true;
        break;
      }
    }
    state_.axisCount[0] = c0;
    state_.axisCount[1] = c1;
    state_.axisCount[2] = c2;
    state_.axisCount[3] = c3;
    if (timedOut) {
      platform_.RestoreInterrupts(saved);
      return 0;
    }
  }
  platform_.RestoreInterrupts(saved);
  return 1;
}
