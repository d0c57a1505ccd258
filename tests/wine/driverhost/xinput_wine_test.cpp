// An XInput pad (the stand-in library in the system folder, scripted through shared memory) as the
// user's chosen controller: its assigned inputs press the six buttons, type the macro into notepad
// in front, and reach the joystick polls that the agent and the editor read; an unassigned input
// presses nothing; a new setting is taken when the host is told; an unplugged pad releases its
// buttons and is read again when it is back.
#include <windows.h>

#include <string>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "common/win32/controller_setting_store.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/support/test_pad.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kButton = static_cast<std::uint8_t>(InputKind::kButton);
constexpr std::uint8_t kTrigger = static_cast<std::uint8_t>(InputKind::kTrigger);
constexpr std::uint8_t kDpad = static_cast<std::uint8_t>(InputKind::kDpad);
constexpr std::uint8_t kNone = static_cast<std::uint8_t>(InputKind::kNone);

// The button word of a two-axis poll of joystick 0 (as the agent and the editor poll), or ~0 when
// the poll failed.
std::uint32_t PolledButtons() {
  const Answer answer = Poll(0);
  if (answer.status != 0 || answer.result != 0 || answer.out.size() != kJoyInfoExBytes) {
    return ~0u;
  }
  return ReadLinkWord(answer.out.data() + 32);
}

bool PollShows(std::uint32_t buttons) {
  return wt::WaitUntil([&] { return PolledButtons() == buttons; }, 3000, 10);
}

std::vector<Pass> PassesWithin(DWORD ms) {
  std::vector<Pass> passes;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    const std::vector<Pass> more = TakeKeys();
    passes.insert(passes.end(), more.begin(), more.end());
    Sleep(20);
  }
  return passes;
}

ControllerChoice Pad(std::uint8_t slot) {
  ControllerChoice choice;
  choice.kind = ControllerKind::kXInput;
  choice.slot = slot;
  return choice;
}

}  // namespace

WT_TEST(ChosenPadInputsPlayTheMacro) {
  TestPadScript pads;
  WT_REQUIRE(pads.Create("Local\\BrannocTestPad.xinput"));
  pads.Connect(0, true);
  pads.Set(0, {});

  // Button 1 is the right trigger, button 2 the d-pad's left, button 6 Y; A is nothing.
  const InputSet inputs = {{kTrigger, 1, 0, 30}, {kDpad, 3, 0, 0}, {kNone, 0, 0, 0},
                           {kNone, 0, 0, 0},     {kNone, 0, 0, 0}, {kButton, 3, 0, 0}};
  WT_REQUIRE(WriteControllerSetting(Pad(0), inputs));
  WT_REQUIRE(PublishHello());
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  BringToFront(notepad);
  TakeKeys();

  {
    wt::Case c("inputs read through the stand-in, as the polls see them");
    WT_CHECK(PollShows(0));
    WT_CHECK(pads.reads(0) > 0);
    pads.Set(0, {kPadDpadLeft, 0, 0, 0, 0, 0, 0});
    WT_CHECK(PollShows(0x2));
    pads.Set(0, {kPadY, 0, 0, 0, 0, 0, 0});  // button 6: the axis position the poll reads as 6
    WT_CHECK(PollShows(0x20));
    pads.Set(0, {});
    WT_CHECK(PollShows(0));
    TakeKeys();  // what those presses played is not this test's business
  }
  {
    wt::Case c("an unassigned input types nothing");
    pads.Set(0, {kPadA, 0, 0, 0, 0, 0, 0});
    const std::vector<Pass> passes = PassesWithin(600);
    WT_CHECK_EQ(PolledButtons(), 0u);
    pads.Set(0, {});
    WT_CHECK_EQ(passes.size(), 0u);
  }
  {
    wt::Case c("the right trigger types Hello into notepad");
    pads.Set(0, {0, 0, 255, 0, 0, 0, 0});
    Sleep(60);
    pads.Set(0, {});
    std::string text;
    wt::WaitUntil([&] { return (text = NotepadText(notepad)) == "Hello"; }, 3000);
    wt::TakeScreenshot("xinput-hello");
    wt::Case t("notepad text '" + text + "'");
    WT_CHECK(text == "Hello");
  }
  {
    wt::Case c("a new setting is taken when the host is told; a held trigger is let go");
    pads.Set(0, {0, 0, 255, 0, 0, 0, 0});
    WT_CHECK(PollShows(0x1));
    InputSet next;
    DefaultInputs(&next);  // A, B, X, Y, LB, RB
    WT_REQUIRE(WriteControllerSetting(Pad(0), next));
    WT_CHECK_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_CONTROLLER_CHANGED, {}, 0).result, 0u);
    WT_CHECK(PollShows(0));  // the trigger presses nothing now
    pads.Set(0, {kPadB, 0, 255, 0, 0, 0, 0});
    WT_CHECK(PollShows(0x2));
  }
  {
    wt::Case c("unplugged mid-press: released; back: read again");
    pads.Connect(0, false);
    WT_CHECK(wt::WaitUntil([] { return PolledButtons() != 0x2; }, 3000, 10));
    const std::uint32_t unplugged = PolledButtons();
    WT_CHECK(unplugged == ~0u || unplugged == 0u);
    pads.Set(0, {kPadX, 0, 0, 0, 0, 0, 0});
    pads.Connect(0, true);
    WT_CHECK(wt::WaitUntil([] { return PolledButtons() == 0x4; }, 4000, 20));
    pads.Set(0, {});
  }
  {
    wt::Case c("another slot chosen while absent: nothing is read, pad 1 stays unused");
    WT_REQUIRE(WriteControllerSetting(Pad(2), inputs));
    WT_CHECK_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_CONTROLLER_CHANGED, {}, 0).result, 0u);
    pads.Set(0, {0, 0, 255, 0, 0, 0, 0});
    Sleep(300);
    const std::uint32_t buttons = PolledButtons();
    WT_CHECK(buttons == ~0u || buttons == 0u);
    pads.Set(0, {});
  }

  WT_CHECK(CloseHost(host, 5000));
  EndNotepad(notepad);
}
