#include "common/held_input.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'H', 'E', 'L', 'D'};

std::uint32_t Fnv1a(const std::uint8_t* bytes, std::uint32_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::uint32_t i = 0; i < size; ++i) {
    hash = (hash ^ bytes[i]) * 16777619u;
  }
  return hash;
}

void Put(std::uint8_t* out, std::uint64_t value, std::uint32_t bytes) {
  for (std::uint32_t i = 0; i < bytes; ++i) {
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t Get(const std::uint8_t* in, std::uint32_t bytes) {
  std::uint64_t value = 0;
  for (std::uint32_t i = 0; i < bytes; ++i) {
    value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  }
  return value;
}

}  // namespace

void HeldInput::SetKey(std::uint32_t index, bool down) {
  const auto bit = static_cast<std::uint8_t>(1u << (index & 7));
  std::uint8_t& byte = keys[(index >> 3) & 31];
  byte = down ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

bool HeldInput::empty() const {
  for (const std::uint8_t byte : keys) {
    if (byte != 0) {
      return false;
    }
  }
  return mouseButtons == 0;
}

void HeldInput::Add(const HeldInput& other) {
  for (std::uint32_t i = 0; i < kHeldKeyBytes; ++i) {
    keys[i] = static_cast<std::uint8_t>(keys[i] | other.keys[i]);
  }
  mouseButtons |= other.mouseButtons;
}

bool HeldInput::Covers(const HeldInput& other) const {
  HeldInput both = *this;
  both.Add(other);
  return both == *this;
}

HeldInputRecord MakeHeldInputRecord(const HeldInputWriter& writer, const HeldInput& held) {
  HeldInputRecord record{};
  std::memcpy(record.magic, kMagic, sizeof kMagic);
  record.version = kHeldInputVersion;
  Put(record.processId, writer.processId, 4);
  Put(record.started, writer.started, 8);
  std::memcpy(record.keys, held.keys, sizeof record.keys);
  Put(record.mouseButtons, held.mouseButtons & kHeldMouseMask, 4);
  Put(record.check,
      Fnv1a(reinterpret_cast<const std::uint8_t*>(&record), offsetof(HeldInputRecord, check)), 4);
  return record;
}

bool ParseHeldInputRecord(const std::uint8_t* bytes, std::uint32_t size, HeldInputWriter* writer,
                          HeldInput* held) {
  *writer = {};
  *held = {};
  if (bytes == nullptr || size != sizeof(HeldInputRecord)) {
    return false;
  }
  HeldInputRecord record;
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kMagic, sizeof kMagic) != 0 ||
      record.version != kHeldInputVersion || record.reserved[0] != 0 || record.reserved[1] != 0 ||
      record.reserved[2] != 0 ||
      Get(record.check, 4) != Fnv1a(bytes, offsetof(HeldInputRecord, check))) {
    return false;
  }
  const auto mouse = static_cast<std::uint32_t>(Get(record.mouseButtons, 4));
  HeldInput read;
  std::memcpy(read.keys, record.keys, sizeof read.keys);
  read.mouseButtons = mouse;
  // Make code 0 is no key, in either form: a writer of this format never sets those bits.
  if ((mouse & ~kHeldMouseMask) != 0 || read.key(HeldInput::KeyIndex(0, false)) ||
      read.key(HeldInput::KeyIndex(0, true))) {
    return false;
  }
  writer->processId = static_cast<std::uint32_t>(Get(record.processId, 4));
  writer->started = Get(record.started, 8);
  *held = read;
  return true;
}

HeldReplay DecideHeldReplay(const std::uint8_t* bytes, std::uint32_t size,
                            const HeldInputWriter& self,
                            bool (*writerRuns)(const HeldInputWriter&, void*), void* context,
                            HeldInput* release) {
  *release = {};
  HeldInputWriter writer;
  HeldInput held;
  if (!ParseHeldInputRecord(bytes, size, &writer, &held)) {
    return HeldReplay::kNone;
  }
  if (writer == self || writerRuns(writer, context)) {
    return HeldReplay::kLeave;
  }
  if (held.empty()) {
    return HeldReplay::kClear;
  }
  *release = held;
  return HeldReplay::kRelease;
}

std::uint32_t HeldReleases(const HeldInput& held, HeldRelease* out) {
  std::uint32_t count = 0;
  for (std::uint32_t bit = 1; bit <= kHeldMouseX2; bit <<= 1) {
    if ((held.mouseButtons & bit) != 0) {
      out[count++] = {0, false, static_cast<std::uint8_t>(bit)};
    }
  }
  // Make code 0 is no key, in either form.
  for (std::uint32_t index = 1; index < 256; ++index) {
    if (index != 0x80 && held.key(index)) {
      out[count++] = {static_cast<std::uint8_t>(index & 0x7F), (index & 0x80) != 0, 0};
    }
  }
  return count;
}
