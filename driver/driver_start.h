// The start the platform gives a loaded driver, written once for every platform that runs the
// core (the driver host and the simulator).
#pragma once

#include <cstdint>

#include "driver/driver.h"

// The dynamic-init message, then the joystick service's configuration start for `devNode` through
// the configuration routine the driver registered (`registered` is the platform's record of the
// routines, filled during the init). Returns 1 when the driver started; `*configResult` (may be
// null) gets the start's result, kConfigFailure when no configuration routine was registered.
std::uint32_t StartLoadedDriver(JoystickDriver& driver, const JoystickRoutines& registered,
                                std::uint32_t devNode, std::uint32_t* configResult);
