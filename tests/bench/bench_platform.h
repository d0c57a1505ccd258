// The smallest platform that runs the driver core for timing: a schedule call that only hands out
// a handle, the simulated port model, and a key sink that records passes into a fixed buffer.
// Registry and configuration calls answer "not found"; nothing allocates.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/driver_link_protocol.h"
#include "driver/platform.h"
#include "driver/gameport/port_model.h"

class BenchPlatform final : public Platform {
 public:
  static constexpr std::uint32_t kMaxPasses = 64;

  PortModel port;
  ForcedKeyEntry passes[kMaxPasses] = {};
  std::uint32_t passCount = 0;  // passes recorded since the last ClearPasses (wraps the buffer)
  std::uint32_t tick = 0;       // stamped on each recorded pass
  std::uint32_t mouseActions = 0;

  void ClearPasses() { passCount = 0; }

  std::uint32_t TrapPort(std::uint16_t, PortTrapRoutine, void*) override { return 1; }
  void UntrapPort(std::uint16_t) override {}
  std::uint32_t ScheduleTimeout(std::uint32_t, TickRoutine routine, void* context) override {
    routine_ = routine;
    context_ = context;
    return ++handle_ == 0 ? ++handle_ : handle_;
  }
  void CancelTimeout(std::uint32_t) override { routine_ = nullptr; }
  std::uint32_t Milliseconds() override { return tick; }
  std::uint32_t RegisterJoystickDriver(const JoystickRoutines&) override { return 1; }
  std::uint32_t ForceScanCodes(const std::uint8_t* codes, std::uint32_t count) override {
    ForcedKeyEntry& entry = passes[passCount++ % kMaxPasses];
    entry.tick = tick;
    entry.count = count < 8 ? count : 8;
    std::memcpy(entry.keys, codes, entry.count);
    return 0;
  }
  std::uint32_t ForceMouse(const MouseAction&) override {
    ++mouseActions;
    return 0;
  }
  std::uint32_t ReadAllocatedConfig(ConfigRecord*, std::uint32_t, std::uint32_t) override {
    return 1;
  }
  std::uint32_t OpenRegistryKey(RegKey, const char*, RegKey*) override { return kRegFileNotFound; }
  std::uint32_t EnumRegistryKey(RegKey, std::uint32_t, char*, std::uint32_t) override {
    return kRegNoMoreItems;
  }
  std::uint32_t QueryRegistryValue(RegKey, const char*, void*, std::uint32_t*) override {
    return kRegFileNotFound;
  }
  std::uint32_t CloseRegistryKey(RegKey) override { return kRegSuccess; }
  std::uint8_t ReadPort(std::uint16_t) override { return port.Read(); }
  void WritePort(std::uint16_t, std::uint8_t value) override { port.Write(value); }
  std::uint32_t MaskInterrupts() override {
    const std::uint32_t previous = masked_;
    masked_ = 1;
    return previous;
  }
  void RestoreInterrupts(std::uint32_t previous) override { masked_ = previous; }

 private:
  TickRoutine routine_ = nullptr;
  void* context_ = nullptr;
  std::uint32_t handle_ = 0;
  std::uint32_t masked_ = 0;
};
