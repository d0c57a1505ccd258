#include "common/macro_side_data.h"

#include <cstring>

#include "common/byte_check.h"

namespace {

constexpr char kMagic[4] = {'B', 'M', 'A', 'C'};

}  // namespace

std::size_t BuildSideData(const TimedMacroSet& set, const void* base, std::size_t baseSize,
                          std::uint8_t* out) {
  std::size_t at = sizeof(SideDataHeader);
  for (int b = 0; b < kTimedButtons; ++b) {
    if ((set.present & (1u << b)) == 0 || !TimedMacroValid(set.macro[b])) {
      continue;
    }
    SideSectionHeader section{};
    std::memcpy(section.tag, kMacroSectionTag, sizeof section.tag);
    PutWord32(sizeof(TimedMacroEntry), section.length);
    std::memcpy(out + at, &section, sizeof section);
    at += sizeof section;
    TimedMacroEntry entry{};
    entry.set = 0;
    entry.button = static_cast<std::uint8_t>(b);
    entry.macro = set.macro[b];
    std::memcpy(out + at, &entry, sizeof entry);
    at += sizeof entry;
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
  set = TimedMacroSet{};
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
  TimedMacroSet read{};
  std::size_t at = sizeof header;
  while (at < size) {
    if (size - at < sizeof(SideSectionHeader)) {
      return false;
    }
    SideSectionHeader section;
    std::memcpy(&section, bytes + at, sizeof section);
    at += sizeof section;
    const std::uint32_t length = GetWord32(section.length);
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
      if (entry.set == 0) {
        if (entry.button >= kTimedButtons || (read.present & (1u << entry.button)) != 0) {
          return false;
        }
        read.present = static_cast<std::uint8_t>(read.present | (1u << entry.button));
        read.macro[entry.button] = entry.macro;
      }
    }
    at += length;
  }
  set = read;
  return true;
}
