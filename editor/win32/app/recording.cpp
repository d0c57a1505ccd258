// Recording on the window's side: the panel click, the start and the end, the updates the hook
// posts, and timer 1 (the blinking prompt and the idle stop).
#include "editor/skin/panel_hit.h"
#include "editor/win32/app/macro_names.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

namespace {

constexpr COLORREF kRestColor = RGB(55, 220, 250);
constexpr COLORREF kRecordingColor = RGB(255, 255, 0);

}  // namespace

void CMainDialog::OnPanelClick(int panel) {
  m_session.SelectPanel(panel);
  m_recordingHook.Clear();
  StartRecording();
  RefreshTimeline();
}

int CMainDialog::PanelAtPoint(POINT client) const {
  HWND picture = m_controllerPicture.GetSafeHwnd();
  if (picture == nullptr || !IsWindowVisible(picture)) {
    return 0;  // the driver was missing: no panels to record on
  }
  RECT r;
  GetWindowRect(picture, &r);
  MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return PanelAtPicturePoint({r.left, r.top, r.right, r.bottom}, client.x, client.y);
}

void CMainDialog::StartRecording() {
  if (!m_session.StartRecording(PlayerSelected())) {
    return;
  }
  m_recordingHook.KeepPauses(m_keepPauses, TickPeriodMs());
  m_messageArea.SetColor(kRecordingColor);
  StartTimer(ID_TIMER_RECORDING, kRecordingTickMs, [this] { return OnRecordingTick(); });
  StopTimer(ID_TIMER_HOVER_HELP);
  m_recordingHook.Install(m_hWnd);
}

void CMainDialog::ResetRecordingState() {
  m_session.EndRecording(m_panels, PlayerSelected());
  m_messageArea.SetColor(kRestColor);
  // What is next stays until the pointer moves to another control (it may have come onto the
  // panel with the click that began the recording, while no hover tick ran).
  ShowRestLine();
  StopTimer(ID_TIMER_RECORDING);
  StartTimer(ID_TIMER_HOVER_HELP, kHoverHelpMs, [this] { return ShowHoverHelp(); });
  m_recordingHook.Remove();
}

LRESULT CMainDialog::OnRecordUpdate(WPARAM recording) {
  // Only the hook's own buffer is read: the message could come from anywhere.
  if (!m_recordingHook.IsRecording(recording)) {
    return 0;
  }
  const ButtonAssignment copy = m_recordingHook.Recording();
  switch (m_session.OnRecordUpdate(copy)) {
    case RecordUpdate::kEndRecording:
      ResetRecordingState();
      return 1;
    case RecordUpdate::kShowOnPanel: {
      const int panel = m_session.SelectedPanelIndex();
      // A recording the record alone plays as it is stays as the recorder wrote it; one of more
      // chords than the record holds, or with pauses, goes beside it as the panel's timed macro.
      // Either way the panel's timed macro of before goes.
      if (m_recordingHook.RecordingIsTimed()) {
        PutPanelMacro(m_recordingHook.TimedRecording(), Win32MacroNames{}, m_panels, ShownMacros(),
                      panel);
      } else {
        TimedMacro plain;
        TimedMacroOfRecord(copy.keys, plain);
        PutPanelMacro(plain, Win32MacroNames{}, m_panels, ShownMacros(), panel);
        m_panels.FitAssignment(panel, copy);
      }
      m_panels.Repaint(panel);
      RefreshTimeline();
      return 1;
    }
    case RecordUpdate::kNoPanel:
      return 1;
    case RecordUpdate::kIgnored:
      break;
  }
  return 0;
}

LRESULT CMainDialog::OnRecordClosed(WPARAM recording) {
  if (!m_recordingHook.IsRecording(recording) || !m_session.EndAtPause()) {
    return 0;
  }
  ResetRecordingState();
  return 1;
}

bool CMainDialog::OnRecordingTick() {
  const RecordingTick tick =
      m_recordingTimer.Tick(m_session.m_selectedPanel, m_session.m_recordIdle);
  if (tick.stop) {
    ResetRecordingState();
    return true;
  }
  char text[256] = {};
  if (tick.showPrompt) {
    LoadLanguageString(IDS_RECORDING_PROMPT, text, sizeof text);
  }
  m_messageArea.SetText(text);
  RepaintLabel(m_messageArea);
  return false;
}
