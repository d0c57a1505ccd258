// The controller list: a click on its first entry brings back panels hidden at start-up; a click
// on another controller makes it the user's; a double click, or the popup's Controller inputs,
// opens the dialog of its inputs.
#include "common/control_codes.h"
#include "common/win32/controller_setting_store.h"
#include "common/win32/driver_link.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/dialogs/controller_inputs_dialog.h"

namespace {

// The driver host reads the user's setting again; a driver without the control ignores it.
void TellDriverControllerChanged() {
  DriverIoControl(IOCTL_CONTROLLER_CHANGED, nullptr, 0, nullptr, 0, nullptr);
}

}  // namespace

void CMainDialog::OnListClick(int item) {
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  // The entry clicked counts as focused: some list controls move the focus only after the click
  // has been reported.
  const bool onFirstEntry = item == 0 || m_controllerList.FocusedItem() == 0;
  if (m_session.m_driverPresent == 0 && onFirstEntry) {
    m_session.m_driverPresent = 1;
    SetPanelsShown(true);
    LoadPanels(m_store, m_panels);
    InvalidateRect(m_controllerPicture.GetSafeHwnd(), nullptr, TRUE);
  }
  // With no choice made the first entry is the controller read already: a click on it (which
  // may only be meant to bring the panels back) makes no choice.
  ControllerChoice choice;
  if ((m_controllerList.setting().chosen || item != 0) &&
      m_controllerList.ChoiceAt(item, &choice)) {
    ChooseController(choice);
  }
}

void CMainDialog::ChooseController(const ControllerChoice& choice) {
  const ControllerSetting& now = m_controllerList.setting();
  const bool same =
      now.chosen && now.choice.kind == choice.kind &&
      (choice.kind == ControllerKind::kXInput ? now.choice.slot == choice.slot
                                              : SameGuid(now.choice.instance, choice.instance));
  if (same) {
    return;
  }
  // Another controller's inputs are not this one's: it starts from buttons 1 to 6.
  InputSet inputs;
  DefaultInputs(&inputs);
  if (WriteControllerSetting(choice, inputs)) {
    TellDriverControllerChanged();
  }
  m_controllerList.RefreshControllers();
}

void CMainDialog::OnListDoubleClick(int item) {
  ControllerChoice choice;
  if ((m_controllerList.setting().chosen || item != 0) &&
      m_controllerList.ChoiceAt(item, &choice)) {
    ChooseController(choice);
  }
  OnControllerInputs();
}

void CMainDialog::OnControllerInputs() {
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  const ControllerSetting setting = m_controllerList.setting();
  CControllerInputsDialog dialog(setting);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  if (WriteControllerSetting(setting.choice, dialog.m_inputs)) {
    TellDriverControllerChanged();
  }
  m_controllerList.RefreshControllers();
}

void CMainDialog::OnListRightClick() {
  POINT cursor;
  GetCursorPos(&cursor);
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  OpenPopup(Popup::kController, cursor);
}
