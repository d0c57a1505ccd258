/*
 * Reads the command line left to right into a local set of defaults and hands it over only after
 * the last argument has passed, so a refused command line leaves the caller's options as they
 * were. A repeated option keeps its last value.
 */
#include "driverhost/host_options.h"

#include <cstdlib>
#include <cstring>

int ParseHostOptions(int argc, const char* const* argv, HostOptions* options) {
  HostOptions parsed;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Without a next argument, an option that needs a value matches no branch and ends in the
    // refusal at the bottom.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(arg, "--control") == 0) {
      parsed.control = true;
    } else if (std::strcmp(arg, "--window") == 0) {
      parsed.window = true;
    } else if (std::strcmp(arg, "--no-own-poll") == 0) {
      parsed.ownPoll = false;
    } else if (std::strcmp(arg, "--devnode") == 0 && hasValue) {
      const char* text = argv[++i];
      char* end = nullptr;
      // Base 0 also takes hexadecimal and octal: 0x10 is 16 and 010 is 8.
      const unsigned long value = std::strtoul(text, &end, 0);
      // A device node of 0 means "none yet" to the driver.
      if (*text == '\0' || *text == '-' || *end != '\0' || value == 0 || value > 0xFFFFFFFFul) {
        return 0;
      }
      parsed.devNode = static_cast<std::uint32_t>(value);
    } else if (std::strcmp(arg, "--tick-log") == 0 && hasValue) {
      parsed.tickLog = argv[++i];
    } else if (std::strcmp(arg, "--timer") == 0 && hasValue) {
      const char* name = argv[++i];
      if (std::strcmp(name, "delay") == 0) {
        parsed.timer = TickTimer::kDelay;
      } else if (std::strcmp(name, "waitable") == 0) {
        parsed.timer = TickTimer::kWaitable;
      } else if (std::strcmp(name, "multimedia") == 0) {
        parsed.timer = TickTimer::kMultimedia;
      } else if (std::strcmp(name, "yield") == 0) {
        parsed.timer = TickTimer::kYield;
      } else {
        return 0;
      }
    } else {
      return 0;
    }
  }
  *options = parsed;
  return 1;
}
