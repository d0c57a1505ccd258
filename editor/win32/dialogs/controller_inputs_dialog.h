// The Controller inputs dialog (template language x 1000 + 190): which input of the chosen
// controller is each of the six programmable buttons, and which is the shift (none at first).
// Its title names the controller; it shows each input by the controller's own names and marks it
// while it is down, read live; Set waits for the next input pressed ("Press the input for button
// N"), Clear leaves the waiting choice (else every one) unassigned, Defaults gives buttons 1 to 6
// and no shift. An input is never both a button's and the shift (common/input_assignment.h): the
// prompt says which one gave it up. OK writes the shift ("ControllerShift") and leaves the six
// to the caller. It takes the display's scale as the main window does.
#pragma once

#include <windows.h>

#include "common/controller_setting.h"
#include "common/input_assignment.h"
#include "common/win32/controller_reader.h"
#include "editor/win32/framework/dialog.h"
#include "editor/win32/framework/gdi_object.h"

class CControllerInputsDialog : public CDialog {
 public:
  // `kind`: the kind of controller its inputs are read from; `controller`: its name (ANSI);
  // `owner`: the window it keeps disabled while it runs.
  CControllerInputsDialog(const ControllerSetting& setting, ControllerKind kind,
                          const char* controller, CWnd* owner);

  // The inputs and the shift (kNone: none) once OK is accepted.
  InputSet m_inputs = {};
  InputDescriptor m_shift = {};

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  void OnOK() override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool OnReadTick();
  void ShowInputs();
  void ShowPrompt();

  ControllerSetting m_setting;
  ControllerKind m_kind;
  char m_controller[256] = {};
  CFont m_font;  // the template's font at the dialog's scale
  ControllerReader m_reader;
  bool m_selected = false;        // the controller is found and read
  DWORD m_lastSelectTick = 0;     // when it was last looked for
  ControllerReading m_rest = {};  // the reading when Set was clicked
  int m_waiting = -1;  // the choice (a button, kShiftChoice) whose input Set waits for, or -1
  InputTaken m_taken;  // what the last input taken took from another choice, said in the prompt
  int m_takenBy = -1;  // the choice that last took an input
  std::uint32_t m_downShown = 0xFFFFFFFFu;
};

// The template of the current language, or the English one for a language without its own copy.
UINT ControllerInputsTemplateId();

// Lays the dialog out from its template at `dpi`, as the main window is laid out, and gives every
// control the template's font at that scale (kept in `font`); centred on `suggested` when given.
void ScaleControllerInputsDialog(HWND dialog, UINT dpi, CFont& font, const RECT* suggested);

// The dialog's title for a controller's name (ANSI).
void ControllerInputsTitle(const char* controller, char* text, int size);
