// The driver host's command line.
#pragma once

#include <cstdint>

struct HostOptions {
  bool control = false;           // serve the control kinds (0x100 and up) on the pipe
  bool window = false;            // show the controller window
  std::uint32_t devNode = 1;      // device node of the joystick service's configuration start
  const char* tickLog = nullptr;  // file that gets the time of every tick, written at exit
};

// Reads `--control`, `--window`, `--devnode N` (N > 0) and `--tick-log FILE` from argv[1..argc).
// Returns 0 on an unknown option or a missing or bad value, else 1.
int ParseHostOptions(int argc, const char* const* argv, HostOptions* options);
