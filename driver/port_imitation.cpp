// The imitated game port for DOS virtual machines: a write takes a real sample and loads one
// countdown per reported axis; every read reports an axis bit while its countdown runs.
#include "driver/derive_buttons.h"
#include "driver/driver.h"

std::uint8_t JoystickDriver::PortTrap(std::uint32_t accessKind, std::uint8_t /*value*/) {
  if (accessKind == kPortByteOutput) {
    if (SampleGamePort() != 0) {
      state_.dosCountdown[0] = state_.axisCount[0] & ~3u;
      state_.dosCountdown[1] = state_.axisCount[1] & ~3u;
      state_.dosButtons =
          state_.buttons | DeriveButtonsQuarter(state_.axisCount[2], state_.centreAxis2,
                                                state_.axisCount[3], state_.centreAxis3);
    }
    state_.dosCountdown[2] = 0;
    state_.dosCountdown[3] = 0;
    RaiseTriggers(state_.dosButtons, kHoldMask);
  }
  // A write goes on as a read: it uses up one count of each loaded axis.
  std::uint8_t v = static_cast<std::uint8_t>(((state_.dosButtons & 0xF) << 4) ^ 0xF0);
  for (int axis = 0; axis < 2; ++axis) {
    if (state_.dosCountdown[axis] != 0) {
      v |= static_cast<std::uint8_t>(1u << axis);
      --state_.dosCountdown[axis];
    }
  }
  return v;
}
