// The table that follows the program in front. When the program in front changes to one that a
// game of the index names, the driver gets that game's profile: its remembered player's, or its
// default profile when it remembers no listed player. When it changes to a program no game names,
// the driver gets the published map again. The index and the profile are read only on such a
// change; a profile that cannot be read leaves the table in use as it is.
#pragma once

#include "agent/agent_platform.h"
#include "agent/map_delivery.h"
#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "common/profiles/game_table.h"

enum class FollowKind {
  kPublished,   // the published map is in use
  kGame,        // the profile of `game` (and `player`) is in use
  kUnreadable,  // the profile of `game` (and `player`) could not be read; the table in use stayed
};

struct FollowStatus {
  FollowKind kind = FollowKind::kPublished;
  char game[kNameBytes] = {};
  char player[kNameBytes] = {};  // empty: the game's default profile
};

class ForegroundProfile {
 public:
  ForegroundProfile(AgentPlatform& platform, MapDelivery& delivery)
      : platform_(platform), delivery_(delivery) {}

  // One tick of the agent's timer. True when the status changed (the tray tip follows it).
  bool OnTick();
  // The published map has just been read and sent: it is in use, and the next tick looks at the
  // program in front afresh. True when the status changed.
  bool OnPublishedSent();

  const FollowStatus& Status() const { return status_; }
  // The program in front at the last tick that saw one; empty before and after OnPublishedSent.
  const char* program() const { return program_; }

 private:
  enum class Found { kNoGame, kRead, kUnreadable };
  // The game that names `program`, its profile converted into `table`, its tick period and the
  // player's hold choices and timed macros.
  Found FindGameProfile(const char* program, FollowStatus& names, MacroTable& table,
                        std::uint32_t& periodMs, std::uint32_t& holdButtons, TimedMacroSet& timed,
                        ShiftSideData& shift);
  bool SetStatus(const FollowStatus& next);

  AgentPlatform& platform_;
  MapDelivery& delivery_;
  char program_[kProgramBytes] = {};  // in front at the last tick that saw a program
  bool gameInUse_ = false;            // a game's table, not the published map, is in use
  FollowStatus status_;
  GameTable index_{};      // read on each change of the program in front
  TimedMacroSet timed_{};  // the game's player's timed macros, as last read
  ShiftSideData shift_{};  // and its shift set and modes
};
