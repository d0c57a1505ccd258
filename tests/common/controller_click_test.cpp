// A click in the editor's controller list: on the controller read now (chosen, or read with no
// choice made), on another one, on an unplugged choice; each controller's inputs kept apart, and
// the value that keeps them read back whole or as nothing.
#include "common/controller_click.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Six inputs that copy as a value.
struct Six {
  // InputSet is an array, which C++ can neither return from a function nor assign; wrapped in a
  // struct, it can be returned by the helpers below and stored in the case table.
  InputSet v;
};

// Two values of n give two different GUIDs. The fixed last byte keeps even Guid(0) from being all
// zero, which matters for Stick(0, 50) further down.
ControllerGuid Guid(std::uint8_t n) {
  ControllerGuid guid{};
  guid.bytes[0] = n;
  guid.bytes[15] = 0xB0;
  return guid;
}

// instance names the one device and product its model, so two calls that differ in instance alone
// make twins. xinput marks a device that also has an XInput slot: such a device is expected in the
// list as its Xbox row, not as a second row.
DirectInputEntry Device(std::uint8_t instance, std::uint8_t product, const char* name,
                        bool xinput = false) {
  DirectInputEntry entry{};
  entry.instance = Guid(instance);
  entry.product = Guid(product);
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  entry.xinput = xinput;
  return entry;
}

// The starting point of the other input helpers. Inputs equal to these count as nothing worth
// keeping when a controller is left, so a test that wants an entry kept must change at least one
// input or give a shift.
Six Defaults() {
  Six inputs;
  DefaultInputs(&inputs.v);
  return inputs;
}

// Right trigger on button 2, the rest buttons 1 to 6.
Six TriggerOn2() {
  Six inputs = Defaults();
  // Both indexes count from 0: element 1 is the input for button 2, and the trigger index 1 is the
  // right one.
  inputs.v[1] = {static_cast<std::uint8_t>(InputKind::kTrigger), 1, 0, kDefaultTriggerThreshold};
  return inputs;
}

// Button 9 on button 1.
Six Button9On1() {
  Six inputs = Defaults();
  // Index 8 is the controller's button 9, since button indexes count from 0.
  inputs.v[0] = {static_cast<std::uint8_t>(InputKind::kButton), 8, 0, 0};
  return inputs;
}

// slot counts from 0 while the list's names count from 1: Pad(0) is Xbox 1 and Pad(1) is Xbox 2.
ControllerChoice Pad(std::uint8_t slot) {
  ControllerChoice choice;
  choice.kind = ControllerKind::kXInput;
  choice.slot = slot;
  return choice;
}

// The two GUIDs allow two kinds of match: Stick(1, 11) and Stick(4, 11) differ in instance but
// share a product, as one stick does before and after a replug.
ControllerChoice Stick(std::uint8_t instance, std::uint8_t product) {
  ControllerChoice choice;
  choice.kind = ControllerKind::kDirectInput;
  choice.instance = Guid(instance);
  choice.product = Guid(product);
  std::snprintf(choice.name, sizeof choice.name, "Stick");
  return choice;
}

// The shift is left at its zero value, which means no shift; a test that needs one assigns it
// after the call. With chosen false the setting stands for a user who has stored nothing yet.
ControllerSetting Setting(const ControllerChoice& choice, const Six& inputs, bool chosen) {
  ControllerSetting setting{};
  setting.choice = choice;
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    setting.inputs[i] = inputs.v[i];
  }
  setting.chosen = chosen;
  return setting;
}

// Builds the table through KeepInputs itself, so its limits hold here too: an entry given with the
// default inputs would not be in the result.
OtherControllerInputs Kept(std::initializer_list<std::pair<ControllerChoice, Six>> entries) {
  OtherControllerInputs kept;
  // KeepInputs puts each first: the last given ends first.
  for (const auto& [choice, inputs] : entries) {
    KeepInputs(&kept, choice, inputs.v);
  }
  return kept;
}

// What is plugged in during a case. slots is a bit mask with bit i for Xbox i + 1: 0x3 has Xbox 1
// and 2, 0x7 has Xbox 1 to 3.
struct Listing {
  std::vector<DirectInputEntry> devices;
  std::uint32_t slots;
};

