// Timers 2 to 4 (hover help, controller buttons, scrolling title), activation and the driver test.
#include "common/control_codes.h"
#include "common/messages.h"
#include "common/names.h"
#include "common/win32/driver_link.h"
#include "common/win32/joystick_link.h"
#include "editor/session/window_rules.h"
#include "editor/skin/panel_layout.h"
#include "editor/win32/app/macro_names.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/mode_texts.h"

#include "editor/win32/res/resource.h"

// The line at rest is loaded by the ID the session chose.
static_assert(kTextRecordedUnsaved == IDS_REST_RECORDED_UNSAVED &&
              kTextRecordedNothing == IDS_REST_RECORDED_NOTHING &&
              kTextChangedUnsaved == IDS_REST_CHANGED_UNSAVED &&
              kTextRecordOnAPanel == IDS_REST_RECORD_ON_A_PANEL);

namespace {

// The control of `dialog` that `window` is or lies in, or 0.
int ControlIdOf(HWND dialog, HWND window) {
  while (window != nullptr && window != dialog) {
    HWND parent = GetParent(window);
    if (parent == dialog) {
      return GetDlgCtrlID(window);
    }
    window = parent;
  }
  return 0;
}

}  // namespace

bool CMainDialog::ShowHoverHelp() {
  // Where the pointer is, only when it may have moved (editor/session/hover_pace.h); a forgotten
  // window (null) is asked for again.
  if (!m_hoverPace.AskNow() && m_lastHover != nullptr) {
    return false;
  }
  POINT cursor;
  GetCursorPos(&cursor);
  // A cursor that has not moved is over what it was over: what lies under a point is not asked.
  if (m_lastHover != nullptr && cursor.x == m_lastCursor.x && cursor.y == m_lastCursor.y) {
    return false;
  }
  m_lastCursor = cursor;
  HWND under = WindowFromPoint(cursor);
  // Over the tree, each item has its own help: a game names its program there.
  const bool overTree = under == m_gameTree.GetSafeHwnd();
  HTREEITEM item = overTree ? m_gameTree.ItemAtScreenPoint(cursor) : nullptr;
  if (under == m_lastHover && item == m_lastHoverItem) {
    return false;
  }
  m_lastHover = under;
  m_lastHoverItem = item;
  char text[256] = {};
  if (overTree) {
    const TreeItemInfo info = item != nullptr ? m_gameTree.Info(item) : TreeItemInfo{};
    lstrcpynA(text, TreeItemHoverText(m_platform, m_store.Table(), info).c_str(), sizeof text);
  } else {
    const int control = ControlIdOf(m_hWnd, under);
    const int baseId = HoverTextFor(control);
    const int panel = PanelOfControl(control);
    TimedMacro macro{};
    if (panel >= 1 && panel <= kButtonPanels &&
        (ShownMacros().present & (1u << (panel - 1))) != 0) {
      // A timed macro: its steps as they play, as much as the line holds.
      macro = ShownMacros().macro[panel - 1];
    }
    if (control == IDC_SHIFT_SWITCH) {
      const ShiftSwitchLook look =
          LookOfShiftSwitch(true, m_panels.ShownSet(), m_controllerList.setting().shift.kind != 0);
      lstrcpynA(text, ShiftText(look.hoverTextId).c_str(), sizeof text);
    } else if (macro.stepCount != 0) {
      lstrcpynA(text, MacroText(macro, Win32MacroNames{}).c_str(), sizeof text);
    } else if (panel != 0 && !Panel(panel)->ShowsWholeText()) {
      // The panel cuts its keys: here they are whole.
      ButtonAssignment keys{};
      Panel(panel)->GetAssignment(keys);
      ShownPanelText(keys, text);
    } else if (baseId == kTextRestWelcome) {
      lstrcpynA(text, RestLine().c_str(), sizeof text);
    } else {
      LoadLanguageString(static_cast<UINT>(baseId), text, 256);
    }
    if (panel >= 1 && panel <= kButtonPanels) {
      // The help names the button's mode after what it says of the keys.
      const std::string help =
          ModeHoverText(text, m_panels.Mode(panel - 1), LanguageModeTexts(), sizeof text - 1);
      lstrcpynA(text, help.c_str(), sizeof text);
    }
  }
  m_messageArea.SetText(text);
  RepaintLabel(m_messageArea);
  return false;
}

