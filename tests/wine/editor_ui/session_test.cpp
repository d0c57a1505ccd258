// The main window as a user works in it: real keys and clicks through xdotool, recording, the
// tree, the edit commands, the driver warning, activation and controller buttons.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/driver_link_protocol.h"
#include "common/driver_link_request.h"
#include "common/messages.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "driverhost/joystick_axes.h"
#include "editor/session/window_rules.h"
#include "editor/skin/panel_hit.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/pointer_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Builds an assignment of one step, with the given keys pressed together as a chord. {0x1D, 0x2E}
// gives totalKeys 2 and stepKeys[0] 2; an empty list leaves both at 0, which is how the tests make
// a button without keys. The text is stored as given, so the caller must add the trailing space
// the panels use.
ButtonAssignment Assignment(const char* text, std::initializer_list<std::uint8_t> keys) {
  ButtonAssignment a{};
  std::snprintf(a.text, sizeof a.text, "%s", text);
  for (std::uint8_t key : keys) {
    a.keys.keys[a.keys.totalKeys++] = key;
  }
  a.keys.stepKeys[0] = a.keys.totalKeys;
  return a;
}

// Writes a player's file with `panel1` on panel 1 and "None " elsewhere.
void WritePlayer(const char* game, const char* player, const ButtonAssignment& panel1) {
  // CreateDirectoryA makes one level at a time, so the parent comes first. The results are ignored
  // because the folders may be left from an earlier test.
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath(std::string("profile\\") + game).c_str(), nullptr);
  ProfileFile file{};
  std::snprintf(file.name, sizeof file.name, "%s", player);
  for (ButtonAssignment& a : file.assignment) {
    std::snprintf(a.text, sizeof a.text, "None ");
  }
  // Set after the loop, which would otherwise overwrite panel 1's text with "None ".
  file.assignment[kFirstPanelAssignment] = panel1;
  const std::string path = wt::UserPath(std::string("profile\\") + game + "\\" + player + ".vpr");
  WT_CHECK(
      wt::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(&file), sizeof file)));
}

// Reads the keys back from the panel control itself, so a check sees what the window holds and not
// what the session or the file says.
ButtonAssignment Shown(CButtonPanel& panel) {
  ButtonAssignment a{};
  panel.GetAssignment(a);
  return a;
}

// The platform's name of a key as the hook sees it.
std::string KeyName(std::uint32_t scan, bool extended = false) {
  // GetKeyNameTextA takes the layout of a key message's lParam: the scan code from bit 16 up, the
  // extended flag in bit 24. 0x1D becomes 0x001D0000. The name depends on the keyboard layout,
  // which is why the tests compare with this and not with fixed letters.
  char name[32] = {};
  GetKeyNameTextA(static_cast<LONG>((scan << 16) | (extended ? 1u << 24 : 0u)), name, sizeof name);
  return name;
}

// Gives a point that ClickAt can use to select the item. The item must be visible in the tree,
// since TVM_GETITEMRECT gives no rectangle for one that is scrolled away or under a closed parent.
POINT CentreOfTreeItem(HWND tree, HTREEITEM item) {
  RECT r{};
  std::memcpy(&r, &item, sizeof item);  // the item goes in, its rectangle comes out
  // TRUE asks for the rectangle of the item's text alone, so the centre falls on the label and not
  // on empty space to its right. The result is in the tree's client coordinates and still has to
  // be turned into screen coordinates.
  SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tree, &p);
  return p;
}

HTREEITEM TreeItemNamed(CGameTree& tree, const char* game, const char* player) {
  return reinterpret_cast<HTREEITEM>(FindItemByNames(tree, game, player));  // NOLINT
}

// Loads a string in the language chosen last, so a test must call SetLanguage before it compares
// with the result.
std::string Text(int baseId) {
  char text[256] = {};
  LoadLanguageString(static_cast<UINT>(baseId), text, sizeof text);
  return text;
}

// The visible popup menu window, or null.
HWND OpenMenuWindow() {
  // "#32768" is the system's window class for popup menus. A menu window that exists but is hidden
  // counts as no menu, so the steps can wait on this both for a menu to open and for it to close.
  HWND menu = FindWindowA("#32768", nullptr);
  return (menu != nullptr && IsWindowVisible(menu)) ? menu : nullptr;
}

