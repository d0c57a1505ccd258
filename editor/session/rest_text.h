// The message area's line at rest (no hover help of a control): what to do next at each step of a
// first macro (add a game, add a player, record on a panel, save), what the last recording or
// change left to do, what the last Save made the buttons play, else the welcome line.
#pragma once

#include <string>

#include "common/profiles/game_table.h"
#include "editor/store/button_panels.h"

inline constexpr int kTextRestWelcome = 5;
inline constexpr int kTextAddFirstGame = 110;     // no game in the tree
inline constexpr int kTextAddFirstPlayer = 111;   // a game, but no player to record for
inline constexpr int kTextSavedPlayer = 112;      // "%1" the game, "%2" the player
inline constexpr int kTextSavedGame = 113;        // "%1" the game: its default keys
inline constexpr int kTextSavedNoGame = 114;      // the root: the buttons type nothing
inline constexpr int kTextRecordedUnsaved = 150;  // keys recorded: save with Ctrl+S
inline constexpr int kTextRecordedNothing = 151;  // a recording ended with no key
inline constexpr int kTextChangedUnsaved = 152;   // another change: save with Ctrl+S
inline constexpr int kTextRecordOnAPanel = 153;   // a player with no keys yet: click a panel, type

// What the window last did that is not saved yet, for the line to say what comes next. Set when a
// recording ends and by every edit; cleared by Save and by another selection in the tree.
enum class RestNote { kNone, kRecorded, kRecordedNothing, kChanged };

// What the last Save published, kept until something changes again.
struct SavedNote {
  bool saved = false;
  std::string game;
  std::string player;
};

struct RestText {
  int baseId = kTextRestWelcome;
  std::string game;    // for "%1"
  std::string player;  // for "%2"
};

struct RestState {
  const GameTable& table;
  const char* currentGame;
  bool playerSelected;
  bool playerHasKeys;  // a panel of the selected player has keys
  bool changed;        // the window's changed flag
  const SavedNote& saved;
  RestNote note;
};

// In this order: a recording that just ended with nothing says so; keys recorded or another change
// not saved yet say to save with Ctrl+S; after a Save with nothing changed since, what the buttons
// now play; with no game, how to add one; with the current game (or, at the root, every game)
// without players, how to add a player; a selected player without keys, to click a panel and type
// them; else the welcome line.
RestText ChooseRestText(const RestState& state);

// Whether any of the six panels has keys.
bool PanelsHaveKeys(const ButtonPanels& panels);

// The pattern with "%1" and "%2" replaced by the names (a name's own '%' stays as it is).
std::string FillRestText(const std::string& pattern, const RestText& text);
