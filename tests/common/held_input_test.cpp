// The held-input record: what a host writes reads back the same; anything else reads as nothing
// held; and who releases what, by whether the writer still runs.
#include "common/held_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

HeldInput Holding(std::initializer_list<std::uint32_t> keys, std::uint32_t mouse = 0) {
  HeldInput held;
  for (const std::uint32_t index : keys) {
    held.SetKey(index, true);
  }
  held.mouseButtons = mouse;
  return held;
}

const HeldInputWriter kWriter{4242, 0x01DB0123456789ABull};
const HeldInput kHolding =
    Holding({0x1E, HeldInput::KeyIndex(0x1D, true), 0xFF, 0x01}, kHeldMouseLeft | kHeldMouseX2);

Bytes RecordBytes(const HeldInputWriter& writer, const HeldInput& held) {
  const HeldInputRecord record = MakeHeldInputRecord(writer, held);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(bytes, bytes + sizeof record);
}

// The check made right again after a change, as a writer of some other format would.
void Recheck(Bytes& bytes) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < offsetof(HeldInputRecord, check); ++i) {
    hash = (hash ^ bytes[i]) * 16777619u;
  }
  for (int i = 0; i < 4; ++i) {
    bytes[offsetof(HeldInputRecord, check) + i] = static_cast<std::uint8_t>(hash >> (8 * i));
  }
}

bool Parses(const Bytes& bytes) {
  HeldInputWriter writer;
  HeldInput held;
  const bool parsed =
      ParseHeldInputRecord(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &writer, &held);
  if (!parsed) {
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(writer, HeldInputWriter{});
  }
  return parsed;
}

TEST(HeldInputRecord, WhatTheHostWritesReadsBackTheSame) {
  for (const HeldInput& held :
       {HeldInput{}, kHolding, Holding({0x7F, 0x80 | 0x7F}), Holding({}, kHeldMouseMask)}) {
    const Bytes bytes = RecordBytes(kWriter, held);
    ASSERT_EQ(bytes.size(), 60u);
    HeldInputWriter writer;
    HeldInput read;
    ASSERT_TRUE(ParseHeldInputRecord(bytes.data(), 60, &writer, &read));
    EXPECT_EQ(writer, kWriter);
    EXPECT_EQ(read, held);
  }
  // Little-endian, where the format puts them.
  const Bytes bytes = RecordBytes(kWriter, kHolding);
  EXPECT_EQ(std::memcmp(bytes.data(), "HELD\x01\0\0\0", 8), 0);
  EXPECT_EQ(bytes[offsetof(HeldInputRecord, processId)], 4242 & 0xFF);
  EXPECT_EQ(bytes[offsetof(HeldInputRecord, started) + 7], 0x01);
  EXPECT_EQ(bytes[offsetof(HeldInputRecord, keys) + 0x1E / 8], 1 << (0x1E % 8));
  EXPECT_EQ(bytes[offsetof(HeldInputRecord, mouseButtons)], kHeldMouseLeft | kHeldMouseX2);
}

TEST(HeldInputRecord, ShortLongDamagedOrForeignReadsAsNothingHeld) {
  const Bytes good = RecordBytes(kWriter, kHolding);
  ASSERT_TRUE(Parses(good));
  EXPECT_FALSE(Parses({}));
  EXPECT_FALSE(Parses(Bytes(good.begin(), good.end() - 1)));
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(Parses(longer));
  HeldInputWriter writer;
  HeldInput held;
  EXPECT_FALSE(ParseHeldInputRecord(nullptr, 60, &writer, &held));

  // Any one byte changed, the check included, is seen.
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes damaged = good;
      damaged[i] ^= flip;
      EXPECT_FALSE(Parses(damaged)) << "byte " << i << " ^ " << int(flip);
    }
  }

  // Of another format, though its check is right.
  struct Foreign {
    const char* label;
    std::size_t at;
    std::uint8_t value;
  };
  for (const Foreign& f :
       {Foreign{"magic", 0, 'h'}, Foreign{"version 2", 4, 2}, Foreign{"version 0", 4, 0},
        Foreign{"reserved", 6, 1},
        Foreign{"mouse bit 5", offsetof(HeldInputRecord, mouseButtons), 0x21},
        Foreign{"mouse high byte", offsetof(HeldInputRecord, mouseButtons) + 3, 1},
        Foreign{"make code 0", offsetof(HeldInputRecord, keys), 0x01},
        Foreign{"make code 0, extended", offsetof(HeldInputRecord, keys) + 16, 0x01}}) {
    Bytes foreign = good;
    foreign[f.at] = static_cast<std::uint8_t>(foreign[f.at] | f.value);
    if (f.at == 0 || f.at == 4) {
      foreign[f.at] = f.value;
    }
    Recheck(foreign);
    EXPECT_FALSE(Parses(foreign)) << f.label;
  }
}

struct Runs {
  bool answer;
  int asked = 0;
};

bool AskRuns(const HeldInputWriter& writer, void* context) {
  auto* runs = static_cast<Runs*>(context);
  ++runs->asked;
  EXPECT_EQ(writer, kWriter);
  return runs->answer;
}