// Records twice through real key events: a chord on panel 1, ended with Pause, and then eleven
// separate keys on panel 2, one more than the plain record can hold. The second recording is still
// open when the steps run out.
WT_TEST(RecordingTypedOnTheKeyboard) {
  SetLanguage(0);
  // The selection and the profile file must be in place before the dialog runs, because the window
  // picks its player from them as it starts.
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("None ", {}));
  CMainDialog dialog(nullptr);
  RunWithSteps(
      dialog,
      {[&] {
         WT_REQUIRE(std::string(dialog.m_store.CurrentPlayer()) == "Ann");
         PumpDialogFor(dialog, 300);
         WT_CHECK(ShootWindow("editor-tree", dialog.GetSafeHwnd()));
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         // Panels count from 1 here, and 0 means that none is selected. m_keyboardActive is 0
         // while a recording runs and 1 again once it has ended.
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 1);
         WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);
         // Ctrl stays down while C is pressed, so both keys land in one chord. The pumps between
         // the calls let the window handle each event before the next is sent.
         WT_CHECK(wt::Xdotool({"keydown", "ctrl"}));
         PumpDialogFor(dialog, 100);
         WT_CHECK(wt::Xdotool({"key", "c"}));
         PumpDialogFor(dialog, 100);
         WT_CHECK(wt::Xdotool({"keyup", "ctrl"}));
         PumpDialogFor(dialog, 300);
         const ButtonAssignment a = Shown(dialog.m_panel1);
         // A chord's text is the key names joined with "+" and followed by one space, as in
         // "Ctrl+C ".
         WT_CHECK_EQ(std::string(a.text), KeyName(0x1D) + "+" + KeyName(0x2E) + " ");
         WT_CHECK_EQ(static_cast<int>(a.keys.totalKeys), 2);
         WT_CHECK_EQ(static_cast<int>(a.keys.keys[0]), 0x1D);
         WT_CHECK_EQ(static_cast<int>(a.keys.keys[1]), 0x2E);
         WT_CHECK(dialog.m_session.Changed());
         // The picture with the prompt shown (it blinks: 200 ms on, 200 ms off).
         for (int i = 0; i < 20 && MessageAreaText(dialog) != Text(IDS_RECORDING_PROMPT); ++i) {
           // Twenty rounds of 20 ms make 400 ms, one full blink, so the prompt should come up
           // within the loop whatever phase it starts in.
           PumpDialogFor(dialog, 20);
         }
         WT_CHECK(ShootWindow("editor-recording", dialog.GetSafeHwnd()));
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         // Pause ends the recording at once: the prompt goes with it, and the line says to save.
         PumpDialogFor(dialog, 100);
         WT_CHECK_EQ(dialog.m_recordingHook.RecordSteps(),
                     kRecordingClosed);  // closed: takes no more keys
         WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
         WT_CHECK(!dialog.m_recordingHook.Installed());
         WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORDED_UNSAVED));
         WT_CHECK(ShootWindow("session-after-pause", dialog.GetSafeHwnd()));
         // And it stays so: no blink comes after.
         PumpDialogFor(dialog, 700);
         WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORDED_UNSAVED));
         // A key typed after the end must not reach the panel: its text is compared below with the
         // copy taken before Pause was pressed.
         WT_CHECK(wt::Xdotool({"key", "a"}));
         PumpDialogFor(dialog, 300);
         WT_CHECK_EQ(std::string(Shown(dialog.m_panel1).text), std::string(a.text));
       },
       [&] {
         // Eleven single keys: all taken, the record holds the first ten (what an earlier version
         // plays) and the panel's timed macro all eleven.
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel2.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         // The count is taken before typing and compared after it, so a beep from an earlier
         // recording does not matter, while one for any of the eleven keys fails the check.
         const std::uint32_t beeps = dialog.m_recordingHook.Beeps();
         // Each key goes down and up before the next one, so these become eleven steps of one key
         // and not a chord.
         WT_CHECK(wt::Xdotool(
             {"key", "--delay", "60", "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a"}));
         PumpDialogFor(dialog, 500);
         WT_CHECK_EQ(dialog.m_recordingHook.Beeps(), beeps);
         const ButtonAssignment a = Shown(dialog.m_panel2);
         WT_CHECK_EQ(static_cast<int>(a.keys.totalKeys), 10);
         // Index 9 is the tenth key typed. The eleventh, A, has no place in this record and is
         // looked for in the timed macro below.
         WT_CHECK_EQ(static_cast<int>(a.keys.keys[9]), 0x19);    // P
         WT_CHECK_EQ(dialog.m_recordingHook.RecordSteps(), 11);  // still open
         // A bit mask with one bit for each panel, counted from 0: 0x02 is bit 1, panel 2. The
         // same index picks its entry in macro, and step[10] there is the eleventh key.
         WT_CHECK_EQ(static_cast<int>(dialog.m_store.CurrentMacros().present), 0x02);
         WT_CHECK_EQ(static_cast<int>(dialog.m_store.CurrentMacros().macro[1].stepCount), 11);
         WT_CHECK_EQ(static_cast<int>(dialog.m_store.CurrentMacros().macro[1].step[10].keys[0]),
                     0x1E);  // A
         PumpDialogFor(dialog, 200);
         WT_CHECK(ShootWindow("editor-long-text", dialog.GetSafeHwnd()));
       }});
}

