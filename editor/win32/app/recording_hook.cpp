/*
 * Passes keys pressed while the target window is in front to the recorder and turns its answer
 * into a beep and posted messages. The messages carry the recording's address, which IsRecording
 * compares; the keys themselves are read through the accessors.
 */
#include "editor/win32/app/recording_hook.h"

#include "editor/win32/editor_messages.h"

void RecordingHook::Install(HWND target) {
  m_target = target;
  m_hook.Install(*this);
}

void RecordingHook::Clear() {
  m_recorder.ClearRecording();
}

const ButtonAssignment& RecordingHook::Recording() const {
  return m_recorder.recording();
}

std::int32_t RecordingHook::RecordSteps() const {
  return m_recorder.recordSteps();
}

bool RecordingHook::IsRecording(WPARAM address) const {
  return address == reinterpret_cast<WPARAM>(&m_recorder.recording());
}

LRESULT RecordingHook::OnKeyboardHook(int code, WPARAM virtualKey, LPARAM keyData) {
  // A key that arrives while an earlier one is still being handled goes straight on, so
  // HandleKeyEvent is not entered twice.
  if (code != HC_ACTION || m_busy || GetForegroundWindow() != m_target) {
    return CKeyboardHook::PassOn(code, virtualKey, keyData);
  }
  m_busy = true;
  char name[kKeyNameChars + 1] = {};
  GetKeyNameTextA(static_cast<LONG>(keyData), name, sizeof name);
  const HookKeyEvent event{
      code, static_cast<std::uint32_t>(virtualKey),    static_cast<std::uint32_t>(keyData), true,
      name, static_cast<std::uint32_t>(GetTickCount())};
  const RecorderAnswer answer = m_recorder.HandleKeyEvent(event);
  if (answer.beep) {
    MessageBeep(0);
    ++m_beeps;
  }
  // Posted rather than sent, so the hook returns without waiting for the window.
  if (answer.postUpdate) {
    PostMessageA(m_target, WM_RECORD_UPDATE, reinterpret_cast<WPARAM>(&m_recorder.recording()), 0);
  }
  if (answer.pauseClosed) {
    // After the updates already posted: the window ends the recording once it shows them all.
    PostMessageA(m_target, WM_RECORD_CLOSED, reinterpret_cast<WPARAM>(&m_recorder.recording()), 0);
  }
  m_busy = false;
  return CKeyboardHook::PassOn(code, virtualKey, keyData);
}
