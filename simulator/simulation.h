// Plays a script against the driver core on the simulated platform, as the agent and the
// platform would drive it: the driver is started as a loaded driver is, the agent's own
// map-delivery timer runs every kAgentTimerPeriodMs (its first tick switches macro output on and
// sends the table; every tick polls joystick 0, poll type 1, and joystick 1 when 0 fails), and the
// 1 ms playback tick runs. Each ms is one tick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/macro_table.h"
#include "simulator/script.h"

inline constexpr std::uint32_t kAxisRestReads =
    1000;  // every axis's one-shot until a script moves it

using SimOutput = std::function<void(const std::string& line)>;

// Runs ms 0 to script.untilMs. In each ms: the script's events of that ms, then the agent's timer
// when it is due, then the playback tick (the first tick runs at ms 1). Writes one line per script
// event, per poll that found a button down or failed, and per forced key pass.
void RunSimulation(const MacroTable& table, const Script& script, const SimOutput& out);