// In a plain dialog Enter ends the run with IDOK, which is 1, and Escape with IDCANCEL, which is
// 2. The steps end it with 0, so the result shows who closed the window.
WT_TEST(EnterAndEscapeDoNotCloseTheEditor) {
  SetLanguage(0);
  SetSelection("", "");
  CMainDialog dialog(nullptr);
  HWND window = nullptr;
  const INT_PTR result =
      RunWithSteps(dialog, {[&] {
                              // Kept outside the step so that the last step can ask about this
                              // very window, whatever the dialog object holds by then.
                              window = dialog.GetSafeHwnd();
                              WT_REQUIRE(ClickAt(CentreOf(dialog.m_gameTree.GetSafeHwnd())));
                              // The keys are handled by the dialog's own loop once this step has
                              // returned. The empty step after it leaves one more timer period for
                              // that before the window is checked.
                              WT_CHECK(wt::Xdotool({"key", "Return", "Escape", "KP_Enter"}));
                            },
                            [] {},
                            [&] {
                              WT_CHECK(IsWindow(window));
                              WT_CHECK(IsWindowVisible(window));
                            }});
  WT_CHECK_EQ(result, static_cast<INT_PTR>(0));  // ended by the steps, not by a key
}

WT_TEST(DriverMissingHidesThePanelsUntilTheControllerIsClicked) {
  SetLanguage(0);
  SetSelection("Doom", "Bob");
  WritePlayer("Doom", "Bob", Assignment("Bob ", {0x30}));
  // Stopped before the dialog runs, because the window looks for the driver while it starts. The
  // warning then opens a loop of its own, and the thread timer delivers the first step inside that
  // loop.
  TestDriver().Stop();
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                          // Inside the warning's own loop, while the window starts.
                          HWND box = wt::WaitForWindow("#32770", 100);
                          // Message boxes use the system's dialog class "#32770", which is not
                          // theirs alone; the comparison makes sure that the window found is not
                          // the editor itself.
                          WT_REQUIRE(box != nullptr && box != dialog.GetSafeHwnd());
                          char text[256] = {};
                          // 0xFFFF is the control id of a message box's text.
                          GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                          WT_CHECK_EQ(std::string(text), Text(IDS_DRIVER_NOT_LOADED));
                          GetWindowTextA(box, text, sizeof text);
                          WT_CHECK_EQ(std::string(text), Text(IDS_SETTINGS_CAPTION));
                          // Posted, not sent, so that this step returns before the box closes and
                          // the start of the main window goes on outside it.
                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                        },
                        [&] {
                          WT_CHECK_EQ(dialog.m_session.m_driverPresent, 0);
                          // The first and the last panel stand for the row. Hidden and disabled
                          // are checked apart, since a window can be one without the other.
                          for (CButtonPanel* panel : {dialog.Panel(1), dialog.Panel(6)}) {
                            WT_CHECK(!IsWindowVisible(panel->GetSafeHwnd()));
                            WT_CHECK(!IsWindowEnabled(panel->GetSafeHwnd()));
                          }
                          WT_CHECK(!IsWindowVisible(dialog.m_controllerPicture.GetSafeHwnd()));
                          // LVM_GETITEMRECT reads the wanted part from the left field and then
                          // overwrites the whole rectangle. The index passed with it is 0, the
                          // first controller in the list.
                          RECT item{LVIR_BOUNDS, 0, 0, 0};
                          SendMessageA(dialog.m_controllerList.GetSafeHwnd(), LVM_GETITEMRECT, 0,
                                       reinterpret_cast<LPARAM>(&item));
                          POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                          ClientToScreen(dialog.m_controllerList.GetSafeHwnd(), &at);
                          WT_REQUIRE(ClickAt(at));
                          PumpDialogFor(dialog, 400);
                          // The fake driver is still stopped at this point. The click in the list
                          // is expected to set the flag and bring back the panels and the picture
                          // without it.
                          WT_CHECK_EQ(dialog.m_session.m_driverPresent, 1);
                          WT_CHECK(IsWindowVisible(dialog.m_panel1.GetSafeHwnd()));
                          WT_CHECK(IsWindowEnabled(dialog.m_panel6.GetSafeHwnd()));
                          WT_CHECK(IsWindowVisible(dialog.m_controllerPicture.GetSafeHwnd()));
                          // The player's keys must be on the panel when it comes back, although it
                          // was hidden when the window started.
                          WT_CHECK_EQ(std::string(Shown(dialog.m_panel1).text),
                                      std::string("Bob "));
                        }});
  // TestDriver starts the driver by itself just once in the process, so it has to be started again
  // here for the tests that follow.
  TestDriver().Start();
}

// Gives no save command: choosing Bob in the tree while Ann has an unsaved key must write Ann's
// file before Bob's keys replace hers on the panels.
WT_TEST(ChangedPlayerIsWrittenBeforeTheNextLoads) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("None ", {}));
  WritePlayer("Doom", "Bob", Assignment("Bob ", {0x30}));
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK(wt::Xdotool({"key", "x"}));
                 PumpDialogFor(dialog, 400);
                 HTREEITEM bob = TreeItemNamed(dialog.m_gameTree, "Doom", "Bob");
                 WT_REQUIRE(bob != nullptr);
                 WT_REQUIRE(ClickAt(CentreOfTreeItem(dialog.m_gameTree.GetSafeHwnd(), bob)));
                 PumpDialogFor(dialog, 400);
                 WT_CHECK_EQ(std::string(dialog.m_store.CurrentPlayer()), std::string("Bob"));
                 WT_CHECK_EQ(std::string(Shown(dialog.m_panel1).text), std::string("Bob "));
                 // Read from disk, since by now the window shows Bob. The file is the raw bytes of
                 // a ProfileFile, so its size is checked before it is copied into one.
                 const auto ann = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"));
                 WT_REQUIRE(ann.has_value() && ann->size() == sizeof(ProfileFile));
                 ProfileFile written{};
                 std::memcpy(&written, ann->data(), sizeof written);
                 const ButtonAssignment& a = written.assignment[kFirstPanelAssignment];
                 // 0x2D is the scan code of X, the key typed above; the file started with "None "
                 // on this panel.
                 WT_CHECK_EQ(std::string(a.text), KeyName(0x2D) + " ");
                 WT_CHECK_EQ(static_cast<int>(a.keys.keys[0]), 0x2D);
                 // The recording ended with the click in the tree.
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 0);
               }});
}

