// The rule by which a controller change makes the host poll for the absent game.
#include "driverhost/poll_rule.h"

#include <gtest/gtest.h>

#include "driverhost/joystick_source.h"

namespace {

// Axis 3 comes before axis 0 in the parameters because most rows vary it: State(0x2, 1000, 1700)
// moves axis 0 and leaves axis 3 at rest. Axes 1 and 2 stay at 1000.
ControllerState State(std::uint32_t buttons, std::uint32_t a3 = 1000, std::uint32_t a0 = 1000) {
  return ControllerState{buttons, {a0, 1000, 1000, a3}};
}

// Besides the button bits, what counts is whether axis 3 lies below, inside or above a band from
// half to one and a half times the centre. Both ends belong to the band: with a centre of 1000,
// 500 and 1500 are inside, 499 and 1501 outside. Moving within one zone, as from 400 to 0, asks
// for no poll.
TEST(PollRule, ChangesOfThePollsButtonWordPoll) {
  // The fields are the centre of axis 3, whether that centre is still to be captured, and whether
  // output is on. With the centre still to be captured, axis 3 counts as resting whatever it
  // reads.
  constexpr PollView kOn{1000, false, true};
  // On axis 0 this count makes the poll fail, on axis 2 it does not. A poll that would fail is
  // worth making only when a button was down before the change.
  constexpr std::uint32_t kNever = kAbsentAxisReads;
  struct Row {
    const char* label;
    ControllerState before, after;
    PollView driver;
    bool poll;
  } const rows[] = {
      {"button down", State(0), State(0x2), kOn, true},
      {"button up", State(0x2), State(0), kOn, true},
      {"second button down while one is held", State(0x2), State(0x3), kOn, true},
      {"held, axis 0 moves", State(0x2), State(0x2, 1000, 1700), kOn, false},
      {"held, axis 3 moves inside its band", State(0x2, 600), State(0x2, 1450), kOn, false},
      {"unchanged", State(0x1, 300), State(0x1, 300), kOn, false},
      {"axis 3 below half its centre", State(0, 500), State(0, 499), kOn, true},
      {"axis 3 back to half its centre", State(0, 499), State(0, 500), kOn, true},
      {"axis 3 above one and a half times its centre", State(0, 1500), State(0, 1501), kOn, true},
      {"axis 3 back to one and a half times it", State(0, 1501), State(0, 1500), kOn, true},
      {"axis 3 from low to high", State(0, 100), State(0, 1900), kOn, true},
      {"axis 3 further below", State(0, 400), State(0, 0), kOn, false},
      {"a calibrated centre of 800", State(0, 1000), State(0, 1201), {800, false, true}, true},
      {"inside the band of 800", State(0, 1000), State(0, 1200), {800, false, true}, false},
      {"output off", State(0), State(0x2), {1000, false, false}, false},
      {"centre to be captured: axis 3 reads as at rest",
       State(0),
       State(0, 0),
       {0, true, true},
       false},
      {"centre to be captured: a button still counts",
       State(0, 200),
       State(0x4, 200),
       {0, true, true},
       true},
      {"a fifth button bit reaches no port line", State(0), State(0x10), kOn, false},
      {"an axis that never runs out: the poll fails", State(0), State(0x1, 1000, kNever), kOn,
       false},
      {"axis 3 beyond the driver's limit, nothing down before", State(0), State(0x1, 8193), kOn,
       false},
      // The failing poll lets go of the keys the driver holds for the button.
      {"axis 3 beyond the driver's limit with a button down", State(0x1), State(0x1, 8193), kOn,
       true},
      {"the controller lost with a button down", State(0x2), NoControllerState(), kOn, true},
      {"the controller lost at rest", State(0), NoControllerState(), kOn, false},
      {"axis 2 never running out does not fail the poll",
       State(0),
       {0x1, {1000, 1000, kNever, 1000}},
       kOn,
       true},
      {"a controller after an empty port", NoControllerState(), State(0x8), kOn, true},
      {"a controller at rest after an empty port", NoControllerState(), State(0), kOn, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(ChangeNeedsPoll(row.before, row.after, row.driver), row.poll);
  }
}

}  // namespace
