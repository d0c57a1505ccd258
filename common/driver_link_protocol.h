// The pipe protocol by which programs reach the driver host where no device "\\.\T63JOY" exists.
// All words are little-endian 32-bit. A request is a RequestHeader followed by inSize bytes;
// a response is a ResponseHeader followed by `returned` bytes (never more than outSize).
#pragma once

#include <cstdint>

enum class LinkKind : std::uint32_t {
  kDeviceIoControl = 1,     // code: control code; in/out: the driver's buffers
  kJoystickPoll = 2,        // code: joystick id; in/out: JOYINFOEX (52 bytes)
  kDosPortAccess = 3,       // code: access kind (4 = byte output); in: 1 byte for an output
  kSetController = 0x100,   // in: ControllerState; host started with --control only
  kTakeForcedKeys = 0x101,  // out: whole ForcedKeyEntry records; host started with --control only
};

inline constexpr std::uint32_t kDosAccessByteOutput = 4;
inline constexpr std::uint32_t kLinkMaxBuffer = 64 * 1024;
inline constexpr std::uint32_t kJoyInfoExBytes = 52;

// Joystick poll results (the multimedia joystick function's codes).
inline constexpr std::uint32_t kJoyNoError = 0;
inline constexpr std::uint32_t kJoyErrParms = 165;
inline constexpr std::uint32_t kJoyErrUnplugged = 167;

struct RequestHeader {
  std::uint32_t kind;
  std::uint32_t code;
  std::uint32_t inSize;
  std::uint32_t outSize;
};
static_assert(sizeof(RequestHeader) == 16);

struct ResponseHeader {
  std::uint32_t result;
  std::uint32_t returned;
};
static_assert(sizeof(ResponseHeader) == 8);

struct ControllerState {
  std::uint32_t buttons;       // bit i = button i+1 down
  std::uint32_t axisReads[4];  // one-shot length of axes 0-3, in port reads
};
static_assert(sizeof(ControllerState) == 20);

struct ForcedKeyEntry {
  std::uint32_t tick;
  std::uint32_t count;  // 1 to 8
  std::uint8_t keys[8];
};
static_assert(sizeof(ForcedKeyEntry) == 16);
