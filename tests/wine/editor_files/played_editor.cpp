/*
 * Starts the programs one after another, giving up at the first that fails, and then selects the
 * player with a click and a key.
 */
#include "tests/wine/editor_files/played_editor.h"

#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/editor_files/real_editor.h"

namespace {

constexpr int kGameTree = 314;

// Takes the caller's line, so the report points at the step that failed and not here.
HWND Failed(int line, const char* what) {
  wt::Fail(__FILE__, line, what);
  return nullptr;
}

}  // namespace

HWND StartEditorOnAnn(wt::Process& host, wt::Process& agent, wt::Process& editorProcess) {
  if (!ImportSettings()) {
    return Failed(__LINE__, "the settings were not imported");
  }
  host = hostlink::StartHost("--control");
  if (!host.started()) {
    return Failed(__LINE__, "the driver host did not start");
  }
  agent = hostlink::StartAgent(1000);
  if (!agent.started()) {
    return Failed(__LINE__, "the agent did not start");
  }
  HWND editor = StartEditor(&editorProcess);
  if (editor == nullptr) {
    return Failed(__LINE__, "the editor's window did not come");
  }
  Sleep(600);
  // The click, 6 pixels above the tree's bottom edge, gives it the keyboard; Up then moves off the
  // remembered player.
  WT_CHECK(ClickControl(editor, kGameTree, 6));
  WT_CHECK(wt::Xdotool({"key", "Up"}));
  Sleep(600);
  return editor;
}
