// The whole chain, first to last: a published button map, the agent, the driver host and a
// program in front. Button 1 carries "Hello" (shift+H, E, L, L, O); it is pressed and released at
// once (the host polls at the press, the agent's polls find it up), and notepad's text must then be
// "Hello".
#include <windows.h>

#include <string>

#include "tests/wine/driverhost/host_link.h"

using namespace hostlink;

WT_TEST(ButtonTypesHelloIntoNotepad) {
  WT_REQUIRE(PublishHello());
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  BringToFront(notepad);
  TakeKeys();

  WT_REQUIRE(SetController(0x1) == 0);
  SetController(0);
  std::vector<Pass> passes;
  wt::WaitUntil(
      [&] {
        const std::vector<Pass> more = TakeKeys();
        passes.insert(passes.end(), more.begin(), more.end());
        return passes.size() >= 10;
      },
      3000, 20);
  Sleep(200);
  const std::vector<Pass> rest = TakeKeys();
  passes.insert(passes.end(), rest.begin(), rest.end());
  wt::Case c("passes " + Show(passes));
  WT_REQUIRE(!passes.empty());
  WT_CHECK(passes[0].keys == (Bytes{0x2A, 0x23}));
  WT_CHECK_EQ(passes.size(), 10u);  // one playing: five chords down and up

  std::string text;
  wt::WaitUntil([&] { return (text = NotepadText(notepad)).rfind("Hello", 0) == 0; }, 3000);
  wt::TakeScreenshot("notepad-hello");
  wt::Case t("notepad text '" + text + "'");
  WT_CHECK(text.rfind("Hello", 0) == 0);
  WT_CHECK(text == "Hello");

  WT_CHECK(CloseHost(host, 5000));
  EndNotepad(notepad);
}
