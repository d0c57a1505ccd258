// The controllers listed, each once, and which one the six buttons come from.
#include "common/controller_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Only byte 0 varies, so two of these are equal exactly when their n is equal. The fixed last byte
// keeps even n = 0 from giving an all-zero GUID.
ControllerGuid Guid(std::uint8_t n) {
  ControllerGuid guid{};
  guid.bytes[0] = n;
  guid.bytes[15] = 0xA0;
  return guid;
}

// Callers number instances from 1 and products from 11, so a match on the wrong one of the two
// GUIDs can't pass by accident. The name is copied without a length check and must fit the entry's
// buffer with its terminator.
DirectInputEntry Entry(std::uint8_t instance, std::uint8_t product, const char* name, bool xinput) {
  DirectInputEntry entry{};
  entry.instance = Guid(instance);
  entry.product = Guid(product);
  std::strcpy(entry.name, name);
  entry.xinput = xinput;
  return entry;
}

// The two accepted paths differ in letter case, so the match must ignore it. The refused ones
// include a path with mi_ where the others have ig_, a bare "IG" too short to hold the whole mark,
// an empty string and null.
TEST(ControllerList, AnXInputDeviceIsToldByItsPath) {
  EXPECT_TRUE(IsXInputDevicePath("\\\\?\\hid#vid_045e&pid_028e&ig_00#7&1a2b&0&0000#{4d1e55b2}"));
  EXPECT_TRUE(IsXInputDevicePath("HID#VID_045E&PID_02FF&IG_00"));
  EXPECT_FALSE(IsXInputDevicePath("\\\\?\\hid#vid_054c&pid_09cc&mi_03#8&2f&0&0000"));
  EXPECT_FALSE(IsXInputDevicePath("IG"));
  EXPECT_FALSE(IsXInputDevicePath(""));
  EXPECT_FALSE(IsXInputDevicePath(nullptr));
}

TEST(ControllerList, EachControllerIsListedOnceAndAnXInputPadAsItsSlot) {
  const DirectInputEntry entries[] = {Entry(1, 11, "Xbox pad via DirectInput", true),
                                      Entry(2, 12, "Wireless Pad", false),
                                      Entry(3, 13, "Button Box", false)};
  ControllerEntry out[kMaxControllers];
  // 0x5 has bits 0 and 2 set, so slots 0 and 2 are connected. The first entry is flagged as XInput
  // and drops out, since its pad is listed by slot: two DirectInput entries plus two slots make 4.
  const std::uint32_t count = ListControllers(entries, 3, 0x5, out, kMaxControllers);
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(out[0].kind, ControllerKind::kDirectInput);
  EXPECT_STREQ(out[0].name, "Wireless Pad");
  // The index counts positions in the array passed in, not in the list made from it. The skipped
  // XInput entry still takes position 0, so the first listed controller has index 1.
  EXPECT_EQ(out[0].directInputIndex, 1u);
  EXPECT_STREQ(out[1].name, "Button Box");
  EXPECT_EQ(out[2].kind, ControllerKind::kXInput);
  EXPECT_EQ(out[2].slot, 0);
  EXPECT_EQ(out[3].kind, ControllerKind::kXInput);
  EXPECT_EQ(out[3].slot, 2);
  // Cut at the room given.
  EXPECT_EQ(ListControllers(entries, 3, 0xF, out, 2), 2u);
  EXPECT_EQ(ListControllers(nullptr, 0, 0, out, kMaxControllers), 0u);

  // The choice made from an entry names that entry and no other.
  for (std::uint32_t i = 0; i < count; ++i) {
    // All 16 pairs are tried, so a choice that also matched a neighbour would fail, as would one
    // that missed its own entry.
    const ControllerChoice choice = ChoiceFor(out[i]);
    for (std::uint32_t j = 0; j < count; ++j) {
      EXPECT_EQ(ChoiceNames(choice, out[j]), i == j) << i << " " << j;
    }
  }
}

