// Calibration centres of axes 2 and 3 from the joystick settings of this device node.
#include "driver/driver.h"

namespace {

constexpr const char* kJoystickKey =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\";
// The name our device's calibration is kept under, below a joystick's "JoystickSettings".
constexpr const char* kDeviceSettingsName = "Zolvan Pelkorn Programmable T63";
constexpr std::uint32_t kSubkeyNameBytes = 40;
constexpr std::uint32_t kXMinOffset = 12;
constexpr std::uint32_t kXMaxOffset = 36;

std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

void JoystickDriver::ReadCalibration() {
  if (state_.devNode == 0) {
    return;
  }
  RegKey root = 0;
  if (platform_.OpenRegistryKey(kHkeyLocalMachine, kJoystickKey, &root) != kRegSuccess) {
    return;
  }
  char name[kSubkeyNameBytes] = {};
  for (std::uint32_t index = 0;; ++index) {
    const std::uint32_t listed = platform_.EnumRegistryKey(root, index, name, sizeof name);
    // A sibling whose name does not fit the buffer cannot be ours to open: skip it, and look on.
    // Any other answer (no subkey left, or a key that cannot be listed) ends the search.
    if (listed == kRegMoreData) {
      continue;
    }
    if (listed != kRegSuccess) {
      break;
    }
    name[sizeof name - 1] = '\0';
    RegKey sub = 0;
    if (platform_.OpenRegistryKey(root, name, &sub) != kRegSuccess) {
      continue;
    }
    std::uint8_t value[4] = {};
    std::uint32_t size = sizeof value;
    const bool match = platform_.QueryRegistryValue(sub, "DevNode", value, &size) == kRegSuccess &&
                       size == sizeof value && LittleEndian32(value) == state_.devNode;
    if (match) {
      ReadJoystickSettings(sub);
    }
    platform_.CloseRegistryKey(sub);
    if (match) {
      break;
    }
  }
  platform_.CloseRegistryKey(root);
}

void JoystickDriver::ReadJoystickSettings(RegKey key) {
  // The current settings key only has to exist.
  RegKey current = 0;
  if (platform_.OpenRegistryKey(key, "CurrentJoystickSettings", &current) != kRegSuccess) {
    return;
  }
  RegKey settings = 0;
  if (platform_.OpenRegistryKey(key, "JoystickSettings", &settings) != kRegSuccess) {
    platform_.CloseRegistryKey(current);
    return;
  }
  RegKey device = 0;
  if (platform_.OpenRegistryKey(settings, kDeviceSettingsName, &device) != kRegSuccess) {
    platform_.CloseRegistryKey(settings);
    platform_.CloseRegistryKey(current);
    return;
  }
  std::uint8_t config[kCalibrationBytes] = {};
  std::uint32_t size = sizeof config;
  const std::uint32_t result =
      platform_.QueryRegistryValue(device, "Joystick1Configuration", config, &size);
  platform_.CloseRegistryKey(device);
  // A value too short to hold both fields is not a calibration.
  if (result == kRegSuccess && size >= kXMaxOffset + 4 && size <= sizeof config) {
    const std::uint32_t centre =
        (LittleEndian32(config + kXMinOffset) + LittleEndian32(config + kXMaxOffset)) >> 1;
    state_.centreAxis2 = centre;
    state_.centreAxis3 = centre;
    state_.captureCentre2 = 0;
    state_.captureCentre3 = 0;
  }
  platform_.CloseRegistryKey(settings);
  platform_.CloseRegistryKey(current);
}
