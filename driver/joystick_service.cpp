// The four routines the joystick service calls: poll, configuration, capabilities, identifiers.
#include "driver/derive_buttons.h"
#include "driver/driver.h"

namespace {

// Clears the two low bits, so delivered counts move in steps of 4: 1003 becomes 1000.
constexpr std::uint32_t Masked(std::uint32_t value) {
  return value & ~3u;
}

// Poll type 0's one axis. A selector above 5 names no axis and delivers 0.
std::uint32_t SelectedAxis(const std::uint32_t (&c)[4], std::uint32_t selector) {
  switch (selector) {
    case 0:
    case 1:
    case 2:
    case 3:
      return c[selector];
    case 4:
      return (c[0] + c[1]) >> 1;
    case 5:
      return (c[3] + c[2]) >> 1;
    default:
      return 0;
  }
}

}  // namespace

// A null record or an identifier out of range leaves everything untouched. An unknown type or a
// failed sample returns 0 with only pointOfView written. Each successful poll, buttons-only
// included, also feeds the triggers, so polling is what starts macros and lets held chords go.
std::uint32_t JoystickDriver::PollRoutine(std::uint32_t type, PollRecord* record) {
  if (record == nullptr || record->identifier >= kMaxJoystickId) {
    return 0;
  }
  record->pointOfView = 0xFFFFFFFFu;
  if (type > kPollButtons) {
    return 0;
  }
  if (SampleGamePort() == 0) {
    LoseController();  // unplugged: no release will ever be seen
    return 0;
  }
  const std::uint32_t(&c)[4] = state_.axisCount;
  switch (type) {
    case kPollOneAxis:
      record->x = Masked(SelectedAxis(c, record->selector));
      break;
    case kPollTwoAxes:
      record->x = Masked(c[0]);
      record->y = Masked(c[1]);
      break;
    case kPollThreeAxes:
      record->x = Masked(c[0]);
      record->y = Masked(c[1]);
      if (record->selector != 0) {
        record->r = Masked(c[3]);
      } else {
        record->z = Masked(c[2]);
      }
      break;
    case kPollFourAxes:
    case kPollFiveAxes:
    case kPollSixAxes:
      record->x = Masked(c[0]);
      record->y = Masked(c[1]);
      record->r = Masked(c[3]);
      record->z = Masked(c[2]);
      // Type five delivers one of the two averages, chosen by the selector; type six delivers
      // both.
      if (type == kPollSixAxes || (type == kPollFiveAxes && record->selector == 0)) {
        // Averages the values already masked in x and y, while selector 4 averages raw counts:
        // 1003 and 1006 give 1000 here but 1004 there.
        record->u = Masked((record->x + record->y) >> 1);
      }
      if (type == kPollSixAxes || (type == kPollFiveAxes && record->selector != 0)) {
        record->v = Masked((record->z + record->r) >> 1);
      }
      break;
    default:  // buttons only
      break;
  }
  record->buttons = state_.buttons;
  // The centres are taken before the buttons are derived, so the first such poll already compares
  // axis 3 with its own rest count. Clearing the flag keeps later polls from moving the centre.
  // Axis 2's centre is used by the port trap, not here.
  if (type == kPollTwoAxes) {
    if (state_.captureCentre2 != 0) {
      state_.captureCentre2 = 0;
      state_.centreAxis2 = c[2];
    }
    if (state_.captureCentre3 != 0) {
      state_.captureCentre3 = 0;
      state_.centreAxis3 = c[3];
    }
    record->buttons |= DeriveButtonsHalf(c[3], state_.centreAxis3);
  }
  // Only the two-axis poll computes the buttons derived from axis 3.
  RaiseTriggers(record->buttons, type == kPollTwoAxes ? kHoldMask : 0xFu);
  return 1;
}

// Only the start message changes driver state; the others just answer.
std::uint32_t JoystickDriver::ConfigRoutine(std::uint32_t message, std::uint32_t subFunction,
                                            std::uint32_t devNode) {
  switch (message) {
    case kConfigFilter:
    case kConfigRemove:
      return kConfigSuccess;
    case kConfigStart:
      return subFunction <= 1 ? StartDevice(devNode) : kConfigDefault;
    case kConfigStop:
      return subFunction == 0 ? kConfigSuccess : kConfigDefault;
    case kConfigTest:
      return subFunction <= 1 ? kConfigSuccess : kConfigDefault;
    default:
      return kConfigDefault;
  }
}

// The node is stored and playback reset before the configuration is read, so both stay in effect
// even when the start is then refused. The reset also brings up keys that are still down.
std::uint32_t JoystickDriver::StartDevice(std::uint32_t devNode) {
  state_.devNode = devNode;
  ResetPlayback();
  ReadCalibration();
  ConfigRecord config = {};
  const std::uint32_t result = platform_.ReadAllocatedConfig(&config, devNode, 0);
  if (result != 0) {
    return result;
  }
  // Only the first I/O range counts, and it must begin exactly at 0x201.
  if (config.ioRangeCount == 0 || config.ioLength[0] == 0 || config.ioBase[0] != kGamePort) {
    return kConfigFailure;
  }
  return kConfigSuccess;
}

std::uint32_t JoystickDriver::CapsRoutine(std::uint32_t /*id*/, CapsRecord* caps) {
  if (caps != nullptr) {
    caps->buttonCount = 8;
    caps->maxAxes = 2;
    caps->axisCount = 2;
  }
  return 1;
}

// Accepts the ids from 0 up to the limit that the poll routine also applies.
std::uint32_t JoystickDriver::JoyIdRoutine(std::int32_t id, std::uint32_t /*value*/) {
  return id >= 0 && id < static_cast<std::int32_t>(kMaxJoystickId) ? 1 : 0;
}
