// A panel's macro as the editor changes it without retyping it: a wait set after a step, a mouse
// step added, a recording taken; and the macro's text, as much as the panel's field holds and the
// whole for the hover help.
//
// A panel keeps a timed macro only where its ten-step record cannot play it alike (more than ten
// steps, a wait, a mouse button or the wheel); its record is then the one written for the macro,
// so that the store keeps the macro beside it (ProfileStore::KeepMacrosOfRecords).
#pragma once

#include <cstdint>
#include <string>

#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "editor/session/command_table.h"
#include "editor/store/button_panels.h"
#include "editor/store/macro_text.h"

// The macro the panel plays: its timed macro when the set has one for it, else its record's steps.
void PanelMacro(const ButtonPanels& panels, const TimedMacroSet& macros, int panel,
                TimedMacro& out);
// Whether the ten-step record written for the macro plays it alike.
bool RecordPlaysAlike(const TimedMacro& macro);
// Puts the macro on the panel: its record and text, and the set keeps it as the panel's timed
// macro where the record does not play it alike (else the set has none for the panel). Repaints.
void PutPanelMacro(const TimedMacro& macro, const MacroNames& names, ButtonPanels& panels,
                   TimedMacroSet& macros, int panel);

// The wait after step `step` (0-based). False, with nothing changed, for a step the macro does not
// have or a wait above kMaxWaitMs.
bool SetWaitAfterStep(TimedMacro& macro, int step, std::uint32_t waitMs);
// What a wait lasts when played: the whole ticks of the period nearest to it.
std::uint32_t PlayedWaitMs(std::uint32_t waitMs, std::uint32_t periodMs);

// The mouse steps the panel's menu adds.
enum class MouseStep : std::uint8_t {
  kLeftClick,
  kRightClick,
  kMiddleClick,
  kBackClick,
  kForwardClick,
  kShiftLeftClick,
  kCtrlLeftClick,
  kWheelUp,
  kWheelDown,
};
inline constexpr int kMouseSteps = 9;

// Adds the step at the macro's end. A wheel notch in the direction of a last step that only turns
// the wheel and does not wait joins it, up to kMaxWheelNotches. False, with nothing changed, when
// the macro has kMaxTimedSteps already.
bool AddMouseStep(TimedMacro& macro, MouseStep step);

// The commands of a panel's menu that change or show its macro.
enum MacroCommand : unsigned {
  kCmdWaitAfterStep = 700,
  kCmdMouseLeftClick = 701,  // then the other MouseStep values in their order, to 709
  kCmdKeepPauses = 710,      // recordings keep the pauses between chords (a check)
  kCmdShowTimeline = 711,
};
// The mouse step of a command 701 to 709; false for any other command.
bool MouseStepOfCommand(unsigned command, MouseStep* step);
// The state of a macro command as the menu opens, kUnmanaged for other commands. A wait needs a
// step to follow; a mouse step a panel 1 to 6 of a selected player with room (a wheel notch that
// would join the last step counts as room); the timeline and the pauses' choice are always there.
ItemState MacroItemState(unsigned command, int panelIndex, bool playerSelected,
                         const TimedMacro& macro);