TEST(HeldInputReplay, OnlyADeadWritersWholeRecordIsReleasedAndAllOfIt) {
  const HeldInputWriter self{99, 7};
  struct Row {
    const char* label;
    Bytes record;
    bool writerRuns;
    HeldReplay replay;
    HeldInput release;
    int asked;
  };
  Bytes damaged = RecordBytes(kWriter, kHolding);
  damaged[offsetof(HeldInputRecord, keys) + 3] ^= 0x10;
  const Row rows[] = {
      {"dead writer holding keys and buttons", RecordBytes(kWriter, kHolding), false,
       HeldReplay::kRelease, kHolding, 1},
      {"the writer still runs", RecordBytes(kWriter, kHolding), true, HeldReplay::kLeave, {}, 1},
      {"dead writer that held nothing", RecordBytes(kWriter, {}), false, HeldReplay::kClear, {}, 1},
      {"dead writer holding only a mouse button", RecordBytes(kWriter, Holding({}, kHeldMouseX1)),
       false, HeldReplay::kRelease, Holding({}, kHeldMouseX1), 1},
      {"dead writer holding every mouse button", RecordBytes(kWriter, Holding({}, kHeldMouseMask)),
       false, HeldReplay::kRelease, Holding({}, kHeldMouseMask), 1},
      {"a live writer's held button is its own",
       RecordBytes(kWriter, Holding({}, kHeldMouseLeft)),
       true,
       HeldReplay::kLeave,
       {},
       1},
      {"no record", {}, false, HeldReplay::kNone, {}, 0},
      {"damaged: not a key of it", damaged, false, HeldReplay::kNone, {}, 0},
      {"short", Bytes(10, 0), false, HeldReplay::kNone, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Runs runs{row.writerRuns};
    HeldInput release = Holding({0x30});  // whatever was there before goes
    EXPECT_EQ(DecideHeldReplay(row.record.data(), static_cast<std::uint32_t>(row.record.size()),
                               self, AskRuns, &runs, &release),
              row.replay);
    EXPECT_EQ(release, row.release);
    EXPECT_EQ(runs.asked, row.asked);
  }
  // A record of the caller's own is its own: nothing is asked, nothing released.
  Runs runs{false};
  HeldInput release;
  const Bytes own = RecordBytes(kWriter, kHolding);
  EXPECT_EQ(DecideHeldReplay(own.data(), 60, kWriter, AskRuns, &runs, &release),
            HeldReplay::kLeave);
  EXPECT_TRUE(release.empty());
  EXPECT_EQ(runs.asked, 0);
}

TEST(HeldInputReplay, TheSameIdStartedAtAnotherTimeIsAnotherWriter) {
  const Bytes record = RecordBytes(kWriter, kHolding);
  const HeldInputWriter sameIdLater{kWriter.processId, kWriter.started + 1};
  Runs runs{false};
  HeldInput release;
  EXPECT_EQ(DecideHeldReplay(record.data(), 60, sameIdLater, AskRuns, &runs, &release),
            HeldReplay::kRelease);
  EXPECT_EQ(release, kHolding);
}

// What a replay sends for a record: the mouse buttons first, each by its own bit (the X buttons
// apart), then the keys by make code, the extended ones after; nothing for nothing held.
TEST(HeldInputReplay, TheReleasesGoButtonsFirstThenKeys) {
  const auto key = [](std::uint8_t code, bool extended) { return HeldRelease{code, extended, 0}; };
  const auto button = [](std::uint32_t bit) {
    return HeldRelease{0, false, static_cast<std::uint8_t>(bit)};
  };
  struct Row {
    const char* label;
    HeldInput held;
    std::vector<HeldRelease> releases;
  };
  const Row rows[] = {
      {"nothing", {}, {}},
      {"the left button", Holding({}, kHeldMouseLeft), {button(kHeldMouseLeft)}},
      {"back and forward: X1 and X2",
       Holding({}, kHeldMouseX1 | kHeldMouseX2),
       {button(kHeldMouseX1), button(kHeldMouseX2)}},
      {"every button, in order",
       Holding({}, kHeldMouseMask),
       {button(kHeldMouseLeft), button(kHeldMouseRight), button(kHeldMouseMiddle),
        button(kHeldMouseX1), button(kHeldMouseX2)}},
      {"Shift+right click",
       Holding({0x2A}, kHeldMouseRight),
       {button(kHeldMouseRight), key(0x2A, false)}},
      {"keys, extended after plain",
       Holding({HeldInput::KeyIndex(0x1D, true), 0x7F, 0x01, HeldInput::KeyIndex(0x7F, true)},
               kHeldMouseMiddle),
       {button(kHeldMouseMiddle), key(0x01, false), key(0x7F, false), key(0x1D, true),
        key(0x7F, true)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    HeldRelease out[kMaxHeldReleases];
    const std::uint32_t count = HeldReleases(row.held, out);
    EXPECT_EQ(std::vector<HeldRelease>(out, out + count), row.releases);
  }
  // Everything a record can hold fits.
  HeldInput all;
  for (std::uint32_t index = 1; index < 256; ++index) {
    if (index != 0x80) {
      all.SetKey(index, true);
    }
  }
  all.mouseButtons = kHeldMouseMask;
  HeldRelease out[kMaxHeldReleases];
  EXPECT_EQ(HeldReleases(all, out), kMaxHeldReleases);
}

}  // namespace
