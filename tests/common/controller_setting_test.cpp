// The user's controller setting as it is kept: a round trip of both values, and what every kind of
// damaged value reads as (the default, whole).
#include "common/controller_setting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the record's bytes as they lie in memory, so Record must be trivially copyable. The
// vector owns its copy, which lets callers pass a temporary.
template <class Record>
Bytes BytesOf(const Record& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(p, p + sizeof record);
}

// The instance bytes run from 0 to 15 and the product bytes from 0xF0 to 0xFF, so a swapped GUID
// or a shifted byte shows up. The name holds a two-byte UTF-8 character, to prove that such bytes
// survive the round trip.
ControllerChoice SomePad() {
  ControllerChoice choice;
  choice.kind = ControllerKind::kDirectInput;
  for (std::uint8_t i = 0; i < 16; ++i) {
    choice.instance.bytes[i] = i;
    choice.product.bytes[i] = static_cast<std::uint8_t>(0xF0 + i);
  }
  std::strcpy(choice.name, "Box \xC3\xA9 8 buttons");
  return choice;
}

// One group of four bytes per button: kind, index, direction, threshold. Some sit at the edge of
// what is accepted: index 127 and axis-test neighbour 128 is refused below, as is a trigger
// threshold of 255.
const InputSet kSomeInputs = {{2, 0, 0, 30}, {2, 1, 0, 100}, {3, 3, 0, 0},
                              {4, 5, 1, 75}, {0, 0, 0, 0},   {1, 127, 0, 0}};

TEST(ControllerSetting, BothValuesComeBackAsWritten) {
  const Bytes choice = BytesOf(MakeChoiceRecord(SomePad()));
  const Bytes inputs = BytesOf(MakeInputsRecord(kSomeInputs));
  const ControllerSetting setting =
      ControllerSettingFromValues(choice.data(), static_cast<std::uint32_t>(choice.size()),
                                  inputs.data(), static_cast<std::uint32_t>(inputs.size()));
  EXPECT_TRUE(setting.chosen);
  EXPECT_EQ(setting.choice.kind, ControllerKind::kDirectInput);
  EXPECT_TRUE(SameGuid(setting.choice.instance, SomePad().instance));
  EXPECT_TRUE(SameGuid(setting.choice.product, SomePad().product));
  EXPECT_STREQ(setting.choice.name, SomePad().name);
  EXPECT_TRUE(SameInputs(setting.inputs, kSomeInputs));

  ControllerChoice pad;
  pad.kind = ControllerKind::kXInput;
  pad.slot = 3;
  // All 64 bytes are filled, so the writing side has to give up the last one for a terminator,
  // which leaves the 63 characters checked below.
  std::memset(pad.name, 'x', sizeof pad.name);  // unterminated: cut to fit
  const Bytes padBytes = BytesOf(MakeChoiceRecord(pad));
  ControllerChoice read;
  ASSERT_TRUE(ParseControllerChoice(padBytes.data(), 104, &read));
  EXPECT_EQ(read.kind, ControllerKind::kXInput);
  EXPECT_EQ(read.slot, 3);
  EXPECT_EQ(std::strlen(read.name), 63u);
}

// A null pointer with size 0 stands for a value that isn't there.
TEST(ControllerSetting, MissingValuesAreTheDefaultWithNoChoiceMade) {
  const ControllerSetting setting = ControllerSettingFromValues(nullptr, 0, nullptr, 0);
  EXPECT_FALSE(setting.chosen);
  EXPECT_EQ(setting.choice.kind, ControllerKind::kFirst);
  InputSet defaults;
  DefaultInputs(&defaults);
  EXPECT_TRUE(SameInputs(setting.inputs, defaults));
}