// The agent's window, made by the test: it records what it is sent.
std::vector<std::pair<WPARAM, LPARAM>> g_agentEnables;

// Stands in for the agent. It notes the parameters of each WM_AGENT_ENABLE in the order they come
// and leaves other messages to DefWindowProcA, which a window needs even to be created.
LRESULT CALLBACK AgentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_AGENT_ENABLE) {
    g_agentEnables.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Sends the window the messages Windows sends when another program comes to the front and when the
// editor returns. It watches two effects: the joystick polls that reach the fake driver, and the
// messages that reach the agent's window.
WT_TEST(ActivationSwitchesMacroOutputThroughTheAgent) {
  SetLanguage(0);
  SetSelection("", "");
  WNDCLASSA agentClass{};
  agentClass.lpfnWndProc = &AgentProc;
  agentClass.hInstance = GetModuleHandleA(nullptr);
  agentClass.lpszClassName = kAgentWindowClass;
  RegisterClassA(&agentClass);
  // Made before the dialog so that it is there for the whole run. It has no size and is not shown;
  // the class name is what marks it as the agent.
  HWND agent = CreateWindowA(kAgentWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  WT_REQUIRE(agent != nullptr);
  g_agentEnables.clear();
  CMainDialog dialog(nullptr);
  RunWithSteps(
      dialog, {[&] {
        // Activation between programs cannot be clicked inside one test process.
        HWND main = dialog.GetSafeHwnd();
        g_agentEnables.clear();  // the window's own activation at start-up
        SendMessageA(main, WM_ACTIVATEAPP, FALSE, 0);
        // Cleared after the deactivation, so polls from before it do not count. From here on, 400
        // ms must pass without a single one.
        TestDriver().ClearCalls();
        PumpDialogFor(dialog, 400);
        WT_CHECK(TestDriver()
                     .Calls(static_cast<std::uint32_t>(LinkKind::kJoystickPoll), 1)
                     .empty());  // timer 3 stopped
        SendMessageA(main, WM_ACTIVATEAPP, TRUE, 0);
        PumpDialogFor(dialog, 400);
        // The same wait with the window active must bring at least one poll. This also shows that
        // the empty result above came from the deactivation and not from too short a wait.
        WT_CHECK(
            !TestDriver().Calls(static_cast<std::uint32_t>(LinkKind::kJoystickPoll), 1).empty());
        // One message for each switch, in this order: lParam 1 when the editor loses activation
        // and 0 when it gets it back, with wParam 0 in both. A missing, extra or swapped message
        // makes the lists differ.
        const std::vector<std::pair<WPARAM, LPARAM>> expected = {{0, 1}, {0, 0}};
        WT_CHECK(g_agentEnables == expected);
      }});
  DestroyWindow(agent);
}

// Each menu takes two steps, one to open it and one to choose from it. An open menu runs its own
// message loop, and the timer ticks arriving in that loop start the second step.
WT_TEST(CutThenPasteMovesKeysBetweenPanels) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("Ctrl+C ", {0x1D, 0x2E}));
  CMainDialog dialog(nullptr);
  HWND menu = nullptr;
  RunWithSteps(
      dialog, {[&] {
                 WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
                 PumpDialogFor(dialog, 300);
                 // No position is given: the pointer still lies over panel 1 from the click
                 // before.
                 WT_CHECK(wt::Xdotool({"click", "3"}));  // the focused panel offers its menu
               },
               [&] {
                 // In the menu's own loop.
                 menu = OpenMenuWindow();
                 // Looks the menu up afresh on each try, because it opens some time after the
                 // right click was sent.
                 if (!RepeatStepUntil(menu != nullptr)) {
                   return;
                 }
                 WT_REQUIRE(menu != nullptr);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);  // the menu ended the recording
                 PumpFor(200);
                 WT_CHECK(ShootWindow("editor-popup", dialog.GetSafeHwnd(), menu));
                 WT_CHECK(wt::Xdotool({"key", "c"}));  // &Cut
               },
               [&] {
                 // The command counts as done once the menu has gone; checking sooner could still
                 // find the old keys on the panel.
                 if (!RepeatStepUntil(OpenMenuWindow() == nullptr)) {
                   return;
                 }
                 // A cut button is not blank: it has no keys but shows "None ", the same as a
                 // button that never had any.
                 WT_CHECK_EQ(static_cast<int>(Shown(dialog.m_panel1).keys.totalKeys), 0);
                 WT_CHECK_EQ(std::string(Shown(dialog.m_panel1).text), std::string("None "));
                 // The clipboard keeps the text with its trailing space, so the paste below can
                 // put it back unchanged.
                 WT_CHECK_EQ(std::string(dialog.m_session.m_clipboard.text),
                             std::string("Ctrl+C "));
                 WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel4.GetSafeHwnd())));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK(wt::Xdotool({"click", "3"}));
               },
               [&] {
                 if (!RepeatStepUntil(OpenMenuWindow() != nullptr)) {
                   return;
                 }
                 WT_CHECK(wt::Xdotool({"key", "p"}));  // &Paste
               },
               [&] {
                 if (!RepeatStepUntil(OpenMenuWindow() == nullptr)) {
                   return;
                 }
                 // Both the text and the keys are compared, as a paste that carried just the text
                 // would look right on the panel. Key 1 is C, the second key of the chord.
                 const ButtonAssignment moved = Shown(dialog.m_panel4);
                 WT_CHECK_EQ(std::string(moved.text), std::string("Ctrl+C "));
                 WT_CHECK_EQ(static_cast<int>(moved.keys.totalKeys), 2);
                 WT_CHECK_EQ(static_cast<int>(moved.keys.keys[1]), 0x2E);
                 WT_CHECK(dialog.m_session.Changed());
               }});
}

