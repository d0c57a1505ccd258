// Device I/O control codes of the driver and the result codes it answers with.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t IOCTL_QUERY_STATE = 0x8001;       // out: 2 bytes, deviceActive
inline constexpr std::uint32_t IOCTL_SET_MACRO_TABLE = 0x8002;   // in: a MacroTable, 2912 bytes
inline constexpr std::uint32_t IOCTL_SET_MACRO_ENABLE = 0x8003;  // in: a 32-bit value
// Ours, served by the driver host (a driver or host without it answers 50 and ticks at 1 ms): the
// tick period in milliseconds, 1 to 50, for the table that follows it.
inline constexpr std::uint32_t IOCTL_SET_TICK_PERIOD = 0x8010;  // in: a 32-bit value
// Ours: which buttons keep their last chord down while they are held, for the table that follows
// it; bit i = button i+1 (a driver or host without it answers 50 and every button taps).
inline constexpr std::uint32_t IOCTL_SET_HOLD_BUTTONS = 0x8011;  // in: a 32-bit value
// Ours: the six buttons' timed macros for the table that follows it, which plays them in place of
// their ten-step records if its bytes are the ones the set names (driver/timed_playback.h, 9636
// bytes). A driver or host without it answers 50 and plays the ten-step records.
inline constexpr std::uint32_t IOCTL_SET_TIMED_MACROS = 0x8013;  // in: a TimedMacroControl
// Ours: the modes of both sets' buttons and the shift set's timed macros for the table that
// follows it, taken if its bytes are the ones named (common/shift_set_control.h, 9684 bytes). A
// driver or host without it answers 50; with none taken, set 0's modes are the hold choices and
// the shift input plays nothing.
inline constexpr std::uint32_t IOCTL_SET_SHIFT_SET = 0x8014;  // in: a ShiftSetControl
inline constexpr std::uint32_t IOCTL_OPEN = 0;                // opening a handle
inline constexpr std::uint32_t IOCTL_CLOSE = 0xFFFFFFFFu;     // closing a handle (-1)

// Ours, served by the driver host (no input): the user's controller setting changed, and the host
// reads it again.
inline constexpr std::uint32_t IOCTL_CONTROLLER_CHANGED = 0x8012;

inline constexpr std::uint32_t kResultSuccess = 0;
inline constexpr std::uint32_t kResultNotSupported = 50;      // ERROR_NOT_SUPPORTED
inline constexpr std::uint32_t kResultInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t kResultBufferTooSmall = 122;   // ERROR_INSUFFICIENT_BUFFER
