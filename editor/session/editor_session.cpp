/*
 * Decides what edits and recordings do to the selected panel, working on the flags and the
 * clipboard kept in the session. RunEditCommand and ChooseMode write to the panels and then set
 * the changed flag. A recording runs from StartRecording through OnRecordUpdate for each posted
 * update to EndRecording, with m_keyboardActive at 0 in between. RunEditCommand does not recompute
 * the flags of Cut, Copy, Paste and Default, so UpdateEditCommands has to follow it for the menus
 * to match.
 */
#include "editor/session/editor_session.h"

#include <cstring>

#include "editor/recorder/key_recorder.h"
#include "editor/session/mode_commands.h"

bool EditorSession::CommandRuns(unsigned command) const {
  // The leading :: is needed: inside the class the member hides the free function of the same
  // name, and its single parameter would not fit this call.
  return ::CommandRuns(m_commandEnabled, command);
}

int EditorSession::SelectedPanelIndex() const {
  // Panels count from 1 and indexes from 0: panel 3 gives 2, while 0, 7, 8 and kNoPanelYet give
  // -1.
  return (m_selectedPanel >= 1 && m_selectedPanel <= kButtonPanels) ? m_selectedPanel - 1 : -1;
}

void EditorSession::UpdateEditCommands(const ButtonPanels& panels, bool playerSelected) {
  const int panel = SelectedPanelIndex();
  auto set = [this](unsigned command, bool on) {
    // FlagIndex returns -1 for a command without a flag, which the cast would turn into an index
    // far outside the array: pass gated commands here.
    m_commandEnabled[static_cast<std::size_t>(FlagIndex(command))] = on ? 1 : 0;
  };
  if (panel < 0) {
    for (unsigned command : {kCmdCut, kCmdCopy, kCmdPaste, kCmdDefault}) {
      set(command, false);
    }
    return;
  }
  ButtonAssignment shown{};
  panels.GetAssignment(panel, shown);
  const bool panelHasKeys = shown.keys.totalKeys != 0 && playerSelected;
  set(kCmdCut, panelHasKeys);
  set(kCmdCopy, panelHasKeys);
  set(kCmdDefault, panelHasKeys);
  set(kCmdPaste, m_clipboard.keys.totalKeys != 0 && playerSelected);
}

bool EditorSession::RunEditCommand(unsigned command, ButtonPanels& panels, TimedMacroSet* macros) {
  const int panel = SelectedPanelIndex();
  if (panel < 0) {
    return false;
  }
  const ButtonAssignment empty{};
  const auto bit = static_cast<std::uint8_t>(1u << panel);
  // The panel's timed macro, when it still plays for the panel's keys.
  const auto take = [&] {
    // Needs m_clipboard filled first, since the macro's record is compared with the keys just
    // copied. On a mismatch the macro is still stored, but m_clipboardTimed stays false and Paste
    // ignores it.
    m_clipboardTimed = false;
    if (macros != nullptr && (macros->present & bit) != 0) {
      PackedRecord record;
      LegacyRecordOf(macros->macro[panel], record);
      m_clipboardTimed =
          std::memcmp(record.stepKeys, m_clipboard.keys.stepKeys, sizeof record.stepKeys) == 0 &&
          std::memcmp(record.keys, m_clipboard.keys.keys, sizeof record.keys) == 0;
      m_clipboardMacro = macros->macro[panel];
    }
  };
  const auto clear = [&] {
    if (macros != nullptr) {
      macros->present = static_cast<std::uint8_t>(macros->present & ~bit);
      macros->macro[panel] = TimedMacro{};
    }
  };
  switch (command) {
    case kCmdCut:
      panels.GetAssignment(panel, m_clipboard);
      m_clipboardMode = panels.Mode(panel);
      // Must run before clear(), which empties the macro that take() copies.
      take();
      panels.FitAssignment(panel, empty);
      panels.SetMode(panel, ButtonModeEntry{});
      clear();
      break;
    case kCmdCopy:
      panels.GetAssignment(panel, m_clipboard);
      m_clipboardMode = panels.Mode(panel);
      take();
      return true;
    case kCmdPaste:
      panels.FitAssignment(panel, m_clipboard);
      panels.SetMode(panel, m_clipboardMode);
      // Drops the target's old timed macro first: a clipboard without one would otherwise leave it
      // beside the newly pasted keys.
      clear();
      if (macros != nullptr && m_clipboardTimed) {
        macros->present = static_cast<std::uint8_t>(macros->present | bit);
        macros->macro[panel] = m_clipboardMacro;
      }
      break;
    case kCmdDefault:
      panels.FitAssignment(panel, empty);
      panels.SetMode(panel, ButtonModeEntry{});
      clear();
      break;
    default:
      return false;
  }
  panels.Repaint(panel);
  SetChanged();
  return true;
}

