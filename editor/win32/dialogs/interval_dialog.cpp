/*
 * Checks the interval while it is typed: a change to the field runs ShowPlayed, which parses the
 * text, shows the pace or the refusal, and stores an accepted value in m_intervalMs. OK runs the
 * same check again and closes only when it passes. Since m_intervalMs follows the typing, it is
 * the player's choice only after IDOK, not after a cancel.
 */
#include "editor/win32/dialogs/interval_dialog.h"

#include <string>

#include "editor/session/mode_commands.h"
#include "editor/win32/dialogs/dialog_text.h"
#include "editor/win32/res/resource.h"

UINT IntervalTemplateId() {
  return LanguageDialogId(IDD_MODE_INTERVAL);
}

CIntervalDialog::CIntervalDialog(int button, const TimedMacro& macro, std::uint32_t periodMs,
                                 std::uint32_t intervalMs, CWnd* parent)
    : CDialog(IntervalTemplateId(), parent),
      m_button(button),
      m_macro(macro),
      m_periodMs(periodMs),
      m_intervalMs(intervalMs) {}

BOOL CIntervalDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemTextA(
      m_hWnd, IDC_INTERVAL_PROMPT,
      Filled(LanguageText(IDS_INTERVAL_PROMPT), {static_cast<std::uint32_t>(m_button)}).c_str());
  // Four digits are enough for the longest interval, 5000.
  SendDlgItemMessageA(m_hWnd, IDC_INTERVAL_MS, EM_LIMITTEXT, 4, 0);
  SetDlgItemInt(m_hWnd, IDC_INTERVAL_MS, m_intervalMs, FALSE);
  ShowPlayed();
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  // The interval has the focus, its figures selected: typing replaces them.
  HWND interval = GetDlgItem(m_hWnd, IDC_INTERVAL_MS);
  SetFocus(interval);
  SendMessageA(interval, EM_SETSEL, 0, -1);
  // FALSE keeps the focus set above; TRUE would let the dialog manager move it.
  return FALSE;
}

bool CIntervalDialog::ShowPlayed() {
  char typed[16] = {};
  GetDlgItemTextA(m_hWnd, IDC_INTERVAL_MS, typed, sizeof typed);
  std::uint32_t interval = 0;
  const bool taken = ReadIntervalMs(typed, &interval);
  std::string line;
  if (taken) {
    const RepeatPace pace = PlayedRepeat(m_macro, m_periodMs, interval);
    line = Filled(LanguageText(IDS_INTERVAL_PLAYED), {pace.ms, pace.ticks, m_periodMs});
  } else {
    line = LanguageText(IDS_INTERVAL_REFUSED);
  }
  SetDlgItemTextA(m_hWnd, IDC_INTERVAL_PLAYED, line.c_str());
  // Refused text leaves the last accepted interval: with 250 stored, a typed 2 is refused and 250
  // stays.
  if (taken) {
    m_intervalMs = interval;
  }
  return taken;
}

bool CIntervalDialog::OnCommand(UINT id, UINT code, HWND control) {
  if (code == EN_CHANGE && id == IDC_INTERVAL_MS) {
    ShowPlayed();
    return true;
  }
  return CDialog::OnCommand(id, code, control);
}

void CIntervalDialog::OnOK() {
  if (!ShowPlayed()) {
    MessageBeep(0);
    return;
  }
  CDialog::OnOK();
}
