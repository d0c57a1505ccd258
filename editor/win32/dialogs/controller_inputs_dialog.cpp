/*
 * Lets the user assign controller inputs to the programmable buttons, working on a copy of the
 * setting's inputs. Once the controller is selected, a timer takes a reading every 20 ms, and that
 * one reading both captures an input for the button being set and refreshes the marks of the
 * inputs held down. Set, Clear and Defaults change only m_inputs and m_waiting and then rewrite
 * the rows and the prompt as needed. The caller takes m_inputs after the dialog has ended with
 * IDOK.
 */
#include "editor/win32/dialogs/controller_inputs_dialog.h"

#include "common/language_id.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

namespace {

constexpr UINT_PTR kReadTimer = 1;
// The controller read for the live marks and for Set: fast enough that a short press is caught.
constexpr UINT kReadMs = 20;
// A controller that is not there is looked for again this often, as the host looks.
constexpr DWORD kLookMs = 2000;

const char* const kAxisNames[kReadingAxes] = {"X", "Y", "Z", "Rx", "Ry", "Rz"};

}  // namespace

UINT ControllerInputsTemplateId() {
  const std::uint16_t localized = LanguageResourceId16(ReadLanguageIndex(), IDD_CONTROLLER_INPUTS);
  if (FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(localized),
                    MAKEINTRESOURCEA(5) /* RT_DIALOG */) != nullptr) {
    return localized;
  }
  return IDD_CONTROLLER_INPUTS;
}

// The name is built in a local buffer first; lstrcpynA then cuts it to size - 1 characters and
// ends it with a null.
void InputText(const InputDescriptor& input, char* text, int size) {
  char format[128] = {};
  char whole[256] = {};
  switch (static_cast<InputKind>(input.kind)) {
    case InputKind::kButton:
      LoadLanguageString(IDS_INPUT_BUTTON, format, sizeof format);
      wsprintfA(whole, format, input.index + 1);
      break;
    case InputKind::kTrigger:
      LoadLanguageString(input.index == 0 ? IDS_INPUT_LEFT_TRIGGER : IDS_INPUT_RIGHT_TRIGGER, whole,
                         sizeof whole);
      break;
    case InputKind::kDpad:
      // The four direction strings must have consecutive ids; the mask keeps the offset within 0
      // to 3.
      LoadLanguageString(IDS_INPUT_DPAD_UP + (input.index & 3u), whole, sizeof whole);
      break;
    case InputKind::kAxis: {
      LoadLanguageString(IDS_INPUT_AXIS, format, sizeof format);
      char axis[8];
      // Direction 1 is the plus side and any other value the minus side: index 1 with direction 1
      // gives "Y+". The modulo keeps an index past the last axis inside the table.
      wsprintfA(axis, "%s%s", kAxisNames[input.index % kReadingAxes],
                input.direction == 1 ? "+" : "-");
      wsprintfA(whole, format, axis);
      break;
    }
    case InputKind::kNone:
    default:
      LoadLanguageString(IDS_INPUT_NONE, whole, sizeof whole);
      break;
  }
  lstrcpynA(text, whole, size);
}

CControllerInputsDialog::CControllerInputsDialog(const ControllerSetting& setting)
    : CDialog(ControllerInputsTemplateId(), nullptr), m_setting(setting) {
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    m_inputs[i] = setting.inputs[i];
  }
}

BOOL CControllerInputsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int row = 0; row < static_cast<int>(kProgrammableButtons); ++row) {
    char format[128];
    char label[160];
    LoadLanguageString(IDS_PROGRAMMABLE_BUTTON, format, sizeof format);
    wsprintfA(label, format, row + 1);
    SetDlgItemTextA(m_hWnd, IDC_CI_LABEL_1 + row, label);
  }
  ShowInputs();
  ShowPrompt();
  m_reader.Open(m_hWnd);
  m_selected = m_reader.Select(m_setting.choice);
  // Noted even when Select fails, so the next look comes kLookMs later and not on the first tick.
  m_lastSelectTick = GetTickCount();
  StartTimer(kReadTimer, kReadMs, [this] { return OnReadTick(); });
  // The template is not visible by itself and the framework's modal loop does not show it.
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  return TRUE;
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
    InputText(m_inputs[row], text, sizeof text);
    SetDlgItemTextA(m_hWnd, IDC_CI_INPUT_1 + row, text);
  }
}