std::string CMainDialog::RestLine() {
  const RestText rest = ChooseRestText({m_store.Table(), m_store.CurrentGame(), PlayerSelected(),
                                        PanelsHaveKeys(m_panels), m_session.Changed(), m_savedNote,
                                        m_session.m_restNote});
  char pattern[256] = {};
  LoadLanguageString(static_cast<UINT>(rest.baseId), pattern, sizeof pattern);
  std::string line = FillRestText(pattern, rest);
  if (line.size() > 255) {
    line.resize(255);  // what the label holds
  }
  return line;
}

void CMainDialog::ShowRestLine() {
  m_messageArea.SetText(RestLine().c_str());
  RepaintLabel(m_messageArea);
  // The hover help takes over only when the cursor moves on.
  HoldLineUntilPointerMoves();
}

void CMainDialog::HoldLineUntilPointerMoves() {
  POINT cursor;
  GetCursorPos(&cursor);
  m_lastCursor = cursor;
  m_lastHover = WindowFromPoint(cursor);
  m_lastHoverItem =
      m_lastHover == m_gameTree.GetSafeHwnd() ? m_gameTree.ItemAtScreenPoint(cursor) : nullptr;
}

void CMainDialog::ShowChangeLine() {
  m_session.NoteChange();
  if (m_session.m_keyboardActive == 1) {
    ShowRestLine();
  }
}

bool CMainDialog::ScrollTitle() {
  char text[256];
  m_titleLabel.GetText(text);
  RotateTitle(text);
  m_titleLabel.SetText(text);
  if (!IsIconic(m_hWnd)) {  // minimised, nothing of it shows
    m_titleLabel.DrawNow();
  }
  return false;
}

void CMainDialog::StartControllerPoll() {
  m_shiftFollower.Restart();  // a shift already held shows the shift set at the first reading
  StartTimer(ID_TIMER_CONTROLLER, kControllerPollMs, [this] { return PollControllerButtons(); });
}

bool CMainDialog::PollControllerButtons() {
  // Under a modal window (the Controller inputs dialog reads the same pad) a press would start a
  // recording that takes the keys typed there.
  if (!IsWindowEnabled(m_hWnd)) {
    return false;
  }
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  if (PollJoystick(1, &info, m_driverLink) != JOYERR_NOERROR) {
    info = JOYINFOEX{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    if (PollJoystick(0, &info, m_driverLink) != JOYERR_NOERROR) {
      info.dwButtons = 0;  // no buttons to read; the shift input is the editor's own reading
    }
  }
  const ControllerSetting& setting = m_controllerList.setting();
  const ControllerPanelStep step = m_shiftFollower.Follow(
      ShiftInputDown(), info.dwButtons, ButtonsOfShiftInput(setting.inputs, setting.shift));
  if (step.showSet >= 0 && m_session.m_driverPresent != 0) {
    ShowSet(step.showSet);
  }
  const int panel = step.panel;
  if (panel != 0) {
    SetFocus(Panel(panel)->GetSafeHwnd());
    OnPanelClick(panel);
  }
  return false;
}

bool CMainDialog::OnActivateApp(bool active) {
  HWND agent = FindWindowA(kAgentWindowClass, nullptr);
  if (agent == nullptr) {
    return true;
  }
  // lParam 1 switches macro output on while another program is in front.
  SendMessageA(agent, WM_AGENT_ENABLE, 0, active ? 0 : 1);
  if (active) {
    StartControllerPoll();
  } else {
    StopTimer(ID_TIMER_CONTROLLER);
  }
  return true;
}

int CMainDialog::QueryDriverPresent() {
  std::uint32_t state = 0;
  DWORD returned = 0;
  const DWORD result =
      DriverIoControl(IOCTL_QUERY_STATE, nullptr, 0, &state, sizeof state, &returned);
  return (result == 0 && state == 1) ? 1 : 0;
}