TEST(ControllerSetting, ADamagedValueReadsAsTheDefault) {
  const Bytes good = BytesOf(MakeChoiceRecord(SomePad()));
  struct Case {
    const char* what;
    std::size_t offset;  // byte changed
    std::uint8_t value;
  };
  // Each case spoils one byte of a sound record. Slot 4 is refused although this record's kind is
  // DirectInput, so the slot's range is checked whatever the kind.
  for (const Case& c :
       std::vector<Case>{{"magic", 0, 'X'}, {"version", 3, '2'}, {"kind", 4, 3}, {"slot", 5, 4}}) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    // Starts out filled, so the checks below prove that a failed parse overwrites the output with
    // the default.
    ControllerChoice read = SomePad();
    EXPECT_FALSE(ParseControllerChoice(bad.data(), 104, &read)) << c.what;
    EXPECT_EQ(read.kind, ControllerKind::kFirst) << c.what;
    EXPECT_EQ(read.name[0], '\0') << c.what;
  }
  Bytes unterminated = good;
  // The name takes the 64 bytes from offset 40 to the record's end at 104. Without a terminator in
  // them the value is refused when read, not cut as it is when written.
  std::memset(unterminated.data() + 40, 'n', 64);
  ControllerChoice read;
  EXPECT_FALSE(ParseControllerChoice(unterminated.data(), 104, &read));
  // The size must be exactly 104: one byte less or more fails, and so does a sound record followed
  // by zeros.
  for (const std::uint32_t size : {0u, 1u, 103u, 105u, 1000u}) {
    Bytes sized = good;
    sized.resize(size, 0);
    EXPECT_FALSE(ParseControllerChoice(sized.data(), size, &read)) << size;
  }

  const Bytes inputs = BytesOf(MakeInputsRecord(kSomeInputs));
  InputSet defaults;
  DefaultInputs(&defaults);
  struct InputCase {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // Offsets are 4 bytes of header, plus 4 for each button before the one meant, plus the field.
  // For example 4 + 12 + 3 = 19 is the threshold of the fourth button, an axis, where both 0 and
  // 101 are refused.
  for (const InputCase& c : std::vector<InputCase>{{"magic", 1, 'x'},
                                                   {"kind of button 3", 4 + 8, 7},
                                                   {"trigger index", 4 + 1, 2},
                                                   {"trigger threshold 255", 4 + 3, 255},
                                                   {"axis direction", 4 + 12 + 2, 2},
                                                   {"axis threshold 0", 4 + 12 + 3, 0},
                                                   {"axis threshold 101", 4 + 12 + 3, 101},
                                                   {"unassigned with an index", 4 + 16 + 1, 1},
                                                   {"button 129", 4 + 20 + 1, 128}}) {
    Bytes bad = inputs;
    bad[c.offset] = c.value;
    InputSet read;
    // One bad byte discards the whole set: the five sound buttons fall back to their defaults too.
    EXPECT_FALSE(ParseControllerInputs(bad.data(), 28, &read)) << c.what;
    EXPECT_TRUE(SameInputs(read, defaults)) << c.what;
  }
  InputSet read2;
  // The whole value is 4 + 6 * 4 = 28 bytes, so 27 is one short.
  EXPECT_FALSE(ParseControllerInputs(inputs.data(), 27, &read2));
  EXPECT_TRUE(SameInputs(read2, defaults));

  // One sound value is a choice made: the other, damaged, is its default.
  Bytes damaged = good;
  damaged[0] = 0;
  const ControllerSetting setting = ControllerSettingFromValues(
      damaged.data(), 104, inputs.data(), static_cast<std::uint32_t>(inputs.size()));
  // Here chosen is true while the kind is kFirst, so the kind alone doesn't tell whether a setting
  // was kept.
  EXPECT_TRUE(setting.chosen);
  EXPECT_EQ(setting.choice.kind, ControllerKind::kFirst);
  EXPECT_TRUE(SameInputs(setting.inputs, kSomeInputs));
}

// The shift input beside the other two values: earlier values read as they did, with no shift;
// a sound shift value comes back whatever the others hold; anything else is no shift.
TEST(ControllerSetting, TheShiftValueBesideTheOthers) {
  const Bytes choice = BytesOf(MakeChoiceRecord(SomePad()));
  const Bytes inputs = BytesOf(MakeInputsRecord(kSomeInputs));
  const auto read = [&](const Bytes* shift) {
    return ControllerSettingFromValues(
        choice.data(), 104, inputs.data(), 28, shift != nullptr ? shift->data() : nullptr,
        shift != nullptr ? static_cast<std::uint32_t>(shift->size()) : 0);
  };
  const ControllerSetting earlier = read(nullptr);
  EXPECT_TRUE(earlier.chosen);
  EXPECT_TRUE(SameInputs(earlier.inputs, kSomeInputs));
  EXPECT_EQ(earlier.shift.kind, 0);

  const InputDescriptor lb{static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
  const Bytes shift = BytesOf(MakeShiftRecord(lb));
  EXPECT_EQ(shift, (Bytes{'B', 'C', 'S', '1', 1, 4, 0, 0}));
  const ControllerSetting withShift = read(&shift);
  EXPECT_EQ(withShift.shift.kind, lb.kind);
  EXPECT_EQ(withShift.shift.index, 4);
  EXPECT_TRUE(SameInputs(withShift.inputs, kSomeInputs));
  // The shift alone makes no choice: the buttons stay as they always were read.
  const ControllerSetting alone =
      ControllerSettingFromValues(nullptr, 0, nullptr, 0, shift.data(), 8);
  EXPECT_FALSE(alone.chosen);
  EXPECT_EQ(alone.shift.index, 4);

  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case damaged[] = {
      {"magic", {'B', 'C', 'S', '2', 1, 4, 0, 0}},
      {"kind", {'B', 'C', 'S', '1', 9, 4, 0, 0}},
      {"button 129", {'B', 'C', 'S', '1', 1, 128, 0, 0}},
      {"unassigned with an index", {'B', 'C', 'S', '1', 0, 1, 0, 0}},
      {"cut short", {'B', 'C', 'S', '1', 1, 4, 0}},
      {"too long", {'B', 'C', 'S', '1', 1, 4, 0, 0, 0}},
  };
  for (const Case& c : damaged) {
    const ControllerSetting bad = read(&c.bytes);
    EXPECT_EQ(bad.shift.kind, 0) << c.what;
    EXPECT_EQ(bad.shift.index, 0) << c.what;
    EXPECT_TRUE(SameInputs(bad.inputs, kSomeInputs)) << c.what;
  }
  // An unsound descriptor is never written.
  const InputDescriptor wrong{static_cast<std::uint8_t>(InputKind::kTrigger), 5, 0, 0};
  EXPECT_EQ(BytesOf(MakeShiftRecord(wrong)), (Bytes{'B', 'C', 'S', '1', 0, 0, 0, 0}));
}

}  // namespace