void CControllerInputsDialog::ShowPrompt() {
  char text[256];
  if (m_waiting >= 0) {
    char format[160];
    LoadLanguageString(IDS_PRESS_INPUT_FOR, format, sizeof format);
    wsprintfA(text, format, m_waiting + 1);
  } else {
    LoadLanguageString(IDS_CONTROLLER_INPUTS_HINT, text, sizeof text);
  }
  SetDlgItemTextA(m_hWnd, IDC_CI_PROMPT, text);
}

bool CControllerInputsDialog::OnReadTick() {
  ControllerReading reading{};
  bool read = m_selected && m_reader.Read(&reading);
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000700
  // it is 0x800, or 2048 ms, which is due. A failed read leads here as well as a failed Select.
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
    // Both branches need a real reading. Merging the blank one would empty m_rest, and a button
    // still held when the controller came back would pass for a new press.
    if (read && NewlyPressedInput(m_rest, reading, &found)) {
      m_inputs[m_waiting] = found;
      m_waiting = -1;
      ShowInputs();
      ShowPrompt();
    } else if (read) {
      // An input let go while waiting counts as new when pressed again.
      for (std::uint32_t w = 0; w < kReadingButtons / 32; ++w) {
        // Keeps only what was down at Set and still is: a rest of 0101 and a reading of 0100 leave
        // 0100, so the released button can now be taken while the held one stays ignored.
        m_rest.buttons[w] &= reading.buttons[w];
      }
      m_rest.dpad &= reading.dpad;
      for (std::uint32_t a = 0; a < kReadingAxes; ++a) {
        const std::int32_t now = reading.axis[a];
        const std::int32_t was = m_rest.axis[a];
        // The rest value moves only to a smaller deflection, whatever the sign: from 900 a reading
        // of -300 replaces it, and one of 1000 does not.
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
  const std::uint32_t down = MapInputs(reading, m_inputs);
  // The rows are rewritten only on a change, not 50 times a second. m_downShown starts with every
  // bit set, so a first mask with any bit clear writes them all.
  if (down != m_downShown) {
    m_downShown = down;
    for (int row = 0; row < static_cast<int>(kProgrammableButtons); ++row) {
      // A filled circle while the input is down.
      SetDlgItemTextW(m_hWnd, IDC_CI_STATE_1 + row, (down >> row) & 1u ? L"\x25CF" : L"");
    }
  }
  return true;
}

bool CControllerInputsDialog::OnCommand(UINT id, UINT code, HWND control) {
  if (id >= IDC_CI_SET_1 && id < IDC_CI_SET_1 + kProgrammableButtons && code == BN_CLICKED) {
    // A second Set before any press just moves the wait to the new row; the earlier row keeps its
    // input.
    m_waiting = static_cast<int>(id - IDC_CI_SET_1);
    // What is down now is not taken: only an input pressed from here on.
    if (!(m_selected && m_reader.Read(&m_rest))) {
      m_rest = ControllerReading{};
    }
    ShowPrompt();
    return true;
  }
  if (id == IDC_CI_CLEAR && code == BN_CLICKED) {
    if (m_waiting >= 0) {
      m_inputs[m_waiting] = InputDescriptor{};
    } else {
      for (InputDescriptor& input : m_inputs) {
        input = InputDescriptor{};
      }
    }
    m_waiting = -1;
    ShowInputs();
    ShowPrompt();
    return true;
  }
  if (id == IDC_CI_DEFAULTS && code == BN_CLICKED) {
    DefaultInputs(&m_inputs);
    // Ends a pending Set, so that a later press does not replace one of the defaults.
    m_waiting = -1;
    ShowInputs();
    ShowPrompt();
    return true;
  }
  return CDialog::OnCommand(id, code, control);
}

// Nothing is gathered from the controls here, since each edit has already gone into m_inputs.
void CControllerInputsDialog::OnOK() {
  EndDialog(IDOK);
}