TEST(ControllerClick, LookingChangesNothingAndAnotherControllerKeepsInputsOfItsOwn) {
  const Listing twoPads{{}, 0x3};  // Xbox 1, Xbox 2
  const Listing stickAndPad{{Device(1, 11, "Stick"), Device(2, 12, "Pad", true)},
                            0x1};  // Stick, Xbox 1
  // Same product, different instances: a match by product alone cannot tell these two apart, so
  // the cases on them show that an exact instance comes first.
  const Listing twinSticks{{Device(1, 11, "Stick"), Device(3, 11, "Stick")}, 0};
  const Listing stickMoved{{Device(4, 11, "Stick")}, 0x1};  // replugged; Xbox 1
  // The pad first in DirectInput's list, as its slot; then a stick.
  const Listing padThenStick{{Device(2, 12, "Pad", true), Device(1, 11, "Stick")}, 0x1};
  const Listing padOneOnly{{}, 0x1};
  // A choice nobody made. The controller read is then found from the listing, so the same value
  // stands for Xbox 1 in one case and for the stick in another.
  const ControllerChoice first;
  struct Case {
    const char* what;
    // A reference, so the listings above have to be declared before the table and outlive it.
    const Listing& listing;
    ControllerSetting now;
    OtherControllerInputs kept;
    // The row clicked, counted from 0 in the order ControllerRows gives; -1 is a click on no
    // entry.
    int clicked;
    bool changes;
    ControllerChoice choice;                  // when it changes
    Six inputs;                               // when it changes
    std::vector<ControllerChoice> keptAfter;  // names kept, in order, when it changes
  };
  // Where changes is false, the last three fields stay empty and are not compared. As an example,
  // in the case from the stick to the pad, row 1 of the listing is Xbox 1. The click has to choose
  // Pad(0), take TriggerOn2 out of the kept table and put the stick's Button9On1 in, so that the
  // table ends with the stick alone. An entry matched by product only is copied and stays, since
  // its own controller may come back.
  const std::vector<Case> cases = {
      {"no choice made, inputs set: a click on the pad read keeps them",
       twoPads,
       Setting(first, TriggerOn2(), true),
       {},
       0,
       false,
       {},
       {},
       {}},
      {"no choice made at all: a click on the pad read makes none",
       twoPads,
       Setting(first, Defaults(), false),
       {},
       0,
       false,
       {},
       {},
       {}},
      {"pad 2 chosen: a click on it keeps its inputs",
       twoPads,
       Setting(Pad(1), TriggerOn2(), true),
       {},
       1,
       false,
       {},
       {},
       {}},
      {"no choice, a stick first: the stick is the one read",
       stickAndPad,
       Setting(first, Button9On1(), true),
       {},
       0,
       false,
       {},
       {},
       {}},
      {"no choice, the pad read through DirectInput is its slot's entry",
       padThenStick,
       Setting(first, TriggerOn2(), true),
       {},
       1,
       false,
       {},
       {},
       {}},
      {"the chosen stick read by its product after a replug: a click on it keeps",
       stickMoved,
       Setting(Stick(1, 11), Button9On1(), true),
       {},
       0,
       false,
       {},
       {},
       {}},
      {"a click on no entry",
       twoPads,
       Setting(Pad(0), TriggerOn2(), true),
       {},
       -1,
       false,
       {},
       {},
       {}},
      {"no choice made, inputs set: another pad starts from buttons 1 to 6, the first keeps its",
       twoPads,
       Setting(first, TriggerOn2(), true),
       {},
       1,
       true,
       Pad(1),
       Defaults(),
       {Pad(0)}},
      {"back to pad 1: its inputs return, pad 2's are kept",
       twoPads,
       Setting(Pad(1), Button9On1(), true),
       Kept({{Pad(0), TriggerOn2()}}),
       0,
       true,
       Pad(0),
       TriggerOn2(),
       {Pad(1)}},
      {"leaving a pad on buttons 1 to 6 keeps nothing for it",
       twoPads,
       Setting(Pad(0), Defaults(), true),
       {},
       1,
       true,
       Pad(1),
       Defaults(),
       {}},
      {"nothing chosen at all: another pad, nothing kept",
       twoPads,
       Setting(first, Defaults(), false),
       {},
       1,
       true,
       Pad(1),
       Defaults(),
       {}},
      {"from the stick to the pad and its kept inputs",
       stickAndPad,
       Setting(Stick(1, 11), Button9On1(), true),
       Kept({{Pad(0), TriggerOn2()}}),
       1,
       true,
       Pad(0),
       TriggerOn2(),
       {Stick(1, 11)}},
      {"the stick replugged gets its inputs by its product",
       stickMoved,
       Setting(Pad(0), TriggerOn2(), true),
       Kept({{Stick(1, 11), Button9On1()}}),
       0,
       true,
       Stick(4, 11),
       Button9On1(),
       {Pad(0)}},
      {"a twin of the same product gets a copy; the other keeps its own",
       twinSticks,
       Setting(Stick(1, 11), Defaults(), true),
       Kept({{Stick(3, 11), TriggerOn2()}}),
       0,
       false,
       {},
       {},
       {}},
      {"the twin not chosen: a copy of the kept one of its product, that one staying",
       twinSticks,
       Setting(Pad(2), TriggerOn2(), true),
       Kept({{Stick(1, 11), Button9On1()}}),
       1,
       true,
       Stick(3, 11),
       Button9On1(),
       {Pad(2), Stick(1, 11)}},
      {"pad 2 unplugged and chosen: its row chooses nothing",
       padOneOnly,
       Setting(Pad(1), TriggerOn2(), true),
       {},
       1,
       false,
       {},
       {},
       {}},
      {"pad 2 unplugged and chosen: pad 1 chosen, pad 2's inputs kept for its return",
       padOneOnly,
       Setting(Pad(1), TriggerOn2(), true),
       {},
       0,
       true,
       Pad(0),
       Defaults(),
       {Pad(1)}},
      {"a stale entry of the chosen pad (an earlier version's switch) gives way to its inputs",
       twoPads,
       Setting(Pad(0), Button9On1(), true),
       Kept({{Pad(0), TriggerOn2()}}),
       1,
       true,
       Pad(1),
       Defaults(),
       {Pad(0)}},
  };
  for (const Case& c : cases) {
    // Each case goes the way from devices to click: the listing becomes entries, the entries and
    // the current choice become rows, and the click is judged on those rows. The indexes in the
    // table are therefore row numbers, not positions in the devices vector.
    ControllerEntry listed[kMaxControllers];
    const std::uint32_t count = ListControllers(
        c.listing.devices.data(), static_cast<std::uint32_t>(c.listing.devices.size()),
        c.listing.slots, listed, kMaxControllers);
    // One more than the list can hold, because a choice that is not plugged in gets a row of its
    // own: with Xbox 1 alone present and Xbox 2 chosen, row 0 is Xbox 1 and row 1 the absent pad.
    ControllerRow rows[kMaxControllers + 1];
    std::uint32_t selected = 0;
    int readRow = -1;
    const std::uint32_t n =
        ControllerRows(listed, count, c.now.choice, rows, kMaxControllers + 1, &selected, &readRow);
    const ControllerClick click = ClickControllerRow(c.now, c.kept, rows, n, readRow, c.clicked);
    // Fatal, since the fields checked below have a meaning only after a change. A failure here
    // ends the whole test, so the cases after it do not run.
    ASSERT_EQ(click.changes, c.changes) << c.what;
    if (!c.changes) {
      continue;
    }
    EXPECT_EQ(click.choice.kind, c.choice.kind) << c.what;
    EXPECT_EQ(click.choice.slot, c.choice.slot) << c.what;
    // The choice takes the GUID of the device listed now, not the one its inputs were kept under:
    // the replugged stick must come out as instance 4 although its entry says 1.
    EXPECT_TRUE(SameGuid(click.choice.instance, c.choice.instance)) << c.what;
    EXPECT_TRUE(SameInputs(click.inputs, c.inputs.v)) << c.what;
    // Fatal, because the loop below runs to the table's count and would read past keptAfter if the
    // table held more.
    ASSERT_EQ(click.kept.count, c.keptAfter.size()) << c.what;
    for (std::uint32_t i = 0; i < click.kept.count; ++i) {
      // Starts as true so that the check below proves FindKeptInputs clears it on an exact match.
      // An entry found by product alone would mean that the inputs were kept under another
      // instance.
      bool byProduct = true;
      EXPECT_EQ(FindKeptInputs(click.kept, c.keptAfter[i], &byProduct), static_cast<int>(i))
          << c.what << " entry " << i;
      EXPECT_FALSE(byProduct) << c.what << " entry " << i;
    }
  }
}

