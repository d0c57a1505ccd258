// Whether the keys the driver host forces can reach the program in front. The system refuses
// injected input into a window whose process runs at a higher integrity level than the sender,
// and says so in no return value; the agent warns instead. Levels are the mandatory label's
// relative identifiers, compared as numbers, as the system compares them.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kIntegrityUntrusted = 0x0000;
inline constexpr std::uint32_t kIntegrityLow = 0x1000;
inline constexpr std::uint32_t kIntegrityMedium = 0x2000;
inline constexpr std::uint32_t kIntegrityMediumPlus = 0x2100;
inline constexpr std::uint32_t kIntegrityHigh = 0x3000;
inline constexpr std::uint32_t kIntegritySystem = 0x4000;

struct IntegrityRead {
  bool known = false;  // the process could be opened and its token's level read
  std::uint32_t level = 0;
};

struct IntegrityView {
  IntegrityRead foreground;  // the process of the window in front
  IntegrityRead host;        // the driver host's process, found by its window
  IntegrityRead own;         // the agent's own process
};

// True when the host's keys are refused in the window in front:
// - The host's level is the host's own where it can be read, else the agent's: the two are
//   started alike (at sign-in, or by the installer through the shell) and so run alike. With
//   neither known nothing can be told: false.
// - A process in front whose level cannot be read counts as high. On the user's desktop, a
//   process of the same account opens to a query whatever its level; one that does not belongs
//   to another account, which is how a standard user's "run as administrator" runs, at high.
bool KeysRefusedInFront(const IntegrityView& view);
