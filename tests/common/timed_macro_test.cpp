/*
 * Checks the forms a timed macro takes outside play: the step list and its range checks, the
 * smaller packed record of keys alone, and the side data, a block of tagged sections tied to the
 * bytes it was made for. Many tests start from valid data, change one thing and expect a refusal.
 * Side data is written by BuildSideData and read by ParseSideData, or put together by hand with a
 * right check, so that a refusal comes from the section itself. Button modes and the shift set
 * travel in the same block.
 */
#include "common/timed_macro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/byte_check.h"
#include "common/macro_side_data.h"
#include "tests/support/timed_macros.h"

namespace {

// "A, wait 500 ms, left click, B" and a Shift+wheel step: every kind of field in use.
TimedMacro Sample() {
  // Later tests count on this shape: five steps with 1, 0, 1, 1 and 2 key bytes, so step[5] is the
  // first unused one. The 60000 ms wait is the longest allowed.
  return Macro({Step({0x1E}, 500), Step({}, 0, kMouseLeft), Step({0x30}),
                Step({0x2A}, 60000, kMouseRight | kMouseForward, -3), Step({0xE0, 0x48})});
}

TEST(TimedMacroValid, TakesEveryFieldInRangeAndRefusesEachOutOfIt) {
  EXPECT_TRUE(TimedMacroValid(Sample()));
  EXPECT_TRUE(TimedMacroValid(TimedMacro{}));
  TimedMacro full{};
  full.stepCount = kMaxTimedSteps;
  for (auto& s : full.step) s = Step({0x1E, 0x1F}, kMaxWaitMs, kMouseButtonMask, kMaxWheelNotches);
  EXPECT_TRUE(TimedMacroValid(full));

  struct Case {
    const char* what;
    void (*damage)(TimedMacro&);
  };
  // Each entry breaks one rule. Bytes not in use must be zero, which is why a key past keyCount or
  // a count in step[5] is refused. The wait is stored low byte first: 0x61, 0xEA is 60001, one
  // past the limit.
  const Case cases[] = {
      {"too many steps", [](TimedMacro& m) { m.stepCount = kMaxTimedSteps + 1; }},
      {"reserved byte", [](TimedMacro& m) { m.reserved[1] = 1; }},
      {"key count above a slot", [](TimedMacro& m) { m.step[0].keyCount = 9; }},
      {"key byte after the count", [](TimedMacro& m) { m.step[0].keys[3] = 0x1E; }},
      {"unknown mouse button", [](TimedMacro& m) { m.step[1].mouse = 0x20; }},
      {"wheel past its notches", [](TimedMacro& m) { m.step[1].wheel = -16; }},
      {"wait past a minute",
       [](TimedMacro& m) { m.step[0].waitMs[0] = 0x61, m.step[0].waitMs[1] = 0xEA; }},
      {"step reserved", [](TimedMacro& m) { m.step[2].reserved2[0] = 1; }},
      {"bytes after the last step", [](TimedMacro& m) { m.step[5].keyCount = 1; }},
  };
  for (const Case& c : cases) {
    TimedMacro m = Sample();
    c.damage(m);
    EXPECT_FALSE(TimedMacroValid(m)) << c.what;
  }
}

TEST(LegacyRecordOf, FirstKeyedStepsWithinTenStepsAndEightyBytes) {
  PackedRecord r;
  LegacyRecordOf(Sample(), r);
  // The click step has no keys and is left out; so are waits, buttons and the wheel.
  EXPECT_EQ(r.totalKeys, 5);
  // Sample's steps 0, 2, 3 and 4 move up to slots 0 to 3, and their keys lie end to end; the slot
  // after the fifth key must be zero.
  EXPECT_EQ(std::vector<std::uint8_t>(r.stepKeys, r.stepKeys + 4),
            (std::vector<std::uint8_t>{1, 1, 1, 2}));
  EXPECT_EQ(std::vector<std::uint8_t>(r.keys, r.keys + 6),
            (std::vector<std::uint8_t>{0x1E, 0x30, 0x2A, 0xE0, 0x48, 0}));

  TimedMacro chat{};  // a hundred one-key steps: the first ten
  chat.stepCount = kMaxTimedSteps;
  for (int s = 0; s < kMaxTimedSteps; ++s)
    chat.step[s] = Step({static_cast<std::uint8_t>(2 + s % 50)});
  LegacyRecordOf(chat, r);
  EXPECT_EQ(r.totalKeys, 10);
  for (int j = 0; j < kMaxSteps; ++j) EXPECT_EQ(r.keys[j], 2 + j);

  TimedMacro wide{};  // eight-key chords: ten of them fill 80 bytes exactly
  wide.stepCount = 12;
  for (int s = 0; s < 12; ++s)
    wide.step[s] = Step(std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(s + 2)));
  // Twelve chords are offered and ten taken, 10 x 8 = 80 bytes. The last byte is the tenth
  // chord's, 9 + 2 = 11.
  LegacyRecordOf(wide, r);
  EXPECT_EQ(r.totalKeys, 80);
  EXPECT_EQ(r.stepKeys[9], 8);
  EXPECT_EQ(r.keys[79], 11);
}

