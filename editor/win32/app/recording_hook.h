// The keyboard hook of a recording and the recorder it feeds. The only place that reaches the
// recorder: the window reads the recording through here.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/profile_file.h"
#include "editor/recorder/key_recorder.h"
#include "editor/win32/framework/keyboard_hook.h"

class RecordingHook : private KeyboardHookHandler {
 public:
  // Keys reach the recorder only while `target` is the foreground window; each taken key posts
  // the update message to it. Installing again only changes the target.
  void Install(HWND target);
  void Remove() { m_hook.Remove(); }
  bool Installed() const { return m_hook.Installed(); }

  // Empties the recording (the modifier keys' state carries over).
  void Clear();
  const ButtonAssignment& Recording() const;
  // Every chord recorded, with the pauses when kept; whether the record alone cannot play it.
  const TimedMacro& TimedRecording() const { return m_recorder.timedRecording(); }
  bool RecordingIsTimed() const { return m_recorder.RecordingIsTimed(); }
  // Whether the next recordings keep the pauses between chords, on the grid of `periodMs`.
  void KeepPauses(bool keep, std::uint32_t periodMs) { m_recorder.KeepPauses(keep, periodMs); }
  std::int32_t RecordSteps() const;
  // Whether an update message's wParam is this recording's address.
  bool IsRecording(WPARAM address) const;
  // The beeps sounded for refused keys so far (the sound itself cannot be heard by a check).
  std::uint32_t Beeps() const { return m_beeps; }

 private:
  LRESULT OnKeyboardHook(int code, WPARAM virtualKey, LPARAM keyData) override;

  KeyRecorder m_recorder;
  CKeyboardHook m_hook;
  HWND m_target = nullptr;
  bool m_busy = false;
  std::uint32_t m_beeps = 0;
};
