/*
 * Packs timed macros and button modes into one checked run of bytes and unpacks it again. Building
 * writes the sections first and the header last, because one of the header's checks covers the
 * finished sections. Parsing goes the other way: it settles the header and both checks, then walks
 * the sections into local copies that reach the caller only once the whole walk has succeeded. The
 * shorter overloads forward to the full ones with an empty or discarded shift set.
 */
#include "common/macro_side_data.h"

#include <cstring>

#include "common/byte_check.h"

namespace {

constexpr char kMagic[4] = {'B', 'M', 'A', 'C'};

// Returns the bytes written, header included, so that callers can advance by it: a macro section
// takes 8 + 1608 = 1616. `out` must have room for them.
std::size_t PutSection(const char (&tag)[4], const void* body, std::uint32_t length,
                       std::uint8_t* out) {
  SideSectionHeader section{};
  std::memcpy(section.tag, tag, sizeof section.tag);
  PutWord32(length, section.length);
  std::memcpy(out, &section, sizeof section);
  std::memcpy(out + sizeof section, body, length);
  return sizeof section + length;
}

std::size_t PutMacros(const TimedMacroSet& set, std::uint8_t setIndex, std::uint8_t* out) {
  std::size_t at = 0;
  for (int b = 0; b < kTimedButtons; ++b) {
    // One invalid macro makes ParseSideData reject everything, so it is left out here rather than
    // costing the others.
    if ((set.present & (1u << b)) == 0 || !TimedMacroValid(set.macro[b])) {
      continue;
    }
    TimedMacroEntry entry{};
    entry.set = setIndex;
    entry.button = static_cast<std::uint8_t>(b);
    entry.macro = set.macro[b];
    at += PutSection(kMacroSectionTag, &entry, sizeof entry, out + at);
  }
  return at;
}

}  // namespace

std::size_t BuildSideData(const TimedMacroSet& set, const void* base, std::size_t baseSize,
                          std::uint8_t* out) {
  return BuildSideData(set, ShiftSideData{}, base, baseSize, out);
}

std::size_t BuildSideData(const TimedMacroSet& set, const ShiftSideData& shift, const void* base,
                          std::size_t baseSize, std::uint8_t* out) {
  // Leaves the first 16 bytes free for the header.
  std::size_t at = sizeof(SideDataHeader);
  at += PutMacros(set, 0, out + at);
  at += PutMacros(shift.shifted, 1, out + at);
  if (shift.hasModes && ButtonModesValid(shift.modes)) {
    at += PutSection(kModeSectionTag, &shift.modes, sizeof shift.modes, out + at);
  }
  SideDataHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kSideDataVersion;
  PutWord32(ByteCheck(base, baseSize), header.baseCheck);
  PutWord32(ByteCheck(out + sizeof header, at - sizeof header), header.bodyCheck);
  std::memcpy(out, &header, sizeof header);
  return at;
}

bool ParseSideData(const std::uint8_t* bytes, std::size_t size, const void* base,
                   std::size_t baseSize, TimedMacroSet& set) {
  // The shift set and modes are read and dropped, but damage in them still fails this call.
  ShiftSideData shift;
  return ParseSideData(bytes, size, base, baseSize, set, shift);
}

bool ParseSideData(const std::uint8_t* bytes, std::size_t size, const void* base,
                   std::size_t baseSize, TimedMacroSet& set, ShiftSideData& shift) {
  // Cleared before any test, so that every false return leaves both outputs empty.
  set = TimedMacroSet{};
  shift = ShiftSideData{};
  if (bytes == nullptr || size < sizeof(SideDataHeader) || size > kSideDataMaxBytes) {
    return false;
  }
  SideDataHeader header;
  std::memcpy(&header, bytes, sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kSideDataVersion ||
      header.reserved[0] != 0 || header.reserved[1] != 0 || header.reserved[2] != 0 ||
      GetWord32(header.baseCheck) != ByteCheck(base, baseSize) ||
      GetWord32(header.bodyCheck) != ByteCheck(bytes + sizeof header, size - sizeof header)) {
    return false;
  }
  TimedMacroSet read[kButtonSets] = {};
  ShiftSideData more{};
  std::size_t at = sizeof header;
  while (at < size) {
    // `at` never passes `size`, so this subtraction cannot wrap.
    if (size - at < sizeof(SideSectionHeader)) {
      return false;
    }
    SideSectionHeader section;
    std::memcpy(&section, bytes + at, sizeof section);
    at += sizeof section;
    const std::uint32_t length = GetWord32(section.length);
    // Compared with what is left instead of adding `length` to `at`, a sum that could wrap where
    // size_t has 32 bits.
    if (length > size - at) {
      return false;
    }
    if (std::memcmp(section.tag, kMacroSectionTag, sizeof section.tag) == 0) {
      if (length != sizeof(TimedMacroEntry)) {
        return false;
      }
      TimedMacroEntry entry;
      std::memcpy(&entry, bytes + at, sizeof entry);
      if (entry.reserved[0] != 0 || entry.reserved[1] != 0 || !TimedMacroValid(entry.macro)) {
        return false;
      }
      // An entry of a later set is ignored, though its macro has already had to pass the checks
      // above.
      if (entry.set < kButtonSets) {
        TimedMacroSet& into = read[entry.set];
        // The range test comes first because the button is used as a shift count and an index. For
        // button 2 the bit is 4; a second entry finds it set and fails.
        if (entry.button >= kTimedButtons || (into.present & (1u << entry.button)) != 0) {
          return false;
        }
        into.present = static_cast<std::uint8_t>(into.present | (1u << entry.button));
        into.macro[entry.button] = entry.macro;
      }
    } else if (std::memcmp(section.tag, kModeSectionTag, sizeof section.tag) == 0) {
      if (length != sizeof(ButtonModes) || more.hasModes) {
        return false;
      }
      std::memcpy(&more.modes, bytes + at, sizeof more.modes);
      if (!ButtonModesValid(more.modes)) {
        return false;
      }
      more.hasModes = true;
    }
    // Also steps over a section whose tag matched neither branch.
    at += length;
  }
  set = read[0];
  more.shifted = read[1];
  shift = more;
  return true;
}
