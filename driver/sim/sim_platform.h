// The simulated platform: a port model, a manual clock with the interrupt flag, a recorder of
// forced keys, a registry map and the configuration manager's answer, behind the driver's
// platform interface. A hook sees every mask, restore, port access and forced pass, so a test can
// try to fire a tick at any of those points.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "driver/platform.h"
#include "driver/sim/forced_key_recorder.h"
#include "driver/sim/manual_clock.h"
#include "driver/gameport/port_model.h"
#include "driver/sim/registry_map.h"

enum class SimEvent { kMask, kRestore, kPortRead, kPortWrite, kForceKeys };

class SimPlatform final : public Platform {
 public:
  PortModel port;
  ManualClock clock;
  ForcedKeyRecorder keys;
  RegistryMap registry;

  // Called after each event has taken effect; never re-entered from inside itself.
  void SetHook(std::function<void(SimEvent)> hook) { hook_ = std::move(hook); }

  // Configuration manager: the code and the record it answers with.
  void SetConfigAnswer(std::uint32_t result, const ConfigRecord& config);
  std::uint32_t configDevNode() const { return configDevNode_; }  // last node asked about

  // Port trap.
  void SetTrapRefused(bool refused) { trapRefused_ = refused; }
  bool trapped() const { return trapRoutine_ != nullptr; }
  // A virtual machine's access to the trapped port; 0xFF when nothing traps it.
  std::uint8_t DosAccess(std::uint32_t accessKind, std::uint8_t value = 0);

  // Joystick service: what the driver registered (all null before registration).
  const JoystickRoutines& joystick() const { return joystick_; }
  bool registered() const { return joystick_.poll != nullptr; }

  // Port reads made while masked / unmasked.
  std::uint32_t maskedReads() const { return maskedReads_; }
  std::uint32_t unmaskedReads() const { return unmaskedReads_; }

  // Platform.
  std::uint32_t TrapPort(std::uint16_t port, PortTrapRoutine routine, void* context) override;
  void UntrapPort(std::uint16_t port) override;
  std::uint32_t ScheduleTimeout(std::uint32_t milliseconds, TickRoutine routine,
                                void* context) override;
  void CancelTimeout(std::uint32_t handle) override;
  std::uint32_t Milliseconds() override { return clock.milliseconds(); }
  std::uint32_t RegisterJoystickDriver(const JoystickRoutines& routines) override;
  std::uint32_t ForceScanCodes(const std::uint8_t* codes, std::uint32_t count) override;
  std::uint32_t ForceMouse(const MouseAction& action) override;
  std::uint32_t ReadAllocatedConfig(ConfigRecord* config, std::uint32_t devNode,
                                    std::uint32_t flags) override;
  std::uint32_t OpenRegistryKey(RegKey parent, const char* subKey, RegKey* key) override;
  std::uint32_t EnumRegistryKey(RegKey key, std::uint32_t index, char* name,
                                std::uint32_t nameSize) override;
  std::uint32_t QueryRegistryValue(RegKey key, const char* name, void* data,
                                   std::uint32_t* size) override;
  std::uint32_t CloseRegistryKey(RegKey key) override;
  std::uint8_t ReadPort(std::uint16_t port) override;
  void WritePort(std::uint16_t port, std::uint8_t value) override;
  std::uint32_t MaskInterrupts() override;
  void RestoreInterrupts(std::uint32_t previous) override;

 private:
  void Notify(SimEvent event);

  std::function<void(SimEvent)> hook_;
  bool inHook_ = false;
  std::uint32_t configResult_ = 0;
  ConfigRecord config_ = {1, {kGamePort}, {1}};
  std::uint32_t configDevNode_ = 0;
  bool trapRefused_ = false;
  PortTrapRoutine trapRoutine_ = nullptr;
  void* trapContext_ = nullptr;
  JoystickRoutines joystick_ = {};
  std::uint32_t maskedReads_ = 0;
  std::uint32_t unmaskedReads_ = 0;
};