TEST(ControllerList, TheChosenControllerIsReadOrNoneStandsInForIt) {
  const DirectInputEntry entries[] = {Entry(1, 11, "Xbox pad via DirectInput", true),
                                      Entry(2, 12, "Wireless Pad", false),
                                      Entry(3, 13, "Button Box", false)};
  // Left as constructed, which is how the cases below express that no choice was made.
  ControllerChoice first;
  ControllerChoice box;
  box.kind = ControllerKind::kDirectInput;
  box.instance = Guid(3);
  box.product = Guid(13);
  ControllerChoice boxElsewhere = box;  // replugged: a new instance of the same product
  boxElsewhere.instance = Guid(9);
  ControllerChoice pad2;
  pad2.kind = ControllerKind::kXInput;
  pad2.slot = 2;
  // The choice is held by reference, so the choices above must outlive the table.
  struct Case {
    const char* what;
    const ControllerChoice& choice;
    std::uint32_t count;
    std::uint32_t slots;
    ControllerKind kind;
    std::uint32_t index;
    std::uint8_t slot;
  };
  // The slots column is a bit mask: in 0x6 bits 1 and 2 are set, and the lower, slot 1, is picked.
  // With no choice, entry 0 wins even though it is flagged as XInput. A count of 2 hides the box,
  // the third entry, and then none of the four connected pads may replace it.
  const std::vector<Case> cases = {
      {"no choice: DirectInput's first, as before", first, 3, 0x1, ControllerKind::kDirectInput, 0,
       0},
      {"no choice, no DirectInput: the first pad", first, 0, 0x6, ControllerKind::kXInput, 0, 1},
      {"no choice, nothing", first, 0, 0, ControllerKind::kFirst, 0, 0},
      {"the box by its instance", box, 3, 0xF, ControllerKind::kDirectInput, 2, 0},
      {"the box by its product", boxElsewhere, 3, 0, ControllerKind::kDirectInput, 2, 0},
      {"the box unplugged: none", box, 2, 0xF, ControllerKind::kFirst, 0, 0},
      {"pad 3 connected", pad2, 3, 0x4, ControllerKind::kXInput, 0, 2},
      {"pad 3 absent: none, though pad 1 is there", pad2, 3, 0x1, ControllerKind::kFirst, 0, 0},
  };
  for (const Case& c : cases) {
    // Where nothing can be read the kind is kFirst, and index and slot must both be 0.
    const ControllerTarget target = PickController(c.choice, entries, c.count, c.slots);
    EXPECT_EQ(target.kind, c.kind) << c.what;
    EXPECT_EQ(target.directInputIndex, c.index) << c.what;
    EXPECT_EQ(target.slot, c.slot) << c.what;
  }
}

}  // namespace

namespace {

TEST(ControllerList, TheEditorsRowsShowTheChosenOneAndAnUnpluggedChoice) {
  const DirectInputEntry entries[] = {Entry(2, 12, "Wireless Pad", false),
                                      Entry(3, 13, "Button Box", false)};
  ControllerEntry listed[kMaxControllers];
  const std::uint32_t count = ListControllers(entries, 2, 0x2, listed, kMaxControllers);
  ASSERT_EQ(count, 3u);  // pad, box, Xbox controller 2
  ControllerChoice box = ChoiceFor(listed[1]);
  ControllerChoice boxElsewhere = box;  // chosen in another port: read by its product
  boxElsewhere.instance = Guid(9);
  ControllerChoice pad4;
  pad4.kind = ControllerKind::kXInput;
  pad4.slot = 3;
  ControllerChoice gone;
  gone.kind = ControllerKind::kDirectInput;
  gone.instance = Guid(8);
  std::strcpy(gone.name, "Old Stick");
  struct Case {
    const char* what;
    std::uint32_t count;
    const ControllerChoice& choice;
    std::vector<RowKind> kinds;
    std::uint32_t selected;
  };
  const ControllerChoice first;
  const std::vector<Case> cases = {
      {"no choice: the first row",
       3,
       first,
       {RowKind::kConnected, RowKind::kConnected, RowKind::kConnected},
       0},
      {"the box chosen",
       3,
       box,
       {RowKind::kConnected, RowKind::kConnected, RowKind::kConnected},
       1},
      {"the box chosen in another port: the box read by its product",
       3,
       boxElsewhere,
       {RowKind::kConnected, RowKind::kConnected, RowKind::kConnected},
       1},
      {"pad 4 chosen, unplugged",
       3,
       pad4,
       {RowKind::kConnected, RowKind::kConnected, RowKind::kConnected, RowKind::kAbsentChoice},
       3},
      {"nothing connected, no choice", 0, first, {RowKind::kFirstController}, 0},
      {"nothing connected, a stick chosen", 0, gone, {RowKind::kAbsentChoice}, 0},
  };
  for (const Case& c : cases) {
    ControllerRow rows[kMaxControllers + 1];
    std::uint32_t selected = 99;
    const std::uint32_t n =
        ControllerRows(listed, c.count, c.choice, rows, kMaxControllers + 1, &selected);
    ASSERT_EQ(n, c.kinds.size()) << c.what;
    for (std::uint32_t i = 0; i < n; ++i) {
      EXPECT_EQ(rows[i].kind, c.kinds[i]) << c.what << " row " << i;
    }
    EXPECT_EQ(selected, c.selected) << c.what;
  }
  // The unplugged choice keeps its name and what names it.
  ControllerRow rows[2];
  std::uint32_t selected = 0;
  ASSERT_EQ(ControllerRows(listed, 3, gone, rows, 2, &selected), 2u);  // cut, the choice kept
  EXPECT_EQ(selected, 1u);
  EXPECT_STREQ(rows[1].entry.name, "Old Stick");
  EXPECT_TRUE(ChoiceNames(gone, rows[1].entry));
}

}  // namespace
