#include "editor/win32/dialogs/interval_dialog.h"

#include <initializer_list>
#include <string>

#include "common/language_id.h"
#include "editor/session/mode_commands.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

namespace {

std::string LanguageText(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

// Puts `values` in place of "%1", "%2", ... of a language's text.
std::string Filled(std::string text, std::initializer_list<std::uint32_t> values) {
  int mark = 1;
  for (const std::uint32_t value : values) {
    std::string tag(1, '%');
    tag += std::to_string(mark++);
    const std::size_t at = text.find(tag);
    if (at != std::string::npos) {
      text.replace(at, tag.size(), std::to_string(value));
    }
  }
  return text;
}

}  // namespace

UINT IntervalTemplateId() {
  const std::uint16_t localized = LanguageResourceId16(ReadLanguageIndex(), IDD_MODE_INTERVAL);
  if (FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(localized),
                    MAKEINTRESOURCEA(5) /* RT_DIALOG */) != nullptr) {
    return localized;
  }
  return IDD_MODE_INTERVAL;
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
  SendDlgItemMessageA(m_hWnd, IDC_INTERVAL_MS, EM_LIMITTEXT, 4, 0);
  SetDlgItemInt(m_hWnd, IDC_INTERVAL_MS, m_intervalMs, FALSE);
  ShowPlayed();
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  // The interval has the focus, its figures selected: typing replaces them.
  HWND interval = GetDlgItem(m_hWnd, IDC_INTERVAL_MS);
  SetFocus(interval);
  SendMessageA(interval, EM_SETSEL, 0, -1);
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
