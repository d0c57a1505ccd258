#include "driverhost/host_platform.h"

#include <chrono>

bool HostPlatform::RunTick() {
  const bool due = timeoutDueNextTick();
  ++tick_;
  // Before the engine's pass, so that a key owed up goes up before a later chord's keys go down.
  if (keys_ != nullptr) {
    ledger_.Tick(*keys_);
  }
  if (mouse_ != nullptr) {
    mouseLedger_.Tick(*mouse_);
  }
  if (!due) {
    return false;
  }
  const TickRoutine routine = timeoutRoutine_;
  void* const context = timeoutContext_;
  timeoutRoutine_ = nullptr;
  timeoutHandle_ = 0;
  forced_ = false;
  routine(context);
  return forced_;
}

std::uint8_t HostPlatform::CallPortTrap(std::uint32_t accessKind, std::uint8_t value) {
  // An untrapped port reads as a game port with nothing plugged in.
  return trapRoutine_ != nullptr ? trapRoutine_(trapContext_, accessKind, value) : 0xFF;
}

std::uint32_t HostPlatform::TrapPort(std::uint16_t port, PortTrapRoutine routine, void* context) {
  if (port != kGamePort || routine == nullptr) {
    return 0;
  }
  trapRoutine_ = routine;
  trapContext_ = context;
  return 1;
}

void HostPlatform::UntrapPort(std::uint16_t port) {
  if (port != kGamePort) {
    return;
  }
  trapRoutine_ = nullptr;
  trapContext_ = nullptr;
}

std::uint32_t HostPlatform::ScheduleTimeout(std::uint32_t milliseconds, TickRoutine routine,
                                            void* context) {
  if (routine == nullptr) {
    return 0;
  }
  if (++nextHandle_ == 0) {
    ++nextHandle_;
  }
  timeoutHandle_ = nextHandle_;
  // One tick is one period of the host's tick thread (1 ms unless the table's game reads the keys
  // slower); a timeout of 0 runs at the next tick all the same.
  timeoutDue_ = tick_ + (milliseconds == 0 ? 1 : milliseconds);
  timeoutRoutine_ = routine;
  timeoutContext_ = context;
  return timeoutHandle_;
}

std::uint32_t HostPlatform::Milliseconds() {
  if (clock_ != nullptr) {
    return clock_(clockContext_);
  }
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void HostPlatform::CancelTimeout(std::uint32_t handle) {
  if (handle == 0 || handle != timeoutHandle_) {
    return;
  }
  timeoutHandle_ = 0;
  timeoutRoutine_ = nullptr;
  timeoutContext_ = nullptr;
}

std::uint32_t HostPlatform::RegisterJoystickDriver(const JoystickRoutines& routines) {
  joystick_ = routines;
  return 1;
}

void HostPlatform::RetryOwedKeys() {
  if (keys_ != nullptr) {
    ledger_.SendOwed(*keys_);
  }
  if (mouse_ != nullptr) {
    mouseLedger_.SendOwed(*mouse_);
  }
}

void HostPlatform::AdvanceTicks(std::uint32_t ticks) {
  tick_ += ticks;
  if (timeoutRoutine_ != nullptr) {
    timeoutDue_ += ticks;
  }
}

std::uint32_t HostPlatform::ForceMouse(const MouseAction& action) {
  forced_ = true;
  if (mouse_ == nullptr) {
    return 0;
  }
  return mouseLedger_.Pass(*mouse_, action);
}

std::uint32_t HostPlatform::ForceScanCodes(const std::uint8_t* codes, std::uint32_t count) {
  if (count > kMaxPassBytes) {
    count = kMaxPassBytes;
  }
  // The log keeps the pass as the driver forced it, whatever the input took of it.
  keyLog_.Add(tick_, codes, count);
  forced_ = true;
  if (keys_ == nullptr) {
    return 0;  // the log is the only input, and it takes everything
  }
  ForcedKeyEvent events[kMaxPassBytes];
  const std::uint32_t made = TranslateKeyPass(codes, count, events);
  // Bytes of a 0xE0 with no byte after it were never an event: not taken either.
  std::uint32_t eventBytes = 0;
  for (std::uint32_t i = 0; i < made; ++i) {
    eventBytes += events[i].extended ? 2 : 1;
  }
  return (count - eventBytes) + (made != 0 ? ledger_.Pass(*keys_, events, made) : 0);
}

std::uint32_t HostPlatform::ReadAllocatedConfig(ConfigRecord* config, std::uint32_t /*devNode*/,
                                                std::uint32_t /*flags*/) {
  // The one game port this host models: I/O range 0x201, length 1.
  *config = {};
  config->ioRangeCount = 1;
  config->ioBase[0] = kGamePort;
  config->ioLength[0] = 1;
  return 0;
}

std::uint32_t HostPlatform::OpenRegistryKey(RegKey parent, const char* subKey, RegKey* key) {
  return registry_ != nullptr ? registry_->Open(parent, subKey, key) : kRegFileNotFound;
}

std::uint32_t HostPlatform::EnumRegistryKey(RegKey key, std::uint32_t index, char* name,
                                            std::uint32_t nameSize) {
  return registry_ != nullptr ? registry_->Enum(key, index, name, nameSize) : kRegNoMoreItems;
}

std::uint32_t HostPlatform::QueryRegistryValue(RegKey key, const char* name, void* data,
                                               std::uint32_t* size) {
  return registry_ != nullptr ? registry_->Query(key, name, data, size) : kRegFileNotFound;
}

std::uint32_t HostPlatform::CloseRegistryKey(RegKey key) {
  return registry_ != nullptr ? registry_->Close(key) : kRegSuccess;
}

std::uint8_t HostPlatform::ReadPort(std::uint16_t port) {
  return port == kGamePort ? port_.Read() : 0xFF;
}

void HostPlatform::WritePort(std::uint16_t port, std::uint8_t value) {
  if (port == kGamePort) {
    port_.Write(value);
  }
}

std::uint32_t HostPlatform::MaskInterrupts() {
  lock_.lock();
  return 1;
}

void HostPlatform::RestoreInterrupts(std::uint32_t /*previous*/) {
  if (stretchEndHook_ != nullptr) {
    stretchEndHook_(stretchEndContext_);
  }
  // Nesting is the recursive lock's: restoring an inner stretch leaves the outer one held.
  lock_.unlock();
}
