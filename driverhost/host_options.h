// The driver host's command line.
#pragma once

#include <cstdint>

// What wakes the tick thread for its next tick (see driverhost/win32/tick_thread.h).
enum class TickTimer { kDefault, kDelay, kWaitable, kMultimedia, kYield };

struct HostOptions {
  bool control = false;           // serve the control kinds (0x100 and up) on the pipe
  bool window = false;            // show the controller window
  std::uint32_t devNode = 1;      // device node of the joystick service's configuration start
  const char* tickLog = nullptr;  // file that gets the time of every tick, written at exit
  TickTimer timer = TickTimer::kDefault;
  bool ownPoll = true;  // poll for the absent game on each controller change that needs it
};

// Reads `--control`, `--window`, `--devnode N` (N > 0), `--tick-log FILE`, `--timer NAME`
// (delay, waitable, multimedia or yield; for measuring them) and `--no-own-poll` (the presses
// wait for the programs' polls, as a measurement's baseline) from argv[1..argc).
// Returns 0 on an unknown option or a missing or bad value, else 1.
int ParseHostOptions(int argc, const char* const* argv, HostOptions* options);