// Sets the driver host's controller: buttons (bit i = button i + 1) and centred axes.
bool SetHostButtons(std::uint32_t buttons) {
  // A header of 16 bytes and a body of 20: the buttons word at offset 16, then four axis words at
  // 20, 24, 28 and 32, which ends at 36. The 20 in the header is the length of that body and must
  // change with it.
  std::uint8_t message[16 + 20] = {};
  WriteLinkRequestHeader(
      RequestHeader{static_cast<std::uint32_t>(LinkKind::kSetController), 0, 20, 0}, message);
  WriteLinkWord(buttons, message + 16);
  for (int axis = 0; axis < 4; ++axis) {
    // The sticks stay where the host started them (centred): axes 2 and 3 far from their centre
    // would press buttons 5 and 6 as well.
    WriteLinkWord(kCentreReads, message + 20 + 4 * axis);
  }
  std::uint8_t answer[16] = {};
  DWORD got = 0;
  // CallNamedPipeA connects, writes the request, reads the answer and closes the pipe in one call.
  // Success needs more than that: at least 8 bytes must have come back, and the first word must be
  // 0.
  return CallNamedPipeA(SessionDriverPipeName(), message, sizeof message, answer, sizeof answer,
                        &got, 2000) != 0 &&
         got >= 8 && ReadLinkWord(answer) == 0;
}

// Runs against the real driver host in place of the fake driver, so a button press takes the whole
// way from the host through the pipe and the window's polling to the panel.
WT_TEST(ControllerButtonOfTheDriverHostOpensItsPanel) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  // The fake driver gives up its pipe first, so that the host started next is the one the editor
  // talks to.
  TestDriver().Stop();
  wt::Process host = wt::Process::Start(kDriverHostExe, "--control");
  WT_REQUIRE(host.started());
  // The host needs time to make its pipe. The dialog must not start before that, or it would find
  // no driver; the wait gives up after 15 seconds.
  WT_REQUIRE(wt::WaitUntil([] { return WaitNamedPipeA(SessionDriverPipeName(), 0) != 0; }, 15000));
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 WT_REQUIRE(dialog.m_session.m_driverPresent == 1);
                 WT_REQUIRE(SetHostButtons(1u << 2));  // button 3 alone
                 // The button is held for the whole wait so that a poll is sure to see it; a press
                 // and release between two polls would go unnoticed.
                 PumpDialogFor(dialog, 500);
                 WT_CHECK(SetHostButtons(0));
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 3);
                 WT_CHECK(GetFocus() == dialog.m_panel3.GetSafeHwnd());
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);  // recording
                 WT_CHECK(dialog.m_recordingHook.Installed());
                 PumpDialogFor(dialog, 300);
                 // Clears the selection left by button 3. Otherwise the check for 0 below could
                 // not tell that two buttons together select nothing.
                 dialog.m_session.SelectPanel(0);
                 // 3 sets bits 0 and 1, so both buttons arrive in one request and no poll can see
                 // one of them alone.
                 WT_CHECK(SetHostButtons(3));  // buttons 1 and 2 together: nothing
                 PumpDialogFor(dialog, 500);
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 0);
                 SetHostButtons(0);
               }});
  // The host is ended before the fake driver starts again, as both serve the driver's pipe.
  host.Kill();
  TestDriver().Start();
}

