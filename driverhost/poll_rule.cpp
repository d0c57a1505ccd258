#include "driverhost/poll_rule.h"

#include "driver/derive_buttons.h"
#include "driver/driver.h"

bool PollButtonWord(const ControllerState& state, const PollView& driver, std::uint32_t* word) {
  // The host's port model runs each one-shot for exactly its length in reads, so the driver
  // counts an axis as its length. Axis 2 is never waited for: only axes 0, 1 and 3 can time out.
  const std::uint32_t* reads = state.axisReads;
  if (reads[0] > kSampleLimit || reads[1] > kSampleLimit || reads[3] > kSampleLimit) {
    return false;
  }
  const std::uint32_t centre = driver.captureCentre3 ? reads[3] : driver.centreAxis3;
  *word = (state.buttons & 0xF) | DeriveButtonsHalf(reads[3], centre);
  return true;
}

bool ChangeNeedsPoll(const ControllerState& before, const ControllerState& after,
                     const PollView& driver) {
  if (!driver.macroEnable) {
    return false;  // the poll could queue nothing
  }
  std::uint32_t was = 0;
  std::uint32_t now = 0;
  if (!PollButtonWord(before, driver, &was)) {
    was = 0;
  }
  if (!PollButtonWord(after, driver, &now)) {
    // The poll would fail and raise nothing; it still tells the driver the controller is gone,
    // which lets go of the keys held for a button that was down.
    return was != 0;
  }
  return was != now;
}