TEST(TimedMacroOfRecord, RecordRoundTripsThroughItsSteps) {
  PackedRecord p{};
  p.totalKeys = 3;
  p.stepKeys[0] = 2;
  p.stepKeys[1] = 1;
  p.keys[0] = 0x1D;
  p.keys[1] = 0x2E;
  p.keys[2] = 0x3B;
  TimedMacro m;
  TimedMacroOfRecord(p, m);
  EXPECT_TRUE(TimedMacroValid(m));
  EXPECT_EQ(m.stepCount, 2);
  PackedRecord back;
  LegacyRecordOf(m, back);
  // All bytes are compared, so the unused counts and keys have to come back as the zeros p started
  // with.
  EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
}

// One set of macros with its side data already built. bytes_ gets its room before the constructor
// body runs, base_ has to be filled before BuildSideData works on it, and size_ keeps the length
// in use, since the buffer is larger.
class SideData : public ::testing::Test {
 protected:
  SideData() {
    for (std::size_t i = 0; i < sizeof base_; ++i) base_[i] = static_cast<std::uint8_t>(i * 7);
    // One bit per button from bit 0, matching the index in macro: bits 0 and 2 go with macro[0]
    // and macro[2].
    set_.present = 0x05;  // buttons 1 and 3
    set_.macro[0] = Sample();
    set_.macro[2] = Macro({Step({0x1E}, 1)});
    size_ = BuildSideData(set_, base_, sizeof base_, bytes_.data());
  }
  bool Parse(TimedMacroSet& out) const {
    return ParseSideData(bytes_.data(), size_, base_, sizeof base_, out);
  }

  // The bytes the side data is tied to; a reader must be given the same ones, in the same length.
  std::uint8_t base_[1274];
  TimedMacroSet set_{};
  std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(kSideDataWrittenMax);
  std::size_t size_ = 0;
};

TEST_F(SideData, RoundTrip) {
  EXPECT_EQ(size_,
            sizeof(SideDataHeader) + 2 * (sizeof(SideSectionHeader) + sizeof(TimedMacroEntry)));
  EXPECT_EQ(std::memcmp(bytes_.data(), "BMAC\x01", 5), 0);
  TimedMacroSet read;
  ASSERT_TRUE(Parse(read));
  EXPECT_EQ(std::memcmp(&read, &set_, sizeof read), 0);

  TimedMacroSet none{};
  // No macros still make a valid block, the header alone, and reading it succeeds with nothing
  // present. A refusal also leaves present at 0, so the return value is what tells the two apart.
  const std::size_t empty = BuildSideData(none, base_, sizeof base_, bytes_.data());
  EXPECT_EQ(empty, sizeof(SideDataHeader));
  EXPECT_TRUE(ParseSideData(bytes_.data(), empty, base_, sizeof base_, read));
  EXPECT_EQ(read.present, 0);
}

TEST_F(SideData, OtherBaseOrAnyDamageReadsAsNone) {
  TimedMacroSet read;
  std::uint8_t other[sizeof base_];
  std::memcpy(other, base_, sizeof other);
  other[600] ^= 1;  // the ".vpr" or map written since by something else
  EXPECT_FALSE(ParseSideData(bytes_.data(), size_, other, sizeof other, read));
  EXPECT_EQ(read.present, 0);
  EXPECT_FALSE(ParseSideData(bytes_.data(), size_, base_, 1273, read));

  // 0 and 15 bytes are too short for the header, whose body check fills offsets 12 to 15; 16 and
  // size_ - 1 lose all or the last byte of the body.
  for (std::size_t cut : {std::size_t{0}, std::size_t{15}, std::size_t{16}, size_ - 1}) {
    EXPECT_FALSE(ParseSideData(bytes_.data(), cut, base_, sizeof base_, read)) << cut;
  }
  // A flipped byte anywhere: the header's fields, a section's length, a wait.
  for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{9}, std::size_t{20},
                         std::size_t{40}, size_ - 1}) {
    std::vector<std::uint8_t> damaged(bytes_.begin(), bytes_.begin() + static_cast<long>(size_));
    // One bit, in a copy made anew for each place. present is checked too, as a refusal must not
    // leave part of a set behind.
    damaged[at] ^= 0x40;
    EXPECT_FALSE(ParseSideData(damaged.data(), damaged.size(), base_, sizeof base_, read)) << at;
    EXPECT_EQ(read.present, 0) << at;
  }
}

