#include "editor/session/hover_pace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ticks of a run as a string: 'a' asked, '.' not; `woken` names the ticks before which a
// pointer message came.
std::string Ticks(HoverPace& pace, int ticks, const std::string& woken = {}) {
  std::string asked;
  for (int tick = 0; tick < ticks; ++tick) {
    if (tick < static_cast<int>(woken.size()) && woken[tick] == 'w') {
      pace.Wake();
    }
    asked += pace.AskNow() ? 'a' : '.';
  }
  return asked;
}

TEST(HoverPace, AsksAtOnceAfterPointerMessagesAndEveryFifthTickWithout) {
  HoverPace resting;
  EXPECT_EQ(Ticks(resting, 12), "a....a....a.");

  HoverPace moving;
  EXPECT_EQ(Ticks(moving, 8, "-www-w--"), "aaaa.a..");

  // A message restarts the count: the next quiet ask is five ticks after the last one.
  HoverPace restarted;
  EXPECT_EQ(Ticks(restarted, 10, "---w"), "a..a....a.");
}

TEST(HoverPace, TellsPointerMessagesFromOthers) {
  const struct {
    unsigned message;
    bool pointer;
  } cases[] = {
      {0x0200, true},                                     // WM_MOUSEMOVE
      {0x0201, true},                                     // WM_LBUTTONDOWN
      {0x020A, true},                                     // WM_MOUSEWHEEL
      {0x020E, true},                                     // WM_MOUSEHWHEEL
      {0x00A0, true},                                     // WM_NCMOUSEMOVE
      {0x00AD, true},                                     // WM_NCXBUTTONDBLCLK
      {0x020F, false},                                    // past the pointer's range
      {0x009F, false}, {0x00AE, false}, {0x0113, false},  // WM_TIMER
      {0x0100, false},                                    // WM_KEYDOWN
      {0x02A3, false},  // WM_MOUSELEAVE: posted by tracking, not by the pointer's move
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPointerMessage(c.message), c.pointer) << std::hex << c.message;
  }
}

}  // namespace
