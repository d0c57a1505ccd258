// Wait after step: the player picks a step of the macro (the last one first) and types its wait;
// the dialog says at once what the wait plays as on the game's tick grid. OK keeps a step and a
// wait the macro can take (editor/session/macro_edit.h), else says what it takes and stays open.
#pragma once

#include <cstdint>

#include "common/timed_macro.h"
#include "editor/win32/framework/dialog.h"

UINT WaitTemplateId();

class CWaitDialog : public CDialog {
 public:
  CWaitDialog(const TimedMacro& macro, std::uint32_t periodMs, CWnd* parent);

  // After OK: the macro with the wait set.
  const TimedMacro& Macro() const { return m_macro; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(UINT id, UINT code, HWND control) override;

 private:
  void ShowStepWait();
  void ShowPlayed();
  bool ReadNumber(int id, std::uint32_t* value) const;

  TimedMacro m_macro;
  std::uint32_t m_periodMs;
};
