// Forced keys take their virtual keys from the layout of the program in front, asked once a pass.
#include "driverhost/key_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

constexpr KeyboardLayouts::Layout kUs = 0x0409;
constexpr KeyboardLayouts::Layout kFrench = 0x040C;

// Two layouts as far as the test needs them: on AZERTY the codes of Q and A swap their letters.
struct TwoLayouts final : KeyboardLayouts {
  Layout front = kUs;
  int asked = 0;
  Layout ForegroundLayout() override {
    ++asked;
    return front;
  }
  std::uint16_t VirtualKey(std::uint8_t scanCode, bool extended, Layout layout) override {
    static const std::map<std::pair<Layout, int>, std::uint16_t> keys = {
        {{kUs, 0x10}, 'Q'},     {{kUs, 0x1E}, 'A'},        {{kUs, 0x1D}, 0xA2},
        {{kFrench, 0x10}, 'A'}, {{kFrench, 0x1E}, 'Q'},    {{kFrench, 0x1D}, 0xA2},
        {{kUs, 0xE048}, 0x26},  {{kFrench, 0xE048}, 0x26}, {{kUs, 0x48}, 0x68},
    };
    const auto found = keys.find({layout, extended ? 0xE000 | scanCode : scanCode});
    return found != keys.end() ? found->second : 0;
  }
};

TEST(KeyLayout, TheLayoutInFrontDecidesTheVirtualKey) {
  TwoLayouts layouts;
  struct Row {
    KeyboardLayouts::Layout front;
    std::uint8_t scanCode;
    bool extended;
    std::uint16_t key;
  } const rows[] = {
      {kUs, 0x10, false, 'Q'},     {kFrench, 0x10, false, 'A'}, {kUs, 0x1E, false, 'A'},
      {kFrench, 0x1E, false, 'Q'}, {kUs, 0x48, true, 0x26},  // up arrow, under its 0xE0 form
      {kUs, 0x1D, true, 0xA2},    // no 0xE0 form listed: the plain code's key
      {kFrench, 0x2C, false, 0},  // a code the layout does not map
  };
  for (const Row& row : rows) {
    layouts.front = row.front;
    const KeyInput key = PassKeys(layouts).Make(row.scanCode, row.extended, true);
    EXPECT_EQ(key, (KeyInput{row.key, row.scanCode, row.extended, true}))
        << std::hex << row.front << " " << int(row.scanCode);
  }
}

TEST(KeyLayout, OnePassKeepsTheLayoutItBeganWith) {
  TwoLayouts layouts;
  layouts.front = kFrench;
  const PassKeys pass(layouts);
  layouts.front = kUs;  // the user switches windows in the middle of the pass
  EXPECT_EQ(pass.Make(0x10, false, false).virtualKey, 'A');
  EXPECT_EQ(pass.Make(0x1E, false, false).virtualKey, 'Q');
  EXPECT_EQ(layouts.asked, 1);
  EXPECT_EQ(PassKeys(layouts).Make(0x10, false, false).virtualKey, 'Q');  // the next pass: US
}

}  // namespace
