// The mode commands of a panel's menu and the Edit menu: what the selected panel's button does
// with its macro while pressed (common/button_modes.h), one of five as a radio group. The two
// repeating modes ask for their interval first; the interval dialog takes only 25 to 5000 ms.
#pragma once

#include <cstdint>

#include "common/button_modes.h"
#include "common/timed_macro.h"
#include "editor/session/command_table.h"
#include "editor/store/button_panels.h"

// The group's commands. Hold keeps the number of the single hold item it replaces.
enum ModeCommand : unsigned {
  kCmdModeTap = 800,
  kCmdModeHold = kCmdHoldKeys,
  kCmdModeRepeat = 801,  // asks the interval
  kCmdModeToggleHold = 802,
  kCmdModeToggleRepeat = 803,  // asks the interval
};

// The mode a command chooses; false for any other command.
bool ModeOfCommand(unsigned command, ButtonMode* mode);
// Whether choosing the command first asks for the interval (Repeat, Toggle repeat).
bool ModeCommandAsksInterval(unsigned command);

// The state of a mode command as the menu opens, kUnmanaged for other commands: enabled while a
// panel 1 to 6 (`panelIndex` 0 to 5) and a player are selected, a panel without keys too (its
// keys may come later).
ItemState ModeItemState(unsigned command, int panelIndex, bool playerSelected);
// 1 on the item of the selected panel's mode, 0 on the others (all of them without a panel 1 to
// 6), -1 for a command outside the group.
int ModeItemCheck(unsigned command, int panelIndex, const ButtonPanels& panels);

// The interval the dialog opens with: the panel's own when it has one kept, else the default.
std::uint32_t OfferedIntervalMs(const ButtonModeEntry& current);
// What the interval dialog takes from the digits typed (leading zeros allowed): a number of
// kMinRepeatMs to kMaxRepeatMs. False for nothing typed, anything else than digits, or a number out
// of that range (the dialog then says what it takes and stays open).
bool ReadIntervalMs(const char* typed, std::uint32_t* intervalMs);

// The entry that choosing `command` gives a panel whose mode is `current`: a repeating mode with
// `intervalMs` (kept within its range), any other mode keeping the interval the panel had, so that
// a later repeat offers it again. False for a command outside the group.
bool ModeEntryOfCommand(unsigned command, const ButtonModeEntry& current, std::uint32_t intervalMs,
                        ButtonModeEntry* chosen);

// How a repeat at `intervalMs` plays `macro` at the game's `periodMs`: the ticks from one play's
// start to the next and their ms, as the driver places them (the interval's nearest whole ticks,
// at least one; a play longer than that is followed by the next at the tick after its end).
struct RepeatPace {
  std::uint32_t ticks;
  std::uint32_t ms;
};
RepeatPace PlayedRepeat(const TimedMacro& macro, std::uint32_t periodMs, std::uint32_t intervalMs);
