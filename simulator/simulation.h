// Plays a script against the driver core on the simulated platform, as the agent and the
// platform would drive it: the driver is started as a loaded driver is, the agent's own
// map-delivery timer runs every kAgentTimerPeriodMs (its first tick switches macro output on and
// sends the table; every tick polls joystick 0, poll type 1, and joystick 1 when 0 fails), and the
// playback tick runs every period (1 ms, or the slower period a game's key timing asks for).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/key_timing.h"
#include "common/macro_side_data.h"
#include "common/macro_table.h"
#include "simulator/script.h"

inline constexpr std::uint32_t kAxisRestReads =
    1000;  // every axis's one-shot until a script moves it

using SimOutput = std::function<void(const std::string& line)>;

// Runs ms 0 to script.untilMs. In each ms: the script's events of that ms, then the agent's timer
// when it is due, then the playback tick when the ms is a whole number of periods (the first tick
// runs at ms `periodMs`). Writes one line per script event, per poll that found a button down or
// failed, and per forced key pass, each with the ms and the tick (for an event, the tick that runs
// next: in its own ms, or at the end of its period).
// `holdButtons` (bit i = button i + 1) go to the driver with the table: those buttons keep their
// last chord down until a poll sees them up. With `ownPoll` every press and release is polled at
// once, as the driver host polls on each change of the buttons; without it only the agent's
// timer polls, as on a system where the host sees no change. `timed` (may be null): the buttons'
// timed macros, sent with the table as the agent sends them; their mouse actions print as
// "tick 511  511 ms  mouse press left". `shift` (may be null): the shift set and the modes, sent
// as the agent sends them (the modes the hold choices where it has none); the script's shift
// events move the shift input, which the host hands the driver.
void RunSimulation(const MacroTable& table, const Script& script, const SimOutput& out,
                   std::uint32_t periodMs = kStandardTickMs, std::uint32_t holdButtons = 0,
                   bool ownPoll = false, const TimedMacroSet* timed = nullptr,
                   const ShiftSideData* shift = nullptr);
