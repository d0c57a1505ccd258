#include "editor/win32/dialogs/controller_inputs_dialog.h"

#include "editor/win32/dialogs/dialog_text.h"
#include "common/win32/controller_setting_store.h"
#include "editor/win32/controls/input_text.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

namespace {

constexpr UINT_PTR kReadTimer = 1;
// The controller read for the live marks and for Set: fast enough that a short press is caught.
constexpr UINT kReadMs = 20;
// A controller that is not there is looked for again this often, as the host looks.
constexpr DWORD kLookMs = 2000;

}  // namespace

UINT ControllerInputsTemplateId() {
  return LanguageDialogId(IDD_CONTROLLER_INPUTS);
}

namespace {

BOOL CALLBACK SetControlFont(HWND control, LPARAM font) {
  SendMessageA(control, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

void ScaleControllerInputsDialog(HWND dialog, UINT dpi, CFont& font, const RECT* suggested) {
  LayOutDialog(dialog, static_cast<WORD>(ControllerInputsTemplateId()), dpi, suggested);
  // Its texts are the language's: a font with the letters of the system's script.
  if (CreateTemplateFont(font, dpi, SystemCodePageCharset())) {
    EnumChildWindows(dialog, SetControlFont, reinterpret_cast<LPARAM>(font.GetSafeHandle()));
  }
}

void ControllerInputsTitle(const char* controller, char* text, int size) {
  char format[128] = {};
  LoadLanguageString(IDS_CONTROLLER_INPUTS_TITLE, format, sizeof format);
  char whole[512] = {};
  wsprintfA(whole, format, controller);
  lstrcpynA(text, whole, size);
}

CControllerInputsDialog::CControllerInputsDialog(const ControllerSetting& setting,
                                                 ControllerKind kind, const char* controller,
                                                 CWnd* owner)
    : CDialog(ControllerInputsTemplateId(), owner), m_setting(setting), m_kind(kind) {
  lstrcpynA(m_controller, controller, sizeof m_controller);
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    m_inputs[i] = setting.inputs[i];
  }
  m_shift = setting.shift;
}

BOOL CControllerInputsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KeepOwnDialogLayout(m_hWnd);
  ScaleControllerInputsDialog(m_hWnd, WindowDpi(m_hWnd), m_font, nullptr);
  char title[512];
  ControllerInputsTitle(m_controller, title, sizeof title);
  SetWindowTextA(m_hWnd, title);
  for (int row = 0; row < static_cast<int>(kProgrammableButtons); ++row) {
    char format[128];
    char label[160];
    LoadLanguageString(IDS_PROGRAMMABLE_BUTTON, format, sizeof format);
    wsprintfA(label, format, row + 1);
    SetDlgItemTextA(m_hWnd, IDC_CI_LABEL_1 + row, label);
  }
  char shiftLabel[160];
  LoadLanguageString(IDS_SHIFT_INPUT_LABEL, shiftLabel, sizeof shiftLabel);
  SetDlgItemTextA(m_hWnd, IDC_CI_SHIFT_LABEL, shiftLabel);
  ShowInputs();
  ShowPrompt();
  m_reader.Open(m_hWnd);
  m_selected = m_reader.Select(m_setting.choice);
  m_lastSelectTick = GetTickCount();
  StartTimer(kReadTimer, kReadMs, [this] { return OnReadTick(); });
  // The template is not visible by itself and the framework's modal loop does not show it.
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  return TRUE;
}

LRESULT CControllerInputsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED) {
    // Moved to a monitor of another scale: laid out again at the new one, where the system says.
    ScaleControllerInputsDialog(m_hWnd, LOWORD(wParam), m_font,
                                reinterpret_cast<const RECT*>(lParam));
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CControllerInputsDialog::OnDestroy() {
  // The timer's callback holds this dialog's pointer, so it is stopped before the base class
  // handles the destruction.
  StopTimer(kReadTimer);
  CDialog::OnDestroy();
}

void CControllerInputsDialog::ShowInputs() {
  for (int row = 0; row < static_cast<int>(kProgrammableButtons); ++row) {
    char text[256];
    InputText(m_kind, m_inputs[row], text, sizeof text);
    SetDlgItemTextA(m_hWnd, IDC_CI_INPUT_1 + row, text);
  }
  char text[256];
  InputText(m_kind, m_shift, text, sizeof text);
  SetDlgItemTextA(m_hWnd, IDC_CI_SHIFT_INPUT, text);
}

void CControllerInputsDialog::ShowPrompt() {
  char text[256];
  char format[160];
  if (m_waiting == kShiftChoice) {
    LoadLanguageString(IDS_PRESS_INPUT_FOR_SHIFT, text, sizeof text);
  } else if (m_waiting >= 0) {
    LoadLanguageString(IDS_PRESS_INPUT_FOR, format, sizeof format);
    wsprintfA(text, format, m_waiting + 1);
  } else if (m_taken.clearedButton >= 0) {
    LoadLanguageString(IDS_SHIFT_TOOK_BUTTON_INPUT, format, sizeof format);
    wsprintfA(text, format, m_taken.clearedButton + 1);
  } else if (m_taken.shiftCleared) {
    // Said of the button that took the input: the one the prompt asked for.
    LoadLanguageString(IDS_BUTTON_TOOK_SHIFT_INPUT, format, sizeof format);
    wsprintfA(text, format, m_takenBy + 1);
  } else {
    LoadLanguageString(IDS_CONTROLLER_INPUTS_HINT, text, sizeof text);
  }
  SetDlgItemTextA(m_hWnd, IDC_CI_PROMPT, text);
}

bool CControllerInputsDialog::OnReadTick() {
  ControllerReading reading{};
  bool read = m_selected && m_reader.Read(&reading);
  if (!read && GetTickCount() - m_lastSelectTick >= kLookMs) {
    m_lastSelectTick = GetTickCount();
    m_selected = m_reader.Select(m_setting.choice);
    read = m_selected && m_reader.Read(&reading);
  }
  if (!read) {
    reading = ControllerReading{};
  }
  if (m_waiting >= 0) {
    InputDescriptor found{};
    if (read && NewlyPressedInput(m_rest, reading, &found)) {
      m_taken = AssignInput(&m_inputs, &m_shift, m_waiting, found);
      m_takenBy = m_waiting;
      m_waiting = -1;
      ShowInputs();
      ShowPrompt();
    } else if (read) {
      // An input let go while waiting counts as new when pressed again.
      for (std::uint32_t w = 0; w < kReadingButtons / 32; ++w) {
        m_rest.buttons[w] &= reading.buttons[w];
      }
      m_rest.dpad &= reading.dpad;
      for (std::uint32_t a = 0; a < kReadingAxes; ++a) {
        const std::int32_t now = reading.axis[a];
        const std::int32_t was = m_rest.axis[a];
        if ((now < 0 ? -now : now) < (was < 0 ? -was : was)) {
          m_rest.axis[a] = now;
        }
      }
      for (std::uint32_t t = 0; t < kReadingTriggers; ++t) {
        m_rest.trigger[t] =
            reading.trigger[t] < m_rest.trigger[t] ? reading.trigger[t] : m_rest.trigger[t];
      }
    }
  }
  const std::uint32_t down = MapInputs(reading, m_inputs) | MapShift(reading, m_shift);
  if (down != m_downShown) {
    m_downShown = down;
    // A filled circle while the input is down.
    for (int row = 0; row < static_cast<int>(kProgrammableButtons); ++row) {
      SetDlgItemTextW(m_hWnd, IDC_CI_STATE_1 + row, (down >> row) & 1u ? L"\x25CF" : L"");
    }
    SetDlgItemTextW(m_hWnd, IDC_CI_SHIFT_STATE, (down & kShiftButtonBit) != 0 ? L"\x25CF" : L"");
  }
  return true;
}

bool CControllerInputsDialog::OnCommand(UINT id, UINT code, HWND control) {
  const bool setButton = id >= IDC_CI_SET_1 && id < IDC_CI_SET_1 + kProgrammableButtons;
  if ((setButton || id == IDC_CI_SHIFT_SET) && code == BN_CLICKED) {
    m_waiting = setButton ? static_cast<int>(id - IDC_CI_SET_1) : kShiftChoice;
    m_taken = InputTaken{};
    // What is down now is not taken: only an input pressed from here on.
    if (!(m_selected && m_reader.Read(&m_rest))) {
      m_rest = ControllerReading{};
    }
    ShowPrompt();
    return true;
  }
  if (id == IDC_CI_CLEAR && code == BN_CLICKED) {
    ClearChoice(&m_inputs, &m_shift, m_waiting >= 0 ? m_waiting : kAllChoices);
    m_waiting = -1;
    m_taken = InputTaken{};
    ShowInputs();
    ShowPrompt();
    return true;
  }
  if (id == IDC_CI_DEFAULTS && code == BN_CLICKED) {
    DefaultChoices(&m_inputs, &m_shift);
    m_waiting = -1;
    m_taken = InputTaken{};
    ShowInputs();
    ShowPrompt();
    return true;
  }
  return CDialog::OnCommand(id, code, control);
}

void CControllerInputsDialog::OnOK() {
  // The caller writes the six and then tells the host, which reads the shift with them.
  if (!WriteControllerShift(m_shift)) {
    char text[256];
    LoadLanguageString(IDS_SHIFT_NOT_SAVED, text, sizeof text);
    char title[512];
    GetWindowTextA(m_hWnd, title, sizeof title);
    MessageBoxA(m_hWnd, text, title, MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(IDOK);
}
