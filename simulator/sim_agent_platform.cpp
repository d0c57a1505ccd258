/*
 * Connects the agent to the simulated driver: control codes go to the driver's control procedure
 * as device requests, and a joystick poll runs the registered routine, then reports to the
 * callback, failed polls included.
 */
#include "simulator/sim_agent_platform.h"

SettingsRead SimAgentPlatform::ReadSetting(const char* /*name*/, void* /*buffer*/,
                                           std::uint32_t /*capacity*/) {
  return {false, 0, 0};  // the simulator hands the agent its table directly
}

bool SimAgentPlatform::DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) {
  DeviceIoRequest request;
  request.code = code;
  request.input = in;
  request.inputSize = inSize;
  return driver_.ControlProc(kW32DeviceIoControl, &request) != 0 && request.result == 0;
}

bool SimAgentPlatform::PollJoystick(unsigned id) {
  // With no routine registered the poll fails without reaching the callback.
  if (registered_.poll == nullptr) {
    return false;
  }
  PollRecord record = {};
  record.identifier = id;
  const std::uint32_t result = registered_.poll(registered_.context, kPollTwoAxes, &record);
  poll_(id, result, record);
  return result != 0;
}

int SimAgentPlatform::LoadText(unsigned /*id*/, char* buffer, int capacity) {
  if (capacity > 0) {
    buffer[0] = '\0';
  }
  return 0;
}
