// The six button panels: the cores' view of them, the edit and mode commands, showing and hiding.
#include "editor/session/mode_commands.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/app/macro_names.h"
#include "editor/win32/dialogs/interval_dialog.h"
#include "editor/win32/res/resource.h"

static_assert(kCmdModeTap == ID_MODE_TAP && kCmdModeHold == ID_MODE_HOLD &&
              kCmdModeRepeat == ID_MODE_REPEAT && kCmdModeToggleHold == ID_MODE_TOGGLE_HOLD &&
              kCmdModeToggleRepeat == ID_MODE_TOGGLE_REPEAT);

void MainPanels::FitAssignment(int panel, const ButtonAssignment& assignment) {
  m_dialog.Panel(panel + 1)->FitAssignment(assignment);
}

void MainPanels::GetAssignment(int panel, ButtonAssignment& assignment) const {
  m_dialog.Panel(panel + 1)->GetAssignment(assignment);
}

void MainPanels::Repaint(int panel) {
  InvalidateRect(m_dialog.Panel(panel + 1)->GetSafeHwnd(), nullptr, FALSE);
}

ButtonModeEntry MainPanels::Mode(int panel) const {
  return m_dialog.Panel(panel + 1)->Mode();
}

void MainPanels::SetMode(int panel, const ButtonModeEntry& mode) {
  m_dialog.Panel(panel + 1)->SetMode(mode);
}

const MacroNames& MainPanels::Names() const {
  static const Win32MacroNames names;
  return names;
}

void CMainDialog::UpdateEditCommands() {
  m_session.UpdateEditCommands(m_panels, PlayerSelected());
}

bool CMainDialog::OnEditCommand(UINT id) {
  switch (id) {
    case ID_CUT:
    case ID_COPY:
    case ID_PASTE:
    case ID_DEFAULT:
      if (m_session.RunEditCommand(id, m_panels, &ShownMacros()) && id != ID_COPY) {
        ShowChangeLine();
      }
      RefreshTimeline();
      return true;
    case ID_MODE_TAP:
    case ID_MODE_HOLD:
    case ID_MODE_REPEAT:
    case ID_MODE_TOGGLE_HOLD:
    case ID_MODE_TOGGLE_REPEAT:
      OnModeCommand(id);
      return true;
    default:
      return false;
  }
}

void CMainDialog::OnModeCommand(UINT id) {
  if (m_session.ModeItemState(id, PlayerSelected()) != ItemState::kEnabled) {
    return;  // an accelerator or a stale menu: nothing to act on
  }
  const int panel = m_session.SelectedPanelIndex();
  std::uint32_t interval = 0;
  if (ModeCommandAsksInterval(id)) {
    TimedMacro macro;
    SelectedMacro(macro);
    CIntervalDialog dialog(panel + 1, macro, TickPeriodMs(),
                           OfferedIntervalMs(m_panels.Mode(panel)), this);
    if (dialog.DoModal() != IDOK) {
      return;
    }
    interval = dialog.IntervalMs();
  }
  if (m_session.ChooseMode(id, interval, m_panels, PlayerSelected())) {
    ShowChangeLine();
  }
  RefreshTimeline();
}

// Hidden panels and picture are also disabled; shown ones enabled (the picture stays disabled, as
// the template made it: it takes no clicks).
void CMainDialog::SetPanelsShown(bool shown) {
  for (int number = 1; number <= kButtonPanels; ++number) {
    HWND panel = Panel(number)->GetSafeHwnd();
    EnableWindow(panel, shown ? TRUE : FALSE);
    ShowWindow(panel, shown ? SW_SHOW : SW_HIDE);
  }
  HWND picture = m_controllerPicture.GetSafeHwnd();
  if (!shown) {
    EnableWindow(picture, FALSE);
  }
  ShowWindow(picture, shown ? SW_SHOW : SW_HIDE);
  UpdateShiftSwitch();
}

void CMainDialog::RepaintLabel(CSkinLabel& label) {
  InvalidateRect(label.GetSafeHwnd(), nullptr, FALSE);
}
