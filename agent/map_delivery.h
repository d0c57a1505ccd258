// The published button map on its way to the driver: read from the settings, converted into the
// driver's table, and handed over with the tick period its game asks for; the 124 ms timer
// re-supplies a driver that comes back and polls the joystick so that held buttons reach the
// driver even when no game polls.
#pragma once

#include <cstdint>

#include "agent/agent_platform.h"
#include "common/button_map.h"
#include "common/key_timing.h"
#include "common/macro_side_data.h"
#include "common/macro_table.h"

inline constexpr unsigned kAgentTimerPeriodMs = 124;

class MapDelivery {
 public:
  explicit MapDelivery(AgentPlatform& platform) : platform_(platform) {}

  // Reads "ButtonMap" into packedMap. Only a binary value is taken, at most its first 2912 bytes;
  // a shorter value overwrites its own length. A missing key or value, or a value of another type,
  // leaves packedMap as it was. Then the key timing of the game the map was published for
  // (`CurrentGame` in the index; Standard when it is not listed or there is no index) and the
  // buttons that hold their keys ("HoldButtons"; none when missing or not a REG_DWORD), and the
  // timed macros published beside the map ("ButtonMacros"; none when missing, damaged or not
  // written beside the map as read, such as a map an earlier version published), with the shift
  // set and the modes written there.
  void ReadButtonMap();
  // Rebuilds deviceTable from packedMap, with the published map's tick period, holds and timed
  // macros.
  void ConvertButtonMap();
  // Takes a table that did not come from the settings (a game's profile, the simulator's table),
  // to be played at `periodMs`, with the buttons of `holdButtons` holding their keys and the
  // timed macros of `timed` (none when null) in place of their ten-step records, and the shift
  // set and modes of `shift` (none when null: the hold choices are the modes).
  void UseTable(const MacroTable& table, std::uint32_t periodMs = kStandardTickMs,
                std::uint32_t holdButtons = 0, const TimedMacroSet* timed = nullptr,
                const ShiftSideData* shift = nullptr);
  // Each returns 1 when the driver took what was sent, else 0. The table goes after its tick
  // period, its hold choices, its timed macros and its shift set and modes (always sent, empty
  // sets for none; the modes are the hold choices where none were written), whose refusals (a
  // driver or host that has no such control plays at 1 ms, every button a tap, the ten-step
  // records, no shift set) are not looked at.
  int SendMacroTable();
  int SetMacroEnable(std::uint32_t value);
  // One tick: re-arm a driver that was missing (again at the next tick when a call of the re-arm
  // failed), then poll joystick 0 (joystick 1 only if 0 fails).
  void AgentTimer();

  const std::uint8_t (&packedMap() const)[kButtonMapMaxBytes] { return packedMap_; }
  const MacroTable& deviceTable() const { return deviceTable_; }
  std::uint32_t holdButtons() const { return holdButtons_; }
  const TimedMacroSet& timedMacros() const { return timed_; }
  const ShiftSideData& shiftData() const { return shift_; }
  // The modes sent with the table: those written beside it, else the hold choices.
  ButtonModes ModesToSend() const;
  bool rearmPending() const { return rearmPending_; }

 private:
  AgentPlatform& platform_;
  std::uint8_t packedMap_[kButtonMapMaxBytes] = {};
  MacroTable deviceTable_ = {};
  std::uint32_t publishedPeriodMs_ = kStandardTickMs;  // of the game the map was published for
  std::uint32_t tickPeriodMs_ = kStandardTickMs;       // sent with deviceTable
  std::uint32_t publishedHolds_ = 0;                   // "HoldButtons" beside the map
  std::uint32_t holdButtons_ = 0;                      // sent with deviceTable
  TimedMacroSet publishedTimed_{};                     // "ButtonMacros" beside the map
  TimedMacroSet timed_{};                              // sent with deviceTable
  ShiftSideData publishedShift_{};                     // beside the map, in "ButtonMacros"
  ShiftSideData shift_{};                              // sent with deviceTable
  bool rearmPending_ = true;  // set: the next tick that finds the driver supplies it
};
