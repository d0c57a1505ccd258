/*
 * Answers the driver's platform calls from in-memory models and lets a test step in between them.
 * Timeouts and the interrupt flag go to the clock, registry calls to the registry map, and game
 * port accesses to the port model. Mask changes, port accesses and forced passes take effect
 * first, then reach the hook through Notify. The trap routine is kept here for DosAccess to call.
 */
#include "driver/sim/sim_platform.h"

void SimPlatform::Notify(SimEvent event) {
  // Events raised while the hook runs, for example by a tick it fires, are dropped rather than
  // queued, so the hook cannot recurse.
  if (!hook_ || inHook_) {
    return;
  }
  inHook_ = true;
  hook_(event);
  inHook_ = false;
}

void SimPlatform::SetConfigAnswer(std::uint32_t result, const ConfigRecord& config) {
  configResult_ = result;
  config_ = config;
}

std::uint8_t SimPlatform::DosAccess(std::uint32_t accessKind, std::uint8_t value) {
  if (trapRoutine_ == nullptr) {
    return 0xFF;
  }
  return trapRoutine_(trapContext_, accessKind, value);
}

std::uint32_t SimPlatform::TrapPort(std::uint16_t port, PortTrapRoutine routine, void* context) {
  // Only the game port can be trapped. A second trap is accepted and replaces the first routine
  // and context.
  if (trapRefused_ || port != kGamePort || routine == nullptr) {
    return 0;
  }
  trapRoutine_ = routine;
  trapContext_ = context;
  return 1;
}

void SimPlatform::UntrapPort(std::uint16_t port) {
  if (port == kGamePort) {
    trapRoutine_ = nullptr;
    trapContext_ = nullptr;
  }
}

std::uint32_t SimPlatform::ScheduleTimeout(std::uint32_t /*milliseconds*/, TickRoutine routine,
                                           void* context) {
  return clock.Schedule(routine, context);
}

void SimPlatform::CancelTimeout(std::uint32_t handle) {
  clock.Cancel(handle);
}

std::uint32_t SimPlatform::RegisterJoystickDriver(const JoystickRoutines& routines) {
  joystick_ = routines;
  return 1;
}

std::uint32_t SimPlatform::ForceScanCodes(const std::uint8_t* codes, std::uint32_t count) {
  // The result is fixed before the hook runs, so the hook cannot change what the driver is told.
  const std::uint32_t notTaken = keys.Record(clock.tick(), codes, count);
  Notify(SimEvent::kForceKeys);
  return notTaken;
}

std::uint32_t SimPlatform::ForceMouse(const MouseAction& action) {
  const std::uint32_t notTaken = keys.RecordMouse(clock.tick(), action);
  Notify(SimEvent::kForceKeys);
  return notTaken;
}

std::uint32_t SimPlatform::ReadAllocatedConfig(ConfigRecord* config, std::uint32_t devNode,
                                               std::uint32_t /*flags*/) {
  configDevNode_ = devNode;
  // On a nonzero result the caller's record stays untouched, though the node asked about is still
  // noted.
  if (configResult_ == 0 && config != nullptr) {
    *config = config_;
  }
  return configResult_;
}

std::uint32_t SimPlatform::OpenRegistryKey(RegKey parent, const char* subKey, RegKey* key) {
  return registry.Open(parent, subKey, key);
}

std::uint32_t SimPlatform::EnumRegistryKey(RegKey key, std::uint32_t index, char* name,
                                           std::uint32_t nameSize) {
  return registry.Enum(key, index, name, nameSize);
}

std::uint32_t SimPlatform::QueryRegistryValue(RegKey key, const char* name, void* data,
                                              std::uint32_t* size) {
  return registry.Query(key, name, data, size);
}

std::uint32_t SimPlatform::CloseRegistryKey(RegKey key) {
  return registry.Close(key);
}

std::uint8_t SimPlatform::ReadPort(std::uint16_t port) {
  if (port != kGamePort) {
    return 0xFF;
  }
  // Counted by the mask state at the read itself, before the hook can change it.
  ++(clock.masked() ? maskedReads_ : unmaskedReads_);
  const std::uint8_t value = this->port.Read();
  Notify(SimEvent::kPortRead);
  return value;
}

void SimPlatform::WritePort(std::uint16_t port, std::uint8_t value) {
  if (port != kGamePort) {
    return;
  }
  this->port.Write(value);
  Notify(SimEvent::kPortWrite);
}

std::uint32_t SimPlatform::MaskInterrupts() {
  // The hook runs with interrupts already masked, so a tick fired from it is refused.
  const std::uint32_t previous = clock.Mask();
  Notify(SimEvent::kMask);
  return previous;
}

void SimPlatform::RestoreInterrupts(std::uint32_t previous) {
  clock.Restore(previous);
  Notify(SimEvent::kRestore);
}