TEST(ControllerClick, EachControllersInputsComeBackAfterAWalkThroughAllOfThem) {
  // Choose each of three pads in turn, give it inputs of its own, then walk back: every one has
  // its own again, and the kept value read back from its bytes is the same table.
  const Listing pads{{Device(1, 11, "Stick")}, 0x7};  // Stick, Xbox 1, Xbox 2, Xbox 3
  ControllerEntry listed[kMaxControllers];
  const std::uint32_t count = ListControllers(pads.devices.data(), 1, pads.slots, listed, 16);
  ControllerSetting now = Setting(ControllerChoice{}, Defaults(), false);
  OtherControllerInputs kept;
  // Works on now and kept by reference, so each call goes on from the state the last one left. A
  // click that changes nothing leaves both untouched.
  auto click = [&](int row) {
    ControllerRow rows[kMaxControllers + 1];
    std::uint32_t selected = 0;
    int readRow = -1;
    const std::uint32_t n =
        ControllerRows(listed, count, now.choice, rows, 17, &selected, &readRow);
    const ControllerClick c = ClickControllerRow(now, kept, rows, n, readRow, row);
    if (c.changes) {
      Six inputs;
      std::memcpy(inputs.v, c.inputs, sizeof inputs.v);
      now = Setting(c.choice, inputs, true);
      const OtherControllerInputsRecord record = MakeOtherControllerInputsRecord(c.kept);
      // The parsed bytes replace kept, so the next click works on what was read back and a loss in
      // the record would show up later in the walk.
      ASSERT_TRUE(ParseOtherControllerInputs(reinterpret_cast<const std::uint8_t*>(&record),
                                             sizeof record, &kept));
    }
  };
  for (int row = 0; row < 4; ++row) {
    click(row);
    // Gives the row an index of its own, 20 to 23. Row 0 is the stick already read without a
    // choice, so click(0) changes nothing and this edits a setting still marked as not chosen; the
    // next click must keep it for the stick all the same.
    now.inputs[0] = {static_cast<std::uint8_t>(InputKind::kButton),
                     static_cast<std::uint8_t>(20 + row), 0, 0};
  }
  // Starts at the row the first loop ended on, so the first click here is on the controller in use
  // and must keep 23.
  for (int row = 3; row >= 0; --row) {
    click(row);
    EXPECT_EQ(now.inputs[0].index, 20 + row) << row;
    // The second input was never edited; index 1 is its default, button 2.
    EXPECT_EQ(now.inputs[1].index, 1) << row;
  }
  // Four controllers were edited, and the stick is in use again at the end: taking its inputs back
  // removed its entry, which leaves the three pads.
  EXPECT_EQ(kept.count, 3u);
}

