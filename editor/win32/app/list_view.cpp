// The controller list: a click on its first entry brings back panels hidden at start-up; a click
// on another controller than the one read now makes it the user's; a double click, or the
// popup's Controller inputs, opens the dialog of its inputs. Each listing names the inputs in the
// controller picture.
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
  ApplyControllerClick(item);
}

void CMainDialog::ApplyControllerClick(int item) {
  // The controller read now, or an entry that chooses nothing, changes nothing; another one
  // brings back the inputs it had, the one left keeping its own.
  const ControllerClick click = m_controllerList.ClickAt(item);
  if (!click.changes) {
    return;
  }
  if (WriteControllerSetting(click.choice, click.inputs)) {
    WriteControllerShift(click.shift);  // before the host is told, which reads both
    WriteOtherControllerInputs(click.kept);
    TellDriverControllerChanged();
  }
  m_controllerList.RefreshControllers();
}

void CMainDialog::OnListDoubleClick(int item) {
  ApplyControllerClick(item);
  OnControllerInputs();
}

void CMainDialog::OnControllerInputs() {
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  const ControllerSetting setting = m_controllerList.setting();
  char controller[256];
  m_controllerList.SettingControllerText(controller, sizeof controller);
  CControllerInputsDialog dialog(setting, m_controllerList.InputsKind(), controller, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  if (WriteControllerSetting(setting.choice, dialog.m_inputs)) {
    TellDriverControllerChanged();
  }
  m_controllerList.RefreshControllers();
}

void CMainDialog::OnControllersListed() {
  // Each programmable button's input named beside its number in the picture.
  const ControllerSetting& setting = m_controllerList.setting();
  m_controllerPicture.ShowInputs(m_controllerList.HasController() ? &setting.inputs : nullptr,
                                 m_controllerList.InputsKind());
  // The shift input may be another now: named on the switch, read from the controller chosen.
  ForgetShiftController();
  UpdateShiftSwitch();
}

void CMainDialog::OnListRightClick() {
  POINT cursor;
  GetCursorPos(&cursor);
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  OpenPopup(Popup::kController, cursor);
}
