// The published button map on its way to the driver: read from the settings, converted into the
// driver's table, and handed over; the 124 ms timer re-supplies a driver that comes back and polls
// the joystick so that held buttons reach the driver even when no game polls.
#pragma once

#include <cstdint>

#include "agent/agent_platform.h"
#include "common/button_map.h"
#include "common/macro_table.h"

inline constexpr unsigned kAgentTimerPeriodMs = 124;

class MapDelivery {
 public:
  explicit MapDelivery(AgentPlatform& platform) : platform_(platform) {}

  // Reads "ButtonMap" into packedMap. Only a binary value is taken, at most its first 2912 bytes;
  // a shorter value overwrites its own length. A missing key or value, or a value of another type,
  // leaves packedMap as it was.
  void ReadButtonMap();
  // Rebuilds deviceTable from packedMap.
  void ConvertButtonMap();
  // Takes a table that did not come from the settings (the simulator's own table).
  void UseTable(const MacroTable& table) { deviceTable_ = table; }
  // Each returns 1 when the driver took what was sent, else 0.
  int SendMacroTable();
  int SetMacroEnable(std::uint32_t value);
  // One tick: re-arm a driver that was missing (again at the next tick when a call of the re-arm
  // failed), then poll joystick 0 (joystick 1 only if 0 fails).
  void AgentTimer();

  const std::uint8_t (&packedMap() const)[kButtonMapMaxBytes] { return packedMap_; }
  const MacroTable& deviceTable() const { return deviceTable_; }
  bool rearmPending() const { return rearmPending_; }

 private:
  AgentPlatform& platform_;
  std::uint8_t packedMap_[kButtonMapMaxBytes] = {};
  MacroTable deviceTable_ = {};
  bool rearmPending_ = true;  // set: the next tick that finds the driver supplies it
};