// Follows one window through several steps. Each step waits for the effect of the one before it,
// since the pointer moves and keys sent by xdotool take effect only when the dialog's loop runs
// again.
WT_TEST(HoverHelpTitleAndAltKeys) {
  SetLanguage(0);
  SetSelection("", "");
  CMainDialog dialog(nullptr);
  std::string title;
  RunWithSteps(
      dialog,
      {[&] {
         const POINT file = CentreOf(dialog.m_fileButton.GetSafeHwnd());
         WT_REQUIRE(wt::Xdotool({"mousemove", std::to_string(file.x), std::to_string(file.y)}));
       },
       [&] {
         if (!RepeatStepUntil(MessageAreaText(dialog) == Text(IDS_HINT_FILE))) {
           return;
         }
         const POINT tree = CentreOf(dialog.m_gameTree.GetSafeHwnd());
         WT_REQUIRE(wt::Xdotool({"mousemove", std::to_string(tree.x), std::to_string(tree.y)}));
       },
       [&] {
         if (!RepeatStepUntil(MessageAreaText(dialog) == Text(IDS_HINT_GAME_TREE))) {
           return;
         }
         // Remembers the title as it stands now; the next step runs at least one timer period
         // later and compares it with what is shown then.
         char text[256] = {};
         dialog.m_titleLabel.GetText(text);
         title = text;
       },
       [&] {
         // One character moves to the end every 150 ms.
         char text[256] = {};
         dialog.m_titleLabel.GetText(text);
         // Without this a title that stands still would pass, because turning it all the way round
         // gives the same text again.
         WT_CHECK(title != text);
         std::string rotated = title;
         bool found = false;
         // How many characters have moved between the two steps depends on timing, so each
         // possible turn is tried. For "abcd" these are "bcda", "cdab", "dabc" and "abcd"; the
         // shown text must be one of them.
         for (std::size_t k = 0; k < title.size() && !found; ++k) {
           RotateTitle(rotated.data());
           found = rotated == text;
         }
         WT_CHECK(found);
         WT_CHECK(wt::Xdotool({"key", "alt+f"}));
       },
       [&] {
         if (!RepeatStepUntil(OpenMenuWindow() != nullptr)) {
           return;
         }
         // Alt+F must act on the File button alone: it takes the focus, and the letter does not
         // start a recording on a panel.
         WT_CHECK(GetFocus() == dialog.m_fileButton.GetSafeHwnd());
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 0);
         WT_CHECK(wt::Xdotool({"key", "Escape"}));
       },
       [&] {
         if (!RepeatStepUntil(OpenMenuWindow() == nullptr)) {
           return;
         }
         // The Escape that closed the menu must not go on to close the editor as well.
         WT_CHECK(IsWindowVisible(dialog.GetSafeHwnd()));
       }});
}

// Over a panel whose keys it cannot show whole (it cuts their start), the hover help shows them
// all; over one that shows its keys, the panels' help.
WT_TEST(HoverHelpShowsTheKeysOfACutPanel) {
  SetLanguage(0);
  SetSelection("", "");
  CMainDialog dialog(nullptr);
  // Written without the trailing space a panel's text has. The help is compared with exactly this,
  // so it must show the keys with that space taken off.
  const std::string longKeys =
      "L O Space W O Space F R O M Space T H E Space S T A R T Space Enter";
  RunWithSteps(
      dialog,
      {[&] {
         ButtonAssignment keys{};
         std::snprintf(keys.text, sizeof keys.text, "%s ", longKeys.c_str());
         // The assignments go straight to the controls, so no player or file is needed. The same
         // record is used for both panels, with the short text written over the long one.
         dialog.m_panel1.FitAssignment(keys);
         std::snprintf(keys.text, sizeof keys.text, "Ctrl+C ");
         dialog.m_panel4.FitAssignment(keys);
         // Makes sure that the two panels really are in different states before the pointer moves;
         // otherwise the help texts compared below would prove nothing.
         WT_CHECK(!dialog.m_panel1.ShowsWholeText());
         WT_CHECK(dialog.m_panel4.ShowsWholeText());
         const POINT cut = CentreOf(dialog.m_panel1.GetSafeHwnd());
         WT_REQUIRE(wt::Xdotool({"mousemove", std::to_string(cut.x), std::to_string(cut.y)}));
       },
       [&] {
         if (!RepeatStepUntil(MessageAreaText(dialog) == longKeys)) {
           return;
         }
         const POINT whole = CentreOf(dialog.m_panel4.GetSafeHwnd());
         WT_REQUIRE(wt::Xdotool({"mousemove", std::to_string(whole.x), std::to_string(whole.y)}));
       },
       [&] {
         // Coming from the cut panel, the message area must change from the key list back to the
         // general help.
         if (!RepeatStepUntil(MessageAreaText(dialog) == Text(IDS_HINT_PANELS))) {
           return;
         }
       }});
}

