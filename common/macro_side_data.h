// What a profile's buttons do beyond the ten-step records, kept beside the bytes earlier versions
// read so those keep their formats byte for byte: a player's in "<player>.macros" next to
// "<player>.vpr", the published map's in the binary value "ButtonMacros" beside "ButtonMap".
//
// Layout: a SideDataHeader, then sections, each a SideSectionHeader and `length` bytes. The header
// carries a check of the bytes it was written beside (the 4888-byte ".vpr" image, or the
// "ButtonMap" value as written) and one of everything after it. Sections a reader does not know are
// skipped, so later versions add sections (another set of buttons, button modes) without a new
// version number; the version changes only when a reader of this one would misread the file.
//
// Sections of version 1:
//   "MACR": a TimedMacroEntry, the timed macro of one button of one set (set 0: the buttons as
//           pressed; set 1: with the shift input held; later sets are skipped).
//   "MODS": ButtonModes, the mode of every button of both sets (common/button_modes.h); written
//           only when some button does more than tap or hold, so that side data without it reads
//           as the earlier versions' hold choices. Readers before it skip it.
//
// Anything missing, damaged (a bad check, a section running past the end, a known section of the
// wrong length or with a field out of range, a button given twice) or written beside other bytes
// reads as no side data at all: the ten-step records play as they always did.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/button_modes.h"
#include "common/timed_macro.h"

inline constexpr std::uint8_t kSideDataVersion = 1;
// What a reader takes at most; a longer file or value is damage.
inline constexpr std::size_t kSideDataMaxBytes = std::size_t{64} * 1024;

struct SideDataHeader {
  char magic[4];              // "BMAC"
  std::uint8_t version;       // kSideDataVersion
  std::uint8_t reserved[3];   // 0
  std::uint8_t baseCheck[4];  // ByteCheck of the bytes written beside it, little-endian
  std::uint8_t bodyCheck[4];  // ByteCheck of the bytes after this header
};
static_assert(sizeof(SideDataHeader) == 16);

struct SideSectionHeader {
  char tag[4];
  std::uint8_t length[4];  // little-endian: bytes of the section after this header
};
static_assert(sizeof(SideSectionHeader) == 8);

inline constexpr char kMacroSectionTag[4] = {'M', 'A', 'C', 'R'};
inline constexpr char kModeSectionTag[4] = {'M', 'O', 'D', 'S'};

struct TimedMacroEntry {
  std::uint8_t set;     // 0: the buttons as pressed; 1: with the shift input held
  std::uint8_t button;  // 0 to 5: button 1 to 6, record 4 + button
  std::uint8_t reserved[2];
  TimedMacro macro;
};
static_assert(sizeof(TimedMacroEntry) == 1608);

// The timed macros of the six buttons: bit b of `present` says button b + 1 has one.
struct TimedMacroSet {
  std::uint8_t present;
  std::uint8_t reserved[3];
  TimedMacro macro[kTimedButtons];
};
static_assert(sizeof(TimedMacroSet) == 4 + 6 * 1604);

// What side data says beyond the first set's macros: the shift set's macros and the modes.
struct ShiftSideData {
  TimedMacroSet shifted;  // set 1
  ButtonModes modes;      // all kTap when `hasModes` is false
  bool hasModes;          // a "MODS" section was there
};

// The largest side data this version writes: a header, one section per button of each set and
// the modes.
inline constexpr std::size_t kSideDataWrittenMax =
    sizeof(SideDataHeader) +
    std::size_t{kButtonSets} * kTimedButtons *
        (sizeof(SideSectionHeader) + sizeof(TimedMacroEntry)) +
    sizeof(SideSectionHeader) + sizeof(ButtonModes);
static_assert(kSideDataWrittenMax <= kSideDataMaxBytes);

// Writes the side data of `set` beside `base` into `out` (room for kSideDataWrittenMax) and
// returns its length. Only valid macros of present buttons are written.
std::size_t BuildSideData(const TimedMacroSet& set, const void* base, std::size_t baseSize,
                          std::uint8_t* out);
// The same with the shift set's macros and, when `shift.hasModes` and they are valid, the modes.
// With no shift set and no modes it writes the very bytes BuildSideData writes.
std::size_t BuildSideData(const TimedMacroSet& set, const ShiftSideData& shift, const void* base,
                          std::size_t baseSize, std::uint8_t* out);
// Reads side data written beside `base`. True with `set` filled when it is whole, undamaged and
// written beside these very bytes; false with `set` empty otherwise.
bool ParseSideData(const std::uint8_t* bytes, std::size_t size, const void* base,
                   std::size_t baseSize, TimedMacroSet& set);
// The same with the shift set and the modes (`shift` empty, no modes, when false).
bool ParseSideData(const std::uint8_t* bytes, std::size_t size, const void* base,
                   std::size_t baseSize, TimedMacroSet& set, ShiftSideData& shift);
