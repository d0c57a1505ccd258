// The Controller inputs dialog (template language x 1000 + 190): which input of the chosen
// controller is each of the six programmable buttons. It shows each button's input and marks it
// while it is down, read live; Set waits for the next input pressed ("Press the input for button
// N"), Clear leaves the waiting button (else every button) unassigned, Defaults gives buttons 1
// to 6. OK saves the inputs in the user's setting.
#pragma once

#include <windows.h>

#include "common/controller_setting.h"
#include "common/win32/controller_reader.h"
#include "editor/win32/framework/dialog.h"

class CControllerInputsDialog : public CDialog {
 public:
  explicit CControllerInputsDialog(const ControllerSetting& setting);

  // The inputs once OK is accepted.
  InputSet m_inputs = {};

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  void OnOK() override;
  void OnDestroy() override;

 private:
  bool OnReadTick();
  void ShowInputs();
  void ShowPrompt();

  ControllerSetting m_setting;
  ControllerReader m_reader;
  bool m_selected = false;        // the controller is found and read
  DWORD m_lastSelectTick = 0;     // when it was last looked for
  ControllerReading m_rest = {};  // the reading when Set was clicked
  int m_waiting = -1;             // the button whose input Set waits for, or -1
  std::uint32_t m_downShown = 0xFFFFFFFFu;
};

// The template of the current language, or the English one for a language without its own copy.
UINT ControllerInputsTemplateId();

// An input's name in the current language (ANSI).
void InputText(const InputDescriptor& input, char* text, int size);