// Where panel `panel`'s plate lies on the screen, at its far end from the button (where a short
// text leaves no box).
POINT FarEndOfPlate(CMainDialog& dialog, int panel) {
  RECT picture;
  GetWindowRect(dialog.m_controllerPicture.GetSafeHwnd(), &picture);
  // The picture's rectangle is in screen coordinates, so the plate comes out in them too and the
  // point can be clicked without converting it.
  const PixelRect plate =
      PanelPlateRect({picture.left, picture.top, picture.right, picture.bottom}, panel);
  // Panels 1 to 3 have their far end on the left, the others on the right; the point lies 6 pixels
  // inside it. For a plate from 100 to 200 that is 106 for panel 2 and 194 for panel 6.
  const int x = panel <= 3 ? plate.left + 6 : plate.right - 6;
  return POINT{x, (plate.top + plate.bottom) / 2};
}

RECT ScreenRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A click on a button's coloured plate, away from its text box, records on that panel and does
// not move the window; after recording "X" the box is still wide enough to click; Pause ends
// each recording at once and the line says what is next.
WT_TEST(APanelsPlateRecordsAndItsShortBoxStaysClickable) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("None ", {}));
  CMainDialog dialog(nullptr);
  RECT window{};
  RunWithSteps(
      dialog, {[&] {
                 // A player with no keys yet: record on a panel.
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORD_ON_A_PANEL));
                 // Taken before the first click. A click on a plain part of the window drags it,
                 // so an unchanged rectangle later shows that the plate took the click.
                 window = ScreenRect(dialog.GetSafeHwnd());
                 const POINT plate = FarEndOfPlate(dialog, 2);
                 const RECT box = ScreenRect(dialog.m_panel2.GetSafeHwnd());
                 WT_REQUIRE(plate.x < box.left);  // on the plate, not on the text box
                 WT_REQUIRE(ClickAt(plate));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 2);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);
                 WT_CHECK(dialog.m_recordingHook.Installed());
                 WT_CHECK(GetFocus() == dialog.m_panel2.GetSafeHwnd());
                 WT_CHECK(SameRect(ScreenRect(dialog.GetSafeHwnd()), window));  // not dragged
                 WT_CHECK(wt::Xdotool({"key", "x"}));
                 PumpDialogFor(dialog, 200);
                 WT_CHECK(wt::Xdotool({"key", "Pause"}));
                 // A short wait on purpose: the recording must be over because of Pause, long
                 // before the idle stop could have ended it.
                 PumpDialogFor(dialog, 150);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
                 WT_CHECK_EQ(std::string(Shown(dialog.m_panel2).text), KeyName(0x2D) + " ");
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORDED_UNSAVED));
               },
               [&] {
                 const int dpi = static_cast<int>(dialog.Dpi());
                 // The panel's full width, worked out from its place in the dialog template at the
                 // window's own DPI. The smallest width a panel may shrink to is derived from it.
                 const int full = TemplateRectToPixels({5, 118, 58, 8}, dpi).Width();
                 const RECT box = ScreenRect(dialog.m_panel2.GetSafeHwnd());
                 // "X " alone would need a narrower box, so the fitted width must stop at the
                 // minimum; without that limit there would be hardly anything left to click.
                 WT_CHECK_EQ(static_cast<int>(box.right - box.left), PanelMinimumWidth(full));
                 WT_CHECK(ShootWindow("session-short-panel", dialog.GetSafeHwnd()));
                 // A click on the box near its left edge: the panel itself takes it.
                 WT_REQUIRE(ClickAt(POINT{box.left + 4, (box.top + box.bottom) / 2}));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 2);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);
                 // Pause with no key: ended at once, with nothing recorded, the panel as it was.
                 WT_CHECK(wt::Xdotool({"key", "Pause"}));
                 PumpDialogFor(dialog, 150);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
                 // The recording was opened and closed without a key, which must leave the X from
                 // before on the panel and not clear it.
                 WT_CHECK_EQ(std::string(Shown(dialog.m_panel2).text), KeyName(0x2D) + " ");
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORDED_NOTHING));
                 WT_CHECK(ShootWindow("session-recorded-nothing", dialog.GetSafeHwnd()));
                 // The plate of a right-hand panel, the window still where it was.
                 WT_REQUIRE(ClickAt(FarEndOfPlate(dialog, 6)));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 6);
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);
                 WT_CHECK(SameRect(ScreenRect(dialog.GetSafeHwnd()), window));
                 // Typing nothing: the idle stop ends it, and says so.
                 PumpDialogFor(dialog, 2900);
                 // About 3.2 seconds have passed since the click, the 300 ms above and these 2900
                 // ms. No Pause was sent, so the end must have come from the idle stop.
                 WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_RECORDED_NOTHING));
                 // A plain part of the window still drags it: the model name's corner is no plate.
                 RECT picture = ScreenRect(dialog.m_controllerPicture.GetSafeHwnd());
                 // Asks the hit test itself instead of dragging the window: 0 means that the point
                 // lies on no plate.
                 WT_CHECK_EQ(
                     PanelAtPicturePoint({picture.left, picture.top, picture.right, picture.bottom},
                                         picture.left + 20, picture.top + 12),
                     0);
               }});
}

