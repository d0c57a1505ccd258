/*
 * Ties each command number to a slot of the shared flag array and answers from that array whether
 * a command may run and how a popup shows its item. Both questions look the slot up in kFlags, but
 * by different routes: dispatch goes through DispatchFlagIndex, while a popup first asks Manages
 * and then FlagIndex. The key timing functions read no flag; they translate between command and
 * KeyTiming.
 */
#include "editor/session/command_table.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct FlagOf {
  unsigned command;
  int flag;
};
// Each flag is an index into CommandFlags, so it has to stay below kCommandFlags. Commands that
// share a slot are enabled and greyed together.
constexpr FlagOf kFlags[] = {
    {kCmdAddProfile, 0},
    {kCmdDeleteGame, 1},
    {kCmdDeleteProfile, 2},
    {kCmdDeleteController, 3},
    {kCmdSave, 4},
    {kCmdSaveAs, 5},
    {kCmdCut, 6},
    {kCmdCopy, 7},
    {kCmdPaste, 8},
    {kCmdUnused582, 9},
    {kCmdDefault, 10},
    {kCmdDeleteItem, 11},
    // A game's program can be named while the game or one of its players is selected, as a profile
    // can be added.
    {kCmdGameProgram, 0},
    {kCmdClearGameProgram, 0},
    {kCmdKeyTimingStandard, 0},
    {kCmdKeyTiming60, 0},
    {kCmdKeyTiming30, 0},
};

bool Manages(Popup popup, unsigned command) {
  auto in = [command](std::initializer_list<unsigned> items) {
    return std::find(items.begin(), items.end(), command) != items.end();
  };
  switch (popup) {
    case Popup::kFile:
    case Popup::kGame:
      // The range test relies on 572 to 577 being consecutive; a command numbered into that range
      // would be managed here too.
      return (command >= kCmdAddProfile && command <= kCmdSaveAs) ||
             in({kCmdGameProgram, kCmdClearGameProgram, kCmdKeyTimingStandard, kCmdKeyTiming60,
                 kCmdKeyTiming30});
    case Popup::kController:
      return command >= kCmdAddProfile && command <= kCmdDeleteController;
    case Popup::kEdit:
      return in({kCmdCut, kCmdCopy, kCmdPaste, kCmdUnused582, kCmdDefault});
    case Popup::kSettings:
      return in({kCmdCut, kCmdCopy, kCmdPaste, kCmdDefault});
    case Popup::kHelp:
      return false;
  }
  return false;
}

}  // namespace

int FlagIndex(unsigned command) {
  for (const FlagOf& entry : kFlags) {
    if (entry.command == command) {
      return entry.flag;
    }
  }
  return -1;
}

int DispatchFlagIndex(unsigned command) {
  // Add Profile runs from dispatch even while flag 0 greys it in a popup; kCmdGameProgram, on the
  // same flag, stays gated.
  return command == kCmdAddProfile ? -1 : FlagIndex(command);
}

bool CommandRuns(const CommandFlags& flags, unsigned command) {
  const int index = DispatchFlagIndex(command);
  return index < 0 || flags[static_cast<std::size_t>(index)] == 1;
}

bool KeyTimingOfCommand(unsigned command, KeyTiming* timing) {
  switch (command) {
    case kCmdKeyTimingStandard:
      *timing = KeyTiming::kStandard;
      return true;
    case kCmdKeyTiming60:
      *timing = KeyTiming::kFrames60;
      return true;
    case kCmdKeyTiming30:
      *timing = KeyTiming::kFrames30;
      return true;
    default:
      return false;
  }
}

ItemState PopupItemState(const CommandFlags& flags, Popup popup, unsigned command) {
  if (!Manages(popup, command)) {
    return ItemState::kUnmanaged;
  }
  // The index is used unchecked, so each command that Manages accepts needs a row in kFlags: a -1
  // would turn into a huge subscript.
  const int index = FlagIndex(command);
  return flags[static_cast<std::size_t>(index)] == 1 ? ItemState::kEnabled : ItemState::kGrey;
}

int KeyTimingItemCheck(unsigned command, bool gameCurrent, KeyTiming current) {
  KeyTiming item = KeyTiming::kStandard;
  if (!KeyTimingOfCommand(command, &item)) {
    return -1;
  }
  return gameCurrent && item == current ? 1 : 0;
}