TEST(OtherControllerInputs, TheValueIsTakenWholeOrAsNothingKept) {
  // The threshold serves as a mark that tells one controller's entry from another's; a change to
  // the sixth input alone is enough to have the set kept.
  auto axisInputs = [](std::uint8_t threshold) {
    Six inputs = Defaults();
    inputs.v[5] = {static_cast<std::uint8_t>(InputKind::kAxis), 3, 1, threshold};
    return inputs;
  };
  OtherControllerInputs kept;
  // Ten controllers go into eight places, each new one in front: stick 9 ends at index 0, stick 2
  // at index 7, and sticks 0 and 1 drop off the end.
  for (std::uint8_t i = 0; i < 10; ++i) {
    KeepInputs(&kept, Stick(i, static_cast<std::uint8_t>(50 + i)),
               axisInputs(static_cast<std::uint8_t>(i + 1)).v);
  }
  // Full: the two left longest ago went.
  bool byProduct = false;
  ASSERT_EQ(kept.count, kKeptControllers);
  EXPECT_EQ(FindKeptInputs(kept, Stick(0, 50), &byProduct), -1);
  EXPECT_EQ(FindKeptInputs(kept, Stick(1, 51), &byProduct), -1);
  EXPECT_EQ(FindKeptInputs(kept, Stick(2, 52), &byProduct), 7);
  // The table is full, so the pad in front pushes out stick 2, the last one.
  KeepInputs(&kept, Pad(1), axisInputs(20).v);
  // Stick 5 already has an entry, which moves to the front with its new inputs. The count stays at
  // 8 and no other controller is pushed out.
  KeepInputs(&kept, Stick(5, 55), axisInputs(30).v);  // left again: first, its entry replaced
  ASSERT_EQ(kept.count, kKeptControllers);
  EXPECT_EQ(FindKeptInputs(kept, Stick(2, 52), &byProduct), -1);
  EXPECT_EQ(FindKeptInputs(kept, Stick(5, 55), &byProduct), 0);
  EXPECT_EQ(kept.entry[0].inputs[5].threshold, 30);
  EXPECT_EQ(FindKeptInputs(kept, Pad(1), &byProduct), 1);
  // Left on buttons 1 to 6: nothing kept for it.
  KeepInputs(&kept, Pad(1), Defaults().v);
  // Keeping the default inputs removes an existing entry, so the pad and stick 9 both go and six
  // of the eight remain. The record made below thus has two empty entries at its end, which the
  // malformed cases need.
  KeepInputs(&kept, Stick(9, 59), Defaults().v);
  ASSERT_EQ(kept.count, 6u);
  EXPECT_EQ(FindKeptInputs(kept, Pad(1), &byProduct), -1);
  const OtherControllerInputsRecord record = MakeOtherControllerInputsRecord(kept);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  const Bytes good(bytes, bytes + sizeof record);
  OtherControllerInputs read;
  // 484 is 4 bytes of magic and 8 entries of 60, each with 36 bytes for the controller and 6
  // inputs of 4 bytes.
  ASSERT_TRUE(ParseOtherControllerInputs(good.data(), 484, &read));
  EXPECT_EQ(read.count, kept.count);
  const OtherControllerInputsRecord again = MakeOtherControllerInputsRecord(read);
  // Compares bytes rather than fields, so it also covers the empty entries and any field not
  // looked at above.
  EXPECT_EQ(std::memcmp(&again, &record, sizeof record), 0);

  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  const std::size_t e1 = 4 + 60;        // the second entry
  const std::size_t last = 4 + 60 * 7;  // empty, as is the one before it
  // Each case changes one byte of a value that parses. The offset of the input case is the second
  // entry, past its 36 controller bytes and five inputs of 4, then the third byte of the sixth
  // input. The last case writes a kind into entry 7 while entry 6 is empty, which breaks the rule
  // that filled entries come first without a gap.
  for (const Case& c : std::vector<Case>{{"magic", 3, '2'},
                                         {"kind", e1, 3},
                                         {"slot", e1 + 1, 4},
                                         {"reserved", e1 + 2, 1},
                                         {"an input", e1 + 36 + 20 + 2, 2},
                                         {"an empty entry not zero", last + 10, 1},
                                         {"an entry after an empty one", last, 2}}) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    // Starts with six entries, so a count of 0 afterwards shows that a refused value clears the
    // table instead of leaving the old one.
    OtherControllerInputs out = kept;
    EXPECT_FALSE(ParseOtherControllerInputs(bad.data(), 484, &out)) << c.what;
    EXPECT_EQ(out.count, 0u) << c.what;
  }
  // None, one byte short and one byte long. At 485 the first 484 bytes are a good value, and it is
  // refused even so: the size must match exactly.
  for (const std::uint32_t size : {0u, 483u, 485u}) {
    Bytes sized = good;
    sized.resize(size, 0);
    EXPECT_FALSE(ParseOtherControllerInputs(sized.data(), size, &read)) << size;
  }
  EXPECT_FALSE(ParseOtherControllerInputs(nullptr, 0, &read));
}