// Builds side data from raw sections, with its checks right, to see what a reader makes of
// sections this version did not write.
std::vector<std::uint8_t> WithSections(const std::uint8_t* base, std::size_t baseSize,
                                       const std::vector<std::vector<std::uint8_t>>& sections) {
  std::vector<std::uint8_t> out(kSideDataWrittenMax);
  // An empty set gives a header that already fits the base; only the body check has to be made
  // again once the sections are added.
  const std::size_t head = BuildSideData(TimedMacroSet{}, base, baseSize, out.data());
  out.resize(head);
  for (const auto& s : sections) out.insert(out.end(), s.begin(), s.end());
  std::uint8_t check[4];
  // The check covers everything behind the header and is stored low byte first at offset 12.
  const std::uint32_t body =
      ByteCheck(out.data() + sizeof(SideDataHeader), out.size() - sizeof(SideDataHeader));
  for (int i = 0; i < 4; ++i) check[i] = static_cast<std::uint8_t>(body >> (8 * i));
  std::memcpy(out.data() + 12, check, 4);
  return out;
}

// Four tag bytes without the terminator, the length low byte first, then the body. length may be
// smaller than the body, which is how a cut entry is made, but not larger, as that many bytes are
// read from it.
std::vector<std::uint8_t> Section(const char* tag, const void* body, std::uint32_t length) {
  std::vector<std::uint8_t> s(tag, tag + 4);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  const auto* b = static_cast<const std::uint8_t*>(body);
  s.insert(s.end(), b, b + length);
  return s;
}

TEST_F(SideData, LaterSectionsAndSetsAreSkippedButDuplicatesAndWrongLengthsAreDamage) {
  TimedMacroEntry mine{};
  mine.button = 1;
  mine.macro = Sample();
  TimedMacroEntry shifted = mine;  // a second set, as a later version may write
  shifted.set = 1;
  shifted.macro = Macro({Step({0x10})});
  const std::uint8_t mode[6] = {1, 2, 3, 4, 5, 6};
  TimedMacroSet read;

  // The sections to skip stand first, so the reader has to step over them by their lengths to
  // reach the one it wants. Button 1 then gives bit 1, 0x02.
  auto later =
      WithSections(base_, sizeof base_,
                   {Section("MODE", mode, sizeof mode), Section("MACR", &shifted, sizeof shifted),
                    Section("MACR", &mine, sizeof mine)});
  ASSERT_TRUE(ParseSideData(later.data(), later.size(), base_, sizeof base_, read));
  EXPECT_EQ(read.present, 0x02);
  EXPECT_EQ(std::memcmp(&read.macro[1], &mine.macro, sizeof mine.macro), 0);

  auto twice =
      WithSections(base_, sizeof base_,
                   {Section("MACR", &mine, sizeof mine), Section("MACR", &mine, sizeof mine)});
  EXPECT_FALSE(ParseSideData(twice.data(), twice.size(), base_, sizeof base_, read));
  auto shortEntry = WithSections(base_, sizeof base_, {Section("MACR", &mine, sizeof mine - 1)});
  EXPECT_FALSE(ParseSideData(shortEntry.data(), shortEntry.size(), base_, sizeof base_, read));
  TimedMacroEntry seventh = mine;
  // Buttons run from 0 to 5. An unknown set is passed over, but an unknown button in a known set
  // is damage.
  seventh.button = 6;
  auto past = WithSections(base_, sizeof base_, {Section("MACR", &seventh, sizeof seventh)});
  EXPECT_FALSE(ParseSideData(past.data(), past.size(), base_, sizeof base_, read));
  TimedMacroEntry bad = mine;
  bad.macro.step[0].mouse = 0x80;
  auto invalid = WithSections(base_, sizeof base_, {Section("MACR", &bad, sizeof bad)});
  EXPECT_FALSE(ParseSideData(invalid.data(), invalid.size(), base_, sizeof base_, read));
  // A section whose length runs past the end.
  auto running = WithSections(base_, sizeof base_, {Section("MODE", mode, sizeof mode)});
  // The length is raised from 6 to 7 with only 6 bytes there. That spoils the check, so the
  // sixteen header bytes are taken off and the body is wrapped again, leaving the length as the
  // one thing wrong.
  running[sizeof(SideDataHeader) + 4] = 7;
  running = WithSections(base_, sizeof base_,
                         {std::vector<std::uint8_t>(running.begin() + 16, running.end())});
  EXPECT_FALSE(ParseSideData(running.data(), running.size(), base_, sizeof base_, read));
  EXPECT_EQ(read.present, 0);
}

