// The message area's line at rest (no hover help of a control): the welcome line, or the next step
// when the tree leaves a newcomer nothing to edit yet, or what the last Save made the buttons play.
#pragma once

#include <string>

#include "common/profiles/game_table.h"

inline constexpr int kTextRestWelcome = 5;
inline constexpr int kTextAddFirstGame = 110;    // no game in the tree
inline constexpr int kTextAddFirstPlayer = 111;  // a game, but no player to record for
inline constexpr int kTextSavedPlayer = 112;     // "%1" the game, "%2" the player
inline constexpr int kTextSavedGame = 113;       // "%1" the game: its default keys
inline constexpr int kTextSavedNoGame = 114;     // the root: the buttons type nothing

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

// After a Save with nothing changed since: what the buttons now play. Otherwise, with no game:
// how to add one; with the current game (or, at the root, every game) without players: how to add
// a player; else the welcome line.
RestText ChooseRestText(const GameTable& table, const char* currentGame, const SavedNote& note,
                        bool changed);

// The pattern with "%1" and "%2" replaced by the names (a name's own '%' stays as it is).
std::string FillRestText(const std::string& pattern, const RestText& text);