TEST(ControllerClick, EachControllerKeepsItsShiftAsItKeepsItsInputs) {
  // Pad 1 with LB as its shift and buttons 1 to 6 otherwise, a stick with a shift of its own.
  const Listing listing{{Device(1, 11, "Stick")}, 0x3};  // Stick, Xbox 1, Xbox 2
  ControllerEntry listed[kMaxControllers];
  const std::uint32_t count =
      ListControllers(listing.devices.data(), 1, listing.slots, listed, kMaxControllers);
  const InputDescriptor lb{static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
  const InputDescriptor button12{static_cast<std::uint8_t>(InputKind::kButton), 11, 0, 0};
  ControllerSetting now = Setting(Pad(0), Defaults(), true);
  // Set after Setting, which leaves the shift empty. With the inputs at their defaults, this shift
  // is the sole reason for pad 1 to be kept.
  now.shift = lb;
  OtherControllerInputs kept;
  // Each click's kept entries through both values' bytes, as the editor writes and reads them.
  auto click = [&](int row) {
    ControllerRow rows[kMaxControllers + 1];
    std::uint32_t selected = 0;
    int readRow = -1;
    const std::uint32_t n =
        ControllerRows(listed, count, now.choice, rows, kMaxControllers + 1, &selected, &readRow);
    const ControllerClick c = ClickControllerRow(now, kept, rows, n, readRow, row);
    if (!c.changes) {
      return false;
    }
    Six inputs;
    std::memcpy(inputs.v, c.inputs, sizeof inputs.v);
    now = Setting(c.choice, inputs, true);
    // The shift comes back beside the inputs in the click's result; without this line the rebuilt
    // setting would have none and the next click would keep none.
    now.shift = c.shift;
    const OtherControllerInputsRecord record = MakeOtherControllerInputsRecord(c.kept);
    const OtherControllerShiftRecord shifts = MakeOtherControllerShiftRecord(c.kept);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this lambda
    // returns a bool. The inputs go first: parsing them rebuilds the table without shifts, and the
    // shift value then fills in the entries it finds there.
    EXPECT_TRUE(ParseOtherControllerInputs(reinterpret_cast<const std::uint8_t*>(&record),
                                           sizeof record, &kept));
    EXPECT_TRUE(ParseOtherControllerShift(reinterpret_cast<const std::uint8_t*>(&shifts),
                                          sizeof shifts, &kept));
    return true;
  };
  // Rows: the stick, then Xbox 1 and Xbox 2.
  ASSERT_FALSE(click(1)) << "a click on the pad chosen keeps its shift";
  // Leaves pad 1 for Xbox 2.
  ASSERT_TRUE(click(2));
  EXPECT_EQ(now.shift.kind, 0) << "the other pad starts with no shift";
  ASSERT_EQ(kept.count, 1u) << "a pad on buttons 1 to 6 with a shift is kept";
  EXPECT_EQ(kept.entry[0].shift.index, 4);
  ASSERT_TRUE(click(0));
  // An edit by the user while the stick is in use; the next click must carry it into the stick's
  // entry.
  now.shift = button12;
  ASSERT_TRUE(click(1));
  EXPECT_EQ(now.shift.kind, lb.kind);
  EXPECT_EQ(now.shift.index, lb.index) << "pad 1's LB back";
  ASSERT_TRUE(click(0));
  EXPECT_EQ(now.shift.index, button12.index) << "the stick's button 12 back";
  bool byProduct = false;
  const int pad1 = FindKeptInputs(kept, Pad(0), &byProduct);
  // Fatal, since -1 would be used as an index on the next line.
  ASSERT_GE(pad1, 0);
  EXPECT_EQ(kept.entry[pad1].shift.index, 4);
  // A pad left with no shift and buttons 1 to 6 still leaves nothing.
  ASSERT_TRUE(click(2));
  ASSERT_TRUE(click(1));
  // Pad 2 was visited and left twice, each time with default inputs and no shift, and still has no
  // entry.
  EXPECT_EQ(FindKeptInputs(kept, Pad(1), &byProduct), -1);
}

TEST(OtherControllerInputs, TheShiftValueIsTakenWholeAndOnlyForControllersKept) {
  const InputDescriptor lb{static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
  const InputDescriptor up{static_cast<std::uint8_t>(InputKind::kDpad), 0, 0, 0};
  OtherControllerInputs kept;
  KeepInputs(&kept, Pad(2), TriggerOn2().v);  // no shift: no entry in the shift value
  KeepInputs(&kept, Stick(1, 11), Defaults().v, up);
  // Kept last, so pad 1 is entry 0, the stick entry 1 and pad 3 entry 2. The shift value lists
  // just the first two, as pad 3 has no shift.
  KeepInputs(&kept, Pad(0), Defaults().v, lb);
  ASSERT_EQ(kept.count, 3u);
  const OtherControllerShiftRecord record = MakeOtherControllerShiftRecord(kept);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  const Bytes good(bytes, bytes + sizeof record);
  EXPECT_EQ(good[4], static_cast<std::uint8_t>(ControllerKind::kXInput));
  // An entry takes 40 bytes: 36 for the controller, laid out as in the inputs value, and 4 for the
  // shift. After the 4 bytes of magic the second one starts at 44.
  EXPECT_EQ(good[4 + 40], static_cast<std::uint8_t>(ControllerKind::kDirectInput));
  EXPECT_EQ(good[4 + 80], 0) << "two entries, then empty ones";
  // Read back beside the inputs value: each shift on its own controller.
  const OtherControllerInputsRecord inputsRecord = MakeOtherControllerInputsRecord(kept);
  OtherControllerInputs read;
  ASSERT_TRUE(ParseOtherControllerInputs(reinterpret_cast<const std::uint8_t*>(&inputsRecord),
                                         sizeof inputsRecord, &read));
  EXPECT_EQ(read.entry[0].shift.kind, 0) << "the inputs value alone has no shift";
  // 324 is 4 bytes of magic and 8 entries of 40.
  ASSERT_TRUE(ParseOtherControllerShift(good.data(), 324, &read));
  EXPECT_EQ(read.entry[0].shift.index, lb.index);
  EXPECT_EQ(read.entry[1].shift.kind, up.kind);
  EXPECT_EQ(read.entry[2].shift.kind, 0);
  // An entry for a controller no longer kept (the inputs value written without it) is passed over.
  OtherControllerInputs fewer;
  KeepInputs(&fewer, Stick(1, 11), TriggerOn2().v);
  ASSERT_TRUE(ParseOtherControllerShift(good.data(), 324, &fewer));
  // The shift value can add to an entry but never makes one: pad 1's shift is in the bytes, yet
  // the table still holds the stick alone.
  ASSERT_EQ(fewer.count, 1u);
  EXPECT_EQ(fewer.entry[0].shift.kind, up.kind);

  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  const std::size_t e1 = 4 + 40;
  const std::size_t last = 4 + 40 * 7;
  // The slot case changes the first entry, the pad, where slots run from 0 to 3. A kind of 0 in
  // the second entry's shift is refused too, because a controller without a shift has no entry in
  // this value.
  for (const Case& c : std::vector<Case>{{"magic", 3, '2'},
                                         {"kind", e1, 3},
                                         {"slot", 4 + 1, 4},
                                         {"reserved", e1 + 2, 1},
                                         {"the shift's kind", e1 + 36, 9},
                                         {"no shift in an entry", e1 + 36, 0},
                                         {"an empty entry not zero", last + 10, 1},
                                         {"an entry after an empty one", last, 2}}) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    // Starts with two shifts set, so the checks below show that a refused value clears them.
    OtherControllerInputs out = read;
    EXPECT_FALSE(ParseOtherControllerShift(bad.data(), 324, &out)) << c.what;
    EXPECT_EQ(out.count, 3u) << c.what << ": the inputs stay";
    // Looks at each entry because most of the bad bytes come after the first one: a parser that
    // applied shifts as it went would leave pad 1's behind.
    for (std::uint32_t i = 0; i < out.count; ++i) {
      EXPECT_EQ(out.entry[i].shift.kind, 0) << c.what << " entry " << i;
    }
  }
  for (const std::uint32_t size : {0u, 323u, 325u}) {
    Bytes sized = good;
    sized.resize(size, 0);
    OtherControllerInputs out = read;
    EXPECT_FALSE(ParseOtherControllerShift(sized.data(), size, &out)) << size;
    EXPECT_EQ(out.entry[0].shift.kind, 0) << size;
  }
  // No value at all counts as a refused one: the shifts read earlier must go here too.
  OtherControllerInputs out = read;
  EXPECT_FALSE(ParseOtherControllerShift(nullptr, 0, &out));
  EXPECT_EQ(out.entry[0].shift.kind, 0);
}

}  // namespace
