/*
 * Sends the init message first, since the configuration routine is registered during it; a failed
 * configuration start still returns 1 and shows only in configResult.
 */
#include "driver/driver_start.h"

std::uint32_t StartLoadedDriver(JoystickDriver& driver, const JoystickRoutines& registered,
                                std::uint32_t devNode, std::uint32_t* configResult) {
  if (driver.ControlProc(kSysDynamicDeviceInit, nullptr) == 0) {
    return 0;
  }
  const std::uint32_t result = registered.config != nullptr
                                   ? registered.config(registered.context, kConfigStart, 0, devNode)
                                   : kConfigFailure;
  if (configResult != nullptr) {
    *configResult = result;
  }
  return 1;
}