TEST(ButtonModes, EntriesInRangeAndEarlierHoldChoices) {
  // A missing interval gets the default, and one out of range is brought to the nearer limit: 3
  // goes up to the minimum, 9000 down to the maximum. A hold has none and gives 0.
  EXPECT_EQ(IntervalMsOf(MakeModeEntry(ButtonMode::kRepeat)), kDefaultRepeatMs);
  EXPECT_EQ(IntervalMsOf(MakeModeEntry(ButtonMode::kRepeat, 3)), kMinRepeatMs);
  EXPECT_EQ(IntervalMsOf(MakeModeEntry(ButtonMode::kToggleRepeat, 9000)), kMaxRepeatMs);
  EXPECT_EQ(IntervalMsOf(MakeModeEntry(ButtonMode::kHold)), 0u);

  ButtonModes modes{};
  EXPECT_TRUE(ButtonModesValid(modes));
  modes.entry[1][5] = MakeModeEntry(ButtonMode::kToggleRepeat, 1000);
  modes.entry[0][2] = MakeModeEntry(ButtonMode::kTap, 250);  // an interval kept for later
  EXPECT_TRUE(ButtonModesValid(modes));
  struct Case {
    const char* what;
    ButtonModeEntry entry;
  };
  // The bytes are mode, reserved and the interval, low byte first. All zero is a valid tap; a
  // repeat needs an interval, and one that is given has to be within 25 to 5000, even a tap's.
  const Case bad[] = {
      {"unknown mode", {5, 0, {0, 0}}},
      {"reserved", {0, 1, {0, 0}}},
      {"repeat without an interval", {2, 0, {0, 0}}},
      {"interval below 25", {4, 0, {24, 0}}},
      {"interval above 5000", {2, 0, {0x89, 0x13}}},  // 5001
      {"a tap's interval out of range", {0, 0, {10, 0}}},
  };
  for (const Case& c : bad) {
    ButtonModes m = modes;
    m.entry[1][3] = c.entry;
    EXPECT_FALSE(ButtonModesValid(m)) << c.what;
  }

  // Issue 30's hold bits: set 0 only; a toggle hold is what an earlier version plays as a hold.
  const ButtonModes held = ModesFromHoldButtons(0x25 | 0x40);
  EXPECT_EQ(ModeOf(held.entry[0][0]), ButtonMode::kHold);
  EXPECT_EQ(ModeOf(held.entry[0][1]), ButtonMode::kTap);
  EXPECT_EQ(ModeOf(held.entry[0][5]), ButtonMode::kHold);
  EXPECT_EQ(ModeOf(held.entry[1][0]), ButtonMode::kTap);
  ButtonModes mixed{};
  mixed.entry[0][1] = MakeModeEntry(ButtonMode::kToggleHold);
  mixed.entry[0][3] = MakeModeEntry(ButtonMode::kHold);
  mixed.entry[0][4] = MakeModeEntry(ButtonMode::kRepeat);
  mixed.entry[1][0] = MakeModeEntry(ButtonMode::kHold);
  // Buttons 1 and 3 of set 0 give 0x02 + 0x08 = 0x0A. The repeat gets no hold bit, and neither
  // does the hold in set 1.
  EXPECT_EQ(HoldButtonsOfModes(mixed), 0x0Au);
}

