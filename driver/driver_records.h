// Records the driver exchanges with its callers: the joystick service's poll and capabilities
// records, the configuration manager's record, and a device I/O control request.
#pragma once

#include <cstdint>

// The joystick service's poll record; the driver fills the axis, point-of-view and button fields.
struct PollRecord {
  std::uint32_t identifier;  // joystick identifier; the driver serves 0 to 15
  std::uint32_t selector;    // which axis (type 0) or which of two axes (types 2 and 4)
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t z;
  std::uint32_t r;
  std::uint32_t u;
  std::uint32_t v;
  std::uint32_t pointOfView;  // written as all bits set: no hat
  std::uint32_t buttons;      // button word
};
static_assert(sizeof(PollRecord) == 40);

// The head of the joystick service's capabilities record: the fields the driver writes.
struct CapsRecord {
  std::uint32_t buttonCount;
  std::uint32_t maxAxes;
  std::uint32_t axisCount;
};
static_assert(sizeof(CapsRecord) == 12);

// A device node's allocated resources, as far as the driver looks at them: its I/O port ranges.
inline constexpr std::uint32_t kMaxIoRanges = 8;
struct ConfigRecord {
  std::uint32_t ioRangeCount;
  std::uint32_t ioBase[kMaxIoRanges];
  std::uint32_t ioLength[kMaxIoRanges];
};
static_assert(sizeof(ConfigRecord) == 68);

// One device I/O control call. `result` is the driver's answer, 0 = success.
struct DeviceIoRequest {
  std::uint32_t code = 0;
  const void* input = nullptr;
  std::uint32_t inputSize = 0;
  void* output = nullptr;
  std::uint32_t outputSize = 0;
  std::uint32_t* bytesReturned = nullptr;  // may be null
  std::uint32_t result = 0;
};

// System control messages the control procedure acts on.
inline constexpr std::uint32_t kSystemExit = 0x05;
inline constexpr std::uint32_t kSysDynamicDeviceInit = 0x1B;
inline constexpr std::uint32_t kSysDynamicDeviceExit = 0x1C;
inline constexpr std::uint32_t kW32DeviceIoControl = 0x23;

// Joystick configuration messages and results.
inline constexpr std::uint32_t kConfigFilter = 0;
inline constexpr std::uint32_t kConfigStart = 1;
inline constexpr std::uint32_t kConfigStop = 2;
inline constexpr std::uint32_t kConfigTest = 3;
inline constexpr std::uint32_t kConfigRemove = 4;
inline constexpr std::uint32_t kConfigSuccess = 0;
inline constexpr std::uint32_t kConfigDefault = 1;
inline constexpr std::uint32_t kConfigFailure = 19;

// Poll types the poll routine serves (0 to 6).
inline constexpr std::uint32_t kPollOneAxis = 0;
inline constexpr std::uint32_t kPollTwoAxes = 1;
inline constexpr std::uint32_t kPollThreeAxes = 2;
inline constexpr std::uint32_t kPollFourAxes = 3;
inline constexpr std::uint32_t kPollFiveAxes = 4;
inline constexpr std::uint32_t kPollSixAxes = 5;
inline constexpr std::uint32_t kPollButtons = 6;

inline constexpr std::uint32_t kMaxJoystickId = 16;  // identifiers 0 to 15 are served
