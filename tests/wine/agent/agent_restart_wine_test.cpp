// The agent killed and started again while the editor runs: the editor's messages (the reload
// notice of publishing, macro output on and off) reach the new agent without the editor being
// restarted. The editor's side is its own code on the real platform, in this process.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/profile_file.h"
#include "editor/store/agent_messages.h"
#include "editor/store/publish.h"
#include "editor/win32/platform/win32_editor_platform.h"
#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

using agent_test::ControlCalls;
using agent_test::IsEnable;
using agent_test::WaitForControlCalls;

constexpr std::uint32_t kSetTable = 0x8002;

// A profile whose assignment 4 types the one key `scan`.
ProfileFile OneKeyProfile(std::uint8_t scan) {
  ProfileFile p{};
  PackedRecord& keys = p.assignment[kFirstPanelAssignment].keys;
  keys.totalKeys = 1;
  keys.stepKeys[0] = 1;
  keys.keys[0] = scan;
  return p;
}

// Slot 0 of record 4 in a table the driver was sent.
std::uint8_t FirstKeyOfRecord4(const FakeDriver::Call& call) {
  return call.in.size() == sizeof(MacroTable) ? call.in[91 * 4 + 11] : 0;
}

// The editor publishes; the running agent must send the driver the new table.
void PublishReachesTheAgent(Win32EditorPlatform& editor, FakeDriver& driver, std::uint8_t scan) {
  driver.ClearCalls();
  WT_CHECK_EQ(PublishAssignments(editor, OneKeyProfile(scan)), 1);
  WT_REQUIRE(WaitForControlCalls(driver, 1, 3000));
  const FakeDriver::Call table = ControlCalls(driver)[0];
  WT_CHECK_EQ(table.code, kSetTable);
  WT_CHECK_EQ(FirstKeyOfRecord4(table), scan);
}

// The editor switches output off, then on; the agent must pass both on.
void EnableReachesTheAgent(Win32EditorPlatform& editor, FakeDriver& driver) {
  for (std::uint32_t value : {0u, 1u}) {
    wt::Case label("enable " + std::to_string(value));
    driver.ClearCalls();
    WT_CHECK(PostToAgent(editor, WM_AGENT_ENABLE, value));
    WT_REQUIRE(WaitForControlCalls(driver, 1, 3000));
    WT_CHECK(IsEnable(ControlCalls(driver)[0], value));
  }
}

}  // namespace

WT_TEST(EditorMessagesReachARestartedAgent) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  Win32EditorPlatform editor(GetModuleHandleA(nullptr));

  agent_test::RunningAgent first = agent_test::StartAgent();
  WT_REQUIRE(first.window != nullptr);
  WT_REQUIRE(WaitForControlCalls(driver, 2, 5000));  // its first supply
  PublishReachesTheAgent(editor, driver, 0x1E);
  EnableReachesTheAgent(editor, driver);

  // Killed as a crash or the task manager ends it: its window goes without any goodbye.
  first.process.Kill();
  WT_CHECK(!IsWindow(first.window));
  WT_CHECK(!PostToAgent(editor, WM_AGENT_ENABLE, 1));  // nobody to take it

  driver.ClearCalls();
  agent_test::RunningAgent second = agent_test::StartAgent();
  WT_REQUIRE(second.window != nullptr);
  WT_CHECK(second.window != first.window);
  WT_REQUIRE(WaitForControlCalls(driver, 2, 5000));
  PublishReachesTheAgent(editor, driver, 0x30);
  EnableReachesTheAgent(editor, driver);
  second.process.Kill();
}
