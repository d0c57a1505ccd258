// Entry points handed to the platform; each context is the driver that registered it.
#include "driver/driver.h"

// `context` must be the JoystickDriver pointer itself: the cast from void* checks nothing at run
// time. The driver must also outlive its registration, or a late call would reach a destroyed
// object.
void JoystickDriver::TickThunk(void* context) {
  static_cast<JoystickDriver*>(context)->PlaybackTick();
}

// The returned byte is what the trapped access gets as its answer; SimPlatform::DosAccess passes
// it on unchanged.
std::uint8_t JoystickDriver::PortTrapThunk(void* context, std::uint32_t accessKind,
                                           std::uint8_t value) {
  return static_cast<JoystickDriver*>(context)->PortTrap(accessKind, value);
}

// Neither `type` nor `record` is looked at here, so checking them is left to PollRoutine.
std::uint32_t JoystickDriver::PollThunk(void* context, std::uint32_t type, PollRecord* record) {
  return static_cast<JoystickDriver*>(context)->PollRoutine(type, record);
}

std::uint32_t JoystickDriver::ConfigThunk(void* context, std::uint32_t message,
                                          std::uint32_t subFunction, std::uint32_t devNode) {
  return static_cast<JoystickDriver*>(context)->ConfigRoutine(message, subFunction, devNode);
}

std::uint32_t JoystickDriver::CapsThunk(void* context, std::uint32_t id, CapsRecord* caps) {
  return static_cast<JoystickDriver*>(context)->CapsRoutine(id, caps);
}

std::uint32_t JoystickDriver::JoyIdThunk(void* context, std::int32_t id, std::uint32_t value) {
  return static_cast<JoystickDriver*>(context)->JoyIdRoutine(id, value);
}
