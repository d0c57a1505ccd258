// The interval of a repeating mode: the player types how often the button's macro plays again
// (25 to 5000 ms); the dialog says at once what that plays as on the game's tick grid for this
// macro. OK keeps only an interval in range (editor/session/mode_commands.h), else says what it
// takes and stays open.
#pragma once

#include <cstdint>

#include "common/timed_macro.h"
#include "editor/win32/framework/dialog.h"

UINT IntervalTemplateId();

class CIntervalDialog : public CDialog {
 public:
  // `button` 1 to 6 names the button in the prompt; `intervalMs` is the one the field opens with.
  CIntervalDialog(int button, const TimedMacro& macro, std::uint32_t periodMs,
                  std::uint32_t intervalMs, CWnd* parent);

  // After OK: the interval taken.
  std::uint32_t IntervalMs() const { return m_intervalMs; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(UINT id, UINT code, HWND control) override;

 private:
  // What the interval typed plays as, or what the dialog takes; true for one in range.
  bool ShowPlayed();

  int m_button;
  TimedMacro m_macro;
  std::uint32_t m_periodMs;
  std::uint32_t m_intervalMs;
};
