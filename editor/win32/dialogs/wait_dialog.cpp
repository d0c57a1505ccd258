/*
 * Edits the wait of one step in the dialog's own copy of the macro, so the caller's macro is
 * untouched until it takes the copy after OK. A change of step loads that step's wait into the
 * wait field, and a change to either field refreshes the line below. That line judges the wait
 * alone; the step is judged on OK, where SetWaitAfterStep must accept both.
 */
#include "editor/win32/dialogs/wait_dialog.h"

#include <string>

#include "common/macro_timeline.h"
#include "editor/session/macro_edit.h"
#include "editor/win32/dialogs/dialog_text.h"
#include "editor/win32/res/resource.h"

UINT WaitTemplateId() {
  return LanguageDialogId(IDD_WAIT_AFTER_STEP);
}

CWaitDialog::CWaitDialog(const TimedMacro& macro, std::uint32_t periodMs, CWnd* parent)
    : CDialog(WaitTemplateId(), parent), m_macro(macro), m_periodMs(periodMs) {}

BOOL CWaitDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemTextA(m_hWnd, IDC_WAIT_PROMPT,
                  Filled(LanguageText(IDS_WAIT_PROMPT), {m_macro.stepCount}).c_str());
  SendDlgItemMessageA(m_hWnd, IDC_WAIT_STEP, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(m_hWnd, IDC_WAIT_MS, EM_LIMITTEXT, 5, 0);
  SetDlgItemInt(m_hWnd, IDC_WAIT_STEP, m_macro.stepCount, FALSE);
  ShowStepWait();
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  // The wait is what the player came for: it has the focus, its figures selected.
  HWND wait = GetDlgItem(m_hWnd, IDC_WAIT_MS);
  SetFocus(wait);
  SendMessageA(wait, EM_SETSEL, 0, -1);
  return FALSE;
}

bool CWaitDialog::ReadNumber(int id, std::uint32_t* value) const {
  BOOL ok = FALSE;
  // GetDlgItemInt returns 0 on failure, and 0 is also a wait ShowPlayed accepts, so success is
  // read from ok. An empty field gives false.
  const UINT number = GetDlgItemInt(m_hWnd, id, &ok, FALSE);
  *value = number;
  return ok != FALSE;
}

void CWaitDialog::ShowStepWait() {
  std::uint32_t step = 0;
  // Steps count from 1 on screen and from 0 in the array: step 3 reads step[2]. An unknown step
  // leaves the wait field as it is.
  if (ReadNumber(IDC_WAIT_STEP, &step) && step >= 1 && step <= m_macro.stepCount) {
    SetDlgItemInt(m_hWnd, IDC_WAIT_MS, StepWaitMs(m_macro.step[step - 1]), FALSE);
  }
  ShowPlayed();
}

void CWaitDialog::ShowPlayed() {
  std::uint32_t wait = 0;
  std::string line;
  if (ReadNumber(IDC_WAIT_MS, &wait) && wait <= kMaxWaitMs) {
    line = Filled(LanguageText(IDS_WAIT_PLAYED),
                  {PlayedWaitMs(wait, m_periodMs), WaitTicks(wait, m_periodMs), m_periodMs});
  } else {
    line = LanguageText(IDS_WAIT_REFUSED);
  }
  SetDlgItemTextA(m_hWnd, IDC_WAIT_PLAYED, line.c_str());
}

bool CWaitDialog::OnCommand(UINT id, UINT code, HWND control) {
  if (code == EN_CHANGE && id == IDC_WAIT_STEP) {
    ShowStepWait();
    return true;
  }
  if (code == EN_CHANGE && id == IDC_WAIT_MS) {
    ShowPlayed();
    return true;
  }
  return CDialog::OnCommand(id, code, control);
}

void CWaitDialog::OnOK() {
  std::uint32_t step = 0;
  std::uint32_t wait = 0;
  if (!ReadNumber(IDC_WAIT_STEP, &step) || !ReadNumber(IDC_WAIT_MS, &wait) ||
      !SetWaitAfterStep(m_macro, static_cast<int>(step) - 1, wait)) {
    // ShowPlayed may still show a played wait when only the step is wrong, so the refusal replaces
    // it here.
    SetDlgItemTextA(m_hWnd, IDC_WAIT_PLAYED, LanguageText(IDS_WAIT_REFUSED).c_str());
    MessageBeep(0);
    return;
  }
  CDialog::OnOK();
}