// After Save the line says what the buttons type; the first change after it says to save, never
// "Saved" any more.
WT_TEST(AChangeAfterSaveSaysToSave) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("Ctrl+C ", {0x1D, 0x2E}));
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 // Ann has keys here, so the line greets the user; with "None " on every panel it
                 // asks to record on one.
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_WELCOME));
                 WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK(wt::Xdotool({"key", "Pause"}));  // nothing recorded: the keys stay
                 PumpDialogFor(dialog, 150);
                 // The tree marks the selection changed at start: Save has something to do.
                 dialog.m_session.SetChanged();
                 WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
                 PumpDialogFor(dialog, 500);
                 WT_CHECK(!dialog.m_session.Changed());
                 // The string has places for the names of the game and the player, so it is filled
                 // in before comparing. It is kept for the second save further down, which must
                 // bring the same line back.
                 char saved[256] = {};
                 LoadLanguageString(IDS_REST_SAVED_PLAYER, saved, sizeof saved);
                 RestText names;
                 names.game = "Doom";
                 names.player = "Ann";
                 WT_CHECK_EQ(MessageAreaText(dialog), FillRestText(saved, names));
                 // The hold choice of panel 1 (still selected), as its menu or the Edit menu gives
                 // it.
                 SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_HOLD_KEYS, 0);
                 // SendMessageA returns after the command has been handled; the pump gives the
                 // message area time to follow.
                 PumpDialogFor(dialog, 200);
                 WT_CHECK(dialog.m_panel1.Holds());
                 WT_CHECK(dialog.m_session.Changed());
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_CHANGED_UNSAVED));
                 WT_CHECK(ShootWindow("session-changed-unsaved", dialog.GetSafeHwnd()));
                 // Default (an edit) says the same; Save then says what the buttons type again.
                 SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_DEFAULT, 0);
                 PumpDialogFor(dialog, 200);
                 WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_CHANGED_UNSAVED));
                 WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
                 PumpDialogFor(dialog, 500);
                 // The warning about unsaved changes must not stick: a second save returns to the
                 // very line of the first.
                 WT_CHECK_EQ(MessageAreaText(dialog), FillRestText(saved, names));
               }});
}

// With the focus on a panel, the tree still shows which player is selected.
WT_TEST(TheTreeShowsItsSelectionWithTheFocusElsewhere) {
  // Looks at the pixels on the screen, because the control reports the same selection whether or
  // not the user can see it.
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer("Doom", "Ann", Assignment("None ", {}));
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel4.GetSafeHwnd())));
                 PumpDialogFor(dialog, 300);
                 WT_CHECK(wt::Xdotool({"key", "Pause"}));
                 PumpDialogFor(dialog, 300);
                 HWND tree = dialog.m_gameTree.GetSafeHwnd();
                 // This is the case to be tested, so the test goes no further if the tree still
                 // has the focus.
                 WT_REQUIRE(GetFocus() != tree);
                 HTREEITEM ann = TreeItemNamed(dialog.m_gameTree, "Doom", "Ann");
                 WT_REQUIRE(ann != nullptr && dialog.m_gameTree.GetSelectedItem() == ann);
                 WT_CHECK(ShootWindow("session-tree-unfocused", dialog.GetSafeHwnd()));
                 // The item's text box, just inside its right end where no letter is drawn.
                 RECT item{};
                 // As in CentreOfTreeItem, the handle goes in at the start of the rectangle. The
                 // rectangle is used here directly, because a point in the centre could fall on a
                 // letter.
                 std::memcpy(&item, &ann, sizeof ann);
                 SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
                 POINT at{item.right - 2, (item.top + item.bottom) / 2};
                 ClientToScreen(tree, &at);
                 // The device context of the whole screen gives the colour as displayed, and it
                 // takes screen coordinates, hence the conversion before it.
                 HDC screen = GetDC(nullptr);
                 const COLORREF seen = GetPixel(screen, at.x, at.y);
                 ReleaseDC(nullptr, screen);
                 // The expected colours come from the editor's own rule, fed with the current
                 // system colours, so the check holds under other colour schemes too.
                 const TreeItemColors expected = ChooseTreeItemColors(
                     true, false, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOWTEXT));
                 WT_CHECK(expected.custom);
                 WT_CHECK_EQ(static_cast<unsigned>(seen),
                             static_cast<unsigned>(expected.background));
                 // Bob, not selected, stays on white.
                 HTREEITEM bob = TreeItemNamed(dialog.m_gameTree, "Doom", "Bob");
                 // The test writes just Ann's file, so Bob's must already be in the user's folder.
                 // He serves as the counterpart: a tree that painted each item as selected would
                 // pass the check on Ann.
                 WT_REQUIRE(bob != nullptr);
                 // The rectangle still holds Ann's place, so Bob's handle is put in before the
                 // message is sent again.
                 std::memcpy(&item, &bob, sizeof bob);
                 SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
                 at = POINT{item.right - 2, (item.top + item.bottom) / 2};
                 ClientToScreen(tree, &at);
                 screen = GetDC(nullptr);
                 WT_CHECK_EQ(static_cast<unsigned>(GetPixel(screen, at.x, at.y)),
                             static_cast<unsigned>(GetSysColor(COLOR_WINDOW)));
                 ReleaseDC(nullptr, screen);
               }});
}

}  // namespace
