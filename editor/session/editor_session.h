// The main window's state and the decisions made on it: command flags with the changed flag, the
// selected panel, the private clipboard and the edit commands, the recording phase.
#pragma once

#include <cstdint>

#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "editor/session/command_table.h"
#include "editor/session/rest_text.h"
#include "editor/store/button_panels.h"

inline constexpr std::int32_t kNoPanelYet = -1;  // before the first selection
inline constexpr std::int32_t kNoPanel = 0;
inline constexpr std::int32_t kPanelWithoutKeys7 = 7;  // template areas that take clicks only
inline constexpr std::int32_t kPanelWithoutKeys8 = 8;

// The window at rest, or recording: open (keys taken) or closed (Pause or an eleventh step).
enum class RecordingPhase { kRest, kOpen, kClosed };

// What the window does with a recording update it has been posted.
enum class RecordUpdate {
  kEndRecording,  // the recording is just "Pause ": back to rest
  kShowOnPanel,   // the selected panel (1-6) takes the recording
  kNoPanel,       // panels 7 and 8 show nothing
  kIgnored,       // no panel selected
};

class EditorSession {
 public:
  CommandFlags m_commandEnabled{};
  std::int32_t m_selectedPanel = kNoPanelYet;
  std::int32_t m_driverPresent = 0;
  std::int32_t m_keyboardActive = 1;
  std::int32_t m_recordIdle = 0;
  ButtonAssignment m_clipboard{};
  ButtonModeEntry m_clipboardMode{};      // the mode of the panel copied or cut
  bool m_clipboardTimed = false;          // the panel copied or cut played a timed macro:
  TimedMacro m_clipboardMacro{};          // this one
  bool m_recordingTookKeys = false;       // the running (or last) recording has taken a key
  RestNote m_restNote = RestNote::kNone;  // what is left to do, for the message area

  bool Changed() const { return m_commandEnabled[kChangedFlag] == 1; }
  void SetChanged() { m_commandEnabled[kChangedFlag] = 1; }
  void ClearChanged() { m_commandEnabled[kChangedFlag] = 0; }
  bool CommandRuns(unsigned command) const;

  // Panel index 0-5 of the selected panel, or -1 when none of panels 1 to 6 is selected.
  int SelectedPanelIndex() const;

  // Recomputes Cut, Copy, Paste and Default from the selected panel, the clipboard and whether a
  // player is selected.
  void UpdateEditCommands(const ButtonPanels& panels, bool playerSelected);

  // Cut, Copy, Paste or Default on the selected panel, with the panel's mode and its timed
  // macro in `macros` (the store's current ones; may be null): Copy and Cut take them to the
  // clipboard, Paste brings them, Cut and Default clear them. False (nothing done) without a
  // selected panel 1 to 6 or for another command.
  bool RunEditCommand(unsigned command, ButtonPanels& panels, TimedMacroSet* macros = nullptr);

  // The mode commands (editor/session/mode_commands.h) on the selected panel: their states as a
  // menu opens, and the radio check of the panel's mode.
  ItemState ModeItemState(unsigned command, bool playerSelected) const;
  int ModeItemCheck(unsigned command, const ButtonPanels& panels) const;
  // Gives the selected panel the mode `command` chooses (a repeating one at `intervalMs`, which the
  // interval dialog took), repaints it and marks the change. False, nothing done, when the command
  // is not enabled, is no mode command, or leaves the panel's mode as it was.
  bool ChooseMode(unsigned command, std::uint32_t intervalMs, ButtonPanels& panels,
                  bool playerSelected);

  // A panel click: selects panel 1-8. Whether a recording starts depends on a selected player.
  void SelectPanel(std::int32_t panel) { m_selectedPanel = panel; }
  // True when the recording starts (a player is selected): the keyboard goes to the hook.
  bool StartRecording(bool playerSelected);
  // Back to rest; the edit commands are recomputed. The selected panel stays. A recording that
  // ends here leaves its note: keys recorded, or nothing.
  void EndRecording(const ButtonPanels& panels, bool playerSelected);
  // The recorder has closed the recording with Pause: true when the window ends it now (it is
  // recording), so that the prompt goes at once. The end stands for the idle stop it spares and
  // clears the idle mark as that does: the next recording gets its whole time for a first key.
  bool EndAtPause();

  // An edit, a hold choice, a deletion or any command that set the changed flag: the message area
  // then says to save. Without the flag set, nothing.
  void NoteChange();
  // Save done, or another tree item selected: nothing of before is left to say.
  void ClearRestNote() { m_restNote = RestNote::kNone; }
  RecordingPhase Phase(std::int32_t recordSteps) const;

  // The recording as the hook left it: clears the idle mark, marks the change.
  RecordUpdate OnRecordUpdate(const ButtonAssignment& recording);
};