ItemState EditorSession::ModeItemState(unsigned command, bool playerSelected) const {
  return ::ModeItemState(command, SelectedPanelIndex(), playerSelected);
}

int EditorSession::ModeItemCheck(unsigned command, const ButtonPanels& panels) const {
  return ::ModeItemCheck(command, SelectedPanelIndex(), panels);
}

bool EditorSession::ChooseMode(unsigned command, std::uint32_t intervalMs, ButtonPanels& panels,
                               bool playerSelected) {
  if (ModeItemState(command, playerSelected) != ItemState::kEnabled) {
    return false;
  }
  const int panel = SelectedPanelIndex();
  const ButtonModeEntry current = panels.Mode(panel);
  ButtonModeEntry chosen{};
  // Choosing the mode the panel already has must not leave an unsaved edit.
  if (!ModeEntryOfCommand(command, current, intervalMs, &chosen) ||
      std::memcmp(&chosen, &current, sizeof chosen) == 0) {
    return false;
  }
  panels.SetMode(panel, chosen);
  panels.Repaint(panel);
  SetChanged();
  return true;
}

bool EditorSession::StartRecording(bool playerSelected) {
  if (!playerSelected) {
    return false;
  }
  m_keyboardActive = 0;
  m_recordingTookKeys = false;
  return true;
}

void EditorSession::EndRecording(const ButtonPanels& panels, bool playerSelected) {
  // Tested before the flag returns to 1: a call made at rest keeps the note already there.
  if (m_keyboardActive == 0) {
    m_restNote = m_recordingTookKeys ? RestNote::kRecorded : RestNote::kRecordedNothing;
  }
  m_keyboardActive = 1;
  UpdateEditCommands(panels, playerSelected);
}

bool EditorSession::EndAtPause() {
  if (m_keyboardActive != 0) {
    return false;
  }
  // m_keyboardActive stays 0 here; the return to rest and its note are left to EndRecording.
  m_recordIdle = 0;
  return true;
}

void EditorSession::NoteChange() {
  if (Changed()) {
    m_restNote = RestNote::kChanged;
  }
}

RecordingPhase EditorSession::Phase(std::int32_t recordSteps) const {
  if (m_keyboardActive == 1) {
    return RecordingPhase::kRest;
  }
  return recordSteps == kRecordingClosed ? RecordingPhase::kClosed : RecordingPhase::kOpen;
}

RecordUpdate EditorSession::OnRecordUpdate(const ButtonAssignment& recording) {
  m_recordIdle = 0;
  // The recorder puts a blank after each name, hence the one here. Returning before SetChanged
  // keeps a lone Pause from counting as an edit.
  if (std::strcmp(recording.text, "Pause ") == 0) {
    return RecordUpdate::kEndRecording;
  }
  SetChanged();
  if (recording.keys.totalKeys != 0) {
    m_recordingTookKeys = true;
  }
  if (SelectedPanelIndex() >= 0) {
    return RecordUpdate::kShowOnPanel;
  }
  if (m_selectedPanel == kPanelWithoutKeys7 || m_selectedPanel == kPanelWithoutKeys8) {
    return RecordUpdate::kNoPanel;
  }
  return RecordUpdate::kIgnored;
}
