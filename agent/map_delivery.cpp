#include "agent/map_delivery.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "agent/editor_launch.h"
#include "common/control_codes.h"
#include "common/names.h"
#include "common/profiles/game_index_reader.h"
#include "common/profiles/hold_file.h"
#include "common/shift_set_control.h"
#include "common/timed_macro_control.h"

namespace {

// The key timing of the game named by `CurrentGame`, as the user's own index gives it.
std::uint32_t PublishedGamePeriod(AgentPlatform& platform) {
  char game[kGameSettingBytes] = {};
  const SettingsRead read = platform.ReadSetting(kValueCurrentGame, game, sizeof game - 1);
  if (!read.found || read.type != kRegString || game[0] == '\0') {
    return kStandardTickMs;
  }
  const std::string user = platform.UserFolder();
  GameTable index{};
  if (user.empty() || !ReadGameIndex(platform.Profiles(), user, index)) {
    return kStandardTickMs;
  }
  return KeyTimingPeriodMs(GameKeyTiming(index, game));
}

}  // namespace

void MapDelivery::ReadButtonMap() {
  std::uint8_t value[kButtonMapMaxBytes];
  const SettingsRead read = platform_.ReadSetting(kValueButtonMap, value, sizeof value);
  // Anything but a binary value is not a map: keep the table that was last read.
  if (!read.found || read.type != kRegBinary) {
    return;
  }
  const std::size_t length = std::min<std::size_t>(read.size, sizeof value);
  std::memcpy(packedMap_, value, length);
  publishedPeriodMs_ = PublishedGamePeriod(platform_);
  std::uint8_t hold[4] = {};
  const SettingsRead holds = platform_.ReadSetting(kValueHoldButtons, hold, sizeof hold);
  publishedHolds_ = HoldButtonsFromValue(holds.found, holds.type, holds.size, hold);
  // Tied to the map's bytes as read: a map published since by an earlier version plays its
  // ten-step records.
  std::vector<std::uint8_t> side(kSideDataMaxBytes + 1);
  const SettingsRead macros = platform_.ReadSetting(kValueButtonMacros, side.data(),
                                                    static_cast<std::uint32_t>(side.size()));
  const std::size_t mapBytes = std::min<std::size_t>(read.size, sizeof value);
  if (!macros.found || macros.type != kRegBinary || macros.size > side.size() ||
      !ParseSideData(side.data(), macros.size, value, mapBytes, publishedTimed_, publishedShift_)) {
    publishedTimed_ = TimedMacroSet{};
    publishedShift_ = ShiftSideData{};
  }
}

void MapDelivery::UseTable(const MacroTable& table, std::uint32_t periodMs,
                           std::uint32_t holdButtons, const TimedMacroSet* timed,
                           const ShiftSideData* shift) {
  deviceTable_ = table;
  tickPeriodMs_ = periodMs;
  holdButtons_ = holdButtons;
  if (timed != nullptr) {
    timed_ = *timed;
  } else {
    timed_ = TimedMacroSet{};
  }
  if (shift != nullptr) {
    shift_ = *shift;
  } else {
    shift_ = ShiftSideData{};
  }
}

void MapDelivery::ConvertButtonMap() {
  ConvertPackedMap(packedMap_, deviceTable_);
  tickPeriodMs_ = publishedPeriodMs_;
  holdButtons_ = publishedHolds_;
  timed_ = publishedTimed_;
  shift_ = publishedShift_;
}

ButtonModes MapDelivery::ModesToSend() const {
  // Modes written beside the table win; where none were, the hold choices of earlier versions
  // (the ".hold" file, "HoldButtons") are the first set's.
  return shift_.hasModes ? shift_.modes : ModesFromHoldButtons(holdButtons_);
}

int MapDelivery::SendMacroTable() {
  platform_.DriverControl(IOCTL_SET_TICK_PERIOD, &tickPeriodMs_, sizeof tickPeriodMs_);
  platform_.DriverControl(IOCTL_SET_HOLD_BUTTONS, &holdButtons_, sizeof holdButtons_);
  // With every table, an empty set for none: a set is for the table it names only.
  auto control = std::make_unique<TimedMacroControl>();
  BuildTimedControl(timed_, deviceTable_, *control);
  platform_.DriverControl(IOCTL_SET_TIMED_MACROS, control.get(), sizeof *control);
  auto shift = std::make_unique<ShiftSetControl>();
  BuildShiftSetControl(ModesToSend(), shift_.shifted, deviceTable_, *shift);
  platform_.DriverControl(IOCTL_SET_SHIFT_SET, shift.get(), sizeof *shift);
  return platform_.DriverControl(IOCTL_SET_MACRO_TABLE, &deviceTable_, sizeof deviceTable_) ? 1 : 0;
}

int MapDelivery::SetMacroEnable(std::uint32_t value) {
  return platform_.DriverControl(IOCTL_SET_MACRO_ENABLE, &value, sizeof value) ? 1 : 0;
}

void MapDelivery::AgentTimer() {
  if (!platform_.ProbeDriver()) {
    rearmPending_ = true;
  } else if (rearmPending_) {
    // A driver that is there but did not take both is supplied again at the next tick.
    const int enabled = SetMacroEnable(1);
    const int sent = SendMacroTable();
    rearmPending_ = enabled == 0 || sent == 0;
  }
  if (!platform_.PollJoystick(0)) {
    platform_.PollJoystick(1);
  }
  // The probe asks nothing of a kept connection: a break that the polls found is a driver that
  // was gone at this tick, supplied again at the next tick that finds it.
  if (platform_.DriverLostSinceProbe()) {
    rearmPending_ = true;
  }
}
