// The pipe protocol by which programs reach the driver host where no device "\\.\T63JOY" exists.
// All words are little-endian 32-bit. A request is a RequestHeader followed by inSize bytes;
// a response is a ResponseHeader followed by `returned` bytes (never more than outSize).
#pragma once

#include <cstdint>

enum class LinkKind : std::uint32_t {
  kDeviceIoControl = 1,     // code: control code; in/out: the driver's buffers
  kJoystickPoll = 2,        // code: joystick id; in/out: JOYINFOEX (52 bytes)
  kDosPortAccess = 3,       // code: access kind (4 = byte output); in: 1 byte for an output
  kOpenPollChannel = 4,     // out: PollChannelHandles (12 bytes); served by the pipe server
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

// A poll channel (kOpenPollChannel): memory shared with the host and two events, made by the host
// for one connection and copied into the client's process, so that a joystick poll costs a signal
// and a wait instead of a pipe exchange. The handles are the client's own; they stop being served
// when the connection ends. The words are little-endian, as every word of the protocol.
struct PollChannelHandles {
  std::uint32_t block;   // a section holding a PollChannelBlock, read and write
  std::uint32_t ask;     // an event: the client sets it once it wrote a poll into the block
  std::uint32_t answer;  // an event: the host sets it once it wrote that poll's answer
};
static_assert(sizeof(PollChannelHandles) == 12);

struct PollChannelBlock {
  std::uint32_t asked;                 // client: a number of its own for each poll
  std::uint32_t id;                    // client: the joystick id
  std::uint32_t answered;              // host: `asked` of the poll it answered
  std::uint32_t result;                // host: the poll's result code
  std::uint32_t returned;              // host: bytes of `info` written back, at most 52
  std::uint8_t info[kJoyInfoExBytes];  // client: its JOYINFOEX; host: the answer
};
static_assert(sizeof(PollChannelBlock) == 72);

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
