// The editor's commands (menu items and accelerators) and the rule that enables each one: twelve
// flags, one per gated command, and the items each popup menu greys from them before it opens.
#pragma once

#include <array>
#include <cstdint>

#include "common/key_timing.h"

enum Command : unsigned {
  kCmdAddGame = 571,
  kCmdAddProfile = 572,
  kCmdDeleteGame = 573,
  kCmdDeleteProfile = 574,
  kCmdDeleteController = 575,
  kCmdSave = 576,
  kCmdSaveAs = 577,
  kCmdExit = 578,
  kCmdCut = 579,
  kCmdCopy = 580,
  kCmdCalibrate = 581,
  kCmdUnused582 = 582,
  kCmdDefault = 583,
  kCmdHelpContents = 584,
  kCmdDeleteItem = 585,
  kCmdAbout = 586,
  kCmdPaste = 589,
  kCmdFocusFile = 590,
  kCmdFocusEdit = 591,
  kCmdFocusHelp = 592,
  kCmdGameProgram = 593,        // choose the program of the selected game
  kCmdClearGameProgram = 594,   // the game has no program any more
  kCmdKeyTimingStandard = 595,  // the selected game's key timing: Standard
  kCmdKeyTiming60 = 596,        // games at 60 frames a second
  kCmdKeyTiming30 = 597,        // games at 30 frames a second
  kCmdHoldKeys = 600,           // the selected panel's keys are held while its button is held
  kCmdAboutController = 32793,
};

inline constexpr int kCommandFlags = 12;
inline constexpr int kChangedFlag = 4;  // the flag of Save is the editor's mark of unsaved edits
using CommandFlags = std::array<std::int32_t, kCommandFlags>;

// Popups of the main menu, by position.
enum class Popup { kFile = 0, kEdit = 1, kGame = 2, kController = 3, kSettings = 4, kHelp = 5 };

// The flag that gates a command coming from a menu or an accelerator, or -1: always runs.
// Add Profile (572) has a flag that only the popups use.
int DispatchFlagIndex(unsigned command);
// The flag of a command, whoever asks (Add Profile included), or -1.
int FlagIndex(unsigned command);

// True when a menu or accelerator command may run: ungated, or its flag is exactly 1.
bool CommandRuns(const CommandFlags& flags, unsigned command);

enum class ItemState { kUnmanaged, kEnabled, kGrey };
// What `popup` does with its item `command` just before it opens: commands it does not manage
// keep the state of the menu resource.
ItemState PopupItemState(const CommandFlags& flags, Popup popup, unsigned command);
// The key timing a command of the Key timing menu chooses; false for any other command.
bool KeyTimingOfCommand(unsigned command, KeyTiming* timing);
// The check mark of a menu item: 1 on the Key timing item of the current game's timing, 0 on the
// others (and on all three when no game is current), -1 for an item that is no key timing.
int KeyTimingItemCheck(unsigned command, bool gameCurrent, KeyTiming current);