// The shift set and the modes in the same side data: a round trip; written without them the
// bytes are the earlier ones; earlier side data reads as no shift set and no modes; a damaged
// shift set or modes section reads as nothing at all.
TEST_F(SideData, TheShiftSetAndModesBesideTheFirstSet) {
  ShiftSideData shift{};
  shift.shifted.present = 0x21;  // buttons 1 and 6
  shift.shifted.macro[0] = Macro({Step({0x30}, 500, kMouseLeft)});
  shift.shifted.macro[5] = Macro({Step({}, 0, 0, 2), Step({0x10})});
  shift.hasModes = true;
  shift.modes.entry[0][0] = MakeModeEntry(ButtonMode::kRepeat, 100);
  shift.modes.entry[1][5] = MakeModeEntry(ButtonMode::kToggleHold);

  std::vector<std::uint8_t> bytes(kSideDataWrittenMax);
  const std::size_t n = BuildSideData(set_, shift, base_, sizeof base_, bytes.data());
  EXPECT_EQ(n, size_ + 2 * (sizeof(SideSectionHeader) + sizeof(TimedMacroEntry)) +
                   sizeof(SideSectionHeader) + sizeof(ButtonModes));
  TimedMacroSet first;
  ShiftSideData read;
  ASSERT_TRUE(ParseSideData(bytes.data(), n, base_, sizeof base_, first, read));
  EXPECT_EQ(std::memcmp(&first, &set_, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&read.shifted, &shift.shifted, sizeof read.shifted), 0);
  ASSERT_TRUE(read.hasModes);
  EXPECT_EQ(std::memcmp(&read.modes, &shift.modes, sizeof read.modes), 0);
  // A reader of the first set alone takes the same file.
  TimedMacroSet only;
  // This overload passes over set 1 and the modes section rather than refusing them.
  ASSERT_TRUE(ParseSideData(bytes.data(), n, base_, sizeof base_, only));
  EXPECT_EQ(std::memcmp(&only, &set_, sizeof only), 0);

  // Nothing beyond the first set: byte for byte what the earlier writer gives, read as no shift.
  std::vector<std::uint8_t> plain(kSideDataWrittenMax);
  const std::size_t plainSize =
      BuildSideData(set_, ShiftSideData{}, base_, sizeof base_, plain.data());
  ASSERT_EQ(plainSize, size_);
  EXPECT_EQ(std::memcmp(plain.data(), bytes_.data(), size_), 0);
  ASSERT_TRUE(ParseSideData(bytes_.data(), size_, base_, sizeof base_, first, read));
  EXPECT_EQ(read.shifted.present, 0);
  EXPECT_FALSE(read.hasModes);

  // Invalid modes are not written: the file reads as without them.
  ShiftSideData wrong = shift;
  wrong.modes.entry[0][1].mode = 9;
  // Only the modes are dropped; the shift set beside them is still written, so present stays 0x21.
  const std::size_t m = BuildSideData(set_, wrong, base_, sizeof base_, plain.data());
  ASSERT_TRUE(ParseSideData(plain.data(), m, base_, sizeof base_, first, read));
  EXPECT_FALSE(read.hasModes);
  EXPECT_EQ(read.shifted.present, 0x21);

  // Damaged, with the checks made right again: nothing of it is taken.
  ButtonModes badModes = shift.modes;
  badModes.entry[1][2] = {2, 0, {0, 0}};  // a repeat with no interval
  TimedMacroEntry shifted{};
  shifted.set = 1;
  shifted.button = 2;
  shifted.macro = Macro({Step({0x1E})});
  const ButtonModes goodModes = shift.modes;
  // In order: a mode entry out of range, a modes section one four-byte entry short, two modes
  // sections, and the same button twice in set 1.
  const std::vector<std::vector<std::vector<std::uint8_t>>> damaged = {
      {Section("MODS", &badModes, sizeof badModes)},
      {Section("MODS", &goodModes, sizeof goodModes - 4)},
      {Section("MODS", &goodModes, sizeof goodModes),
       Section("MODS", &goodModes, sizeof goodModes)},
      {Section("MACR", &shifted, sizeof shifted), Section("MACR", &shifted, sizeof shifted)},
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    auto file = WithSections(base_, sizeof base_, damaged[i]);
    // read still holds 0x21 from the parse above when the loop starts, so the zeros below show
    // that a refusal clears it.
    EXPECT_FALSE(ParseSideData(file.data(), file.size(), base_, sizeof base_, first, read)) << i;
    EXPECT_EQ(read.shifted.present, 0) << i;
    EXPECT_FALSE(read.hasModes) << i;
  }
  // A third set, as a later version may write, is skipped.
  TimedMacroEntry third = shifted;
  third.set = 2;
  auto later = WithSections(
      base_, sizeof base_,
      {Section("MACR", &third, sizeof third), Section("MACR", &shifted, sizeof shifted)});
  ASSERT_TRUE(ParseSideData(later.data(), later.size(), base_, sizeof base_, first, read));
  EXPECT_EQ(read.shifted.present, 0x04);
}

}  // namespace
