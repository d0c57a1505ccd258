// The driver's single state record. One instance lives as long as the driver is loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/macro_table.h"

inline constexpr std::int32_t kNoRecord = -1;
inline constexpr std::uint32_t kScanLength = 12;  // trigger bits scanned: records 0 to 11

struct DriverState {
  std::uint32_t axisCount[4] = {};     // loop counts of port bits 0-3 from the last sampling
  std::uint32_t buttons = 0;           // bits 0-3: buttons 1-4 down (1 = down)
  MacroTable macroTable = {};          // the active macro table
  std::uint8_t keyBuffer[8] = {};      // scan codes of the pass being forced
  std::uint16_t deviceActive = 0;      // 1 from a successful start until stop
  std::uint32_t tickHandle = 0;        // scheduled playback tick; 0 = none
  std::uint32_t dosCountdown[4] = {};  // reads left for which imitated port bits 0-3 stay 1
  std::uint32_t dosButtons = 0;        // buttons and derived buttons of the last imitated sample
  std::uint32_t centreAxis2 = 0;       // rest count of axis 2
  std::uint32_t centreAxis3 = 0;       // rest count of axis 3
  std::uint32_t captureCentre2 = 1;    // non-zero: the next type-1 poll takes axis 2 as its centre
  std::uint32_t captureCentre3 = 1;    // non-zero: the next type-1 poll takes axis 3 as its centre
  std::uint32_t macroEnable = 0;       // 0: no new macro is queued
  std::uint32_t keyUpPhase = 0;        // 1 exactly between a step's key-down and key-up passes
  std::int32_t stepIndex = 0;          // step of currentRecord being played
  std::int32_t currentRecord = kNoRecord;  // record being played
  std::int32_t pendingRecord = kNoRecord;  // record queued to play next
  std::uint32_t delayTicks = 0;            // ticks left before the prepared pass is forced
  std::uint32_t triggerBits = 0;           // bit r set: record r is asked for
  std::int32_t scanPosition = 0;           // trigger bit the scan tests next
  std::uint32_t scanMask = 1;              // always 1 << scanPosition
  std::uint32_t scanLength = kScanLength;  // number of trigger bits scanned
  std::uint32_t devNode = 0;               // device node of the configuration start; 0 = none
};

static_assert(offsetof(DriverState, buttons) == 16);
static_assert(offsetof(DriverState, macroTable) == 20);
static_assert(offsetof(DriverState, keyBuffer) == 2932);
static_assert(offsetof(DriverState, deviceActive) == 2940);
static_assert(offsetof(DriverState, tickHandle) == 2944);
static_assert(offsetof(DriverState, dosCountdown) == 2948);
static_assert(offsetof(DriverState, centreAxis2) == 2968);
static_assert(offsetof(DriverState, macroEnable) == 2984);
static_assert(offsetof(DriverState, currentRecord) == 2996);
static_assert(offsetof(DriverState, devNode) == 3024);
static_assert(sizeof(DriverState) == 3028);
