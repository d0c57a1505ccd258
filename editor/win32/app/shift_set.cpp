// Which set of six the panels show: the "Shifted" switch above them and the controller's own
// shift input, read here while the window listens to the controller (editor/session/shift_switch.h
// decides what each does).
#include "common/input_mapping.h"
#include "editor/store/filled_text.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/input_text.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

static_assert(kTextShifted == IDS_SHIFTED && kTextShiftedInput == IDS_SHIFTED_INPUT &&
              kTextShiftHoverInput == IDS_SHIFT_HOVER_INPUT &&
              kTextShiftHoverNoInput == IDS_SHIFT_HOVER_NO_INPUT &&
              kTextShiftShownInput == IDS_SHIFT_SHOWN_INPUT &&
              kTextShiftShownNoInput == IDS_SHIFT_SHOWN_NO_INPUT);

namespace {

// A controller not there is looked for again this often, as the Controller inputs dialog does.
constexpr DWORD kLookAgainMs = 2000;

bool ShiftChosen(const ControllerSetting& setting) {
  return static_cast<InputKind>(setting.shift.kind) != InputKind::kNone;
}

}  // namespace

std::string CMainDialog::ShiftText(int baseId) const {
  char input[64] = {};
  InputText(m_controllerList.InputsKind(), m_controllerList.setting().shift, input, sizeof input);
  return FilledText(LanguageText(static_cast<UINT>(baseId)), {input});
}

void CMainDialog::UpdateShiftSwitch() {
  const ShiftSwitchLook look = LookOfShiftSwitch(
      m_session.m_driverPresent != 0, m_panels.ShownSet(), ShiftChosen(m_controllerList.setting()));
  m_shiftSwitch.SetText(ShiftText(look.textId).c_str());
  m_shiftSwitch.SetOn(look.on);
  HWND window = m_shiftSwitch.GetSafeHwnd();
  EnableWindow(window, look.shown ? TRUE : FALSE);
  ShowWindow(window, look.shown ? SW_SHOWNA : SW_HIDE);
  InvalidateRect(window, nullptr, FALSE);
}

void CMainDialog::ShowSet(int set) {
  if (set == m_panels.ShownSet()) {
    return;
  }
  if (m_session.m_keyboardActive == 0) {
    ResetRecordingState();  // what it took stays on its panel; the panel stays selected
  }
  ShowButtonSet(set, m_panels, m_store);
  UpdateEditCommands();
  UpdateShiftSwitch();
  RefreshTimeline();
  const ShiftSwitchLook look =
      LookOfShiftSwitch(true, m_panels.ShownSet(), ShiftChosen(m_controllerList.setting()));
  if (look.shownLineId == 0) {
    ShowRestLine();
    return;
  }
  m_messageArea.SetText(ShiftText(look.shownLineId).c_str());
  RepaintLabel(m_messageArea);
  // The line stays until the pointer moves to another control, as the line at rest does.
  HoldLineUntilPointerMoves();
}

void CMainDialog::OnShiftSwitch() {
  ShowSet(SetOfSwitchClick(m_panels.ShownSet()));
}

bool CMainDialog::ShiftInputDown() {
  const ControllerSetting& setting = m_controllerList.setting();
  if (!ShiftChosen(setting)) {
    return false;
  }
  if (!m_shiftReaderOpen) {
    m_shiftReaderOpen = m_shiftReader.Open(m_hWnd);
    if (!m_shiftReaderOpen) {
      return false;
    }
  }
  const DWORD now = GetTickCount();
  if (!m_shiftSelected && (m_shiftLookTick == 0 || now - m_shiftLookTick >= kLookAgainMs)) {
    m_shiftLookTick = now == 0 ? 1 : now;
    m_shiftSelected = m_shiftReader.Select(setting.choice);
  }
  ControllerReading reading{};
  if (!m_shiftSelected || !m_shiftReader.Read(&reading)) {
    m_shiftSelected = false;  // gone: looked for again in a while, the shift counted as up
    return false;
  }
  return MapShift(reading, setting.shift) != 0;
}
