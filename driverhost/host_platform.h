// The driver's platform in the driver host: a game-port model fed by the controller state, a tick
// schedule run by the host's tick thread, forced keys into a key output and the key log, registry
// calls into a host registry, one allocated I/O range at 0x201, and "masking interrupts" as one
// recursive lock that every tick holds for its whole run.
#pragma once

#include <cstdint>
#include <mutex>

#include "driver/platform.h"
#include "driver/gameport/port_model.h"
#include "driverhost/forced_key_log.h"
#include "driverhost/held_input_tracker.h"
#include "driverhost/key_ledger.h"
#include "driverhost/key_pass.h"
#include "driverhost/mouse_ledger.h"

// The registry the driver reads its calibration from; same contract as the platform's calls.
class HostRegistry {
 public:
  virtual std::uint32_t Open(RegKey parent, const char* subKey, RegKey* key) = 0;
  virtual std::uint32_t Enum(RegKey key, std::uint32_t index, char* name,
                             std::uint32_t nameSize) = 0;
  virtual std::uint32_t Query(RegKey key, const char* name, void* data, std::uint32_t* size) = 0;
  virtual std::uint32_t Close(RegKey key) = 0;

 protected:
  ~HostRegistry() = default;
};

class HostPlatform final : public Platform {
 public:
  // Either may be null: no key output, no registry (every open fails).
  HostPlatform(KeyOutput* keys, HostRegistry* registry) : keys_(keys), registry_(registry) {
    ledger_.SetHeld(&held_);
    mouseLedger_.SetHeld(&held_);
  }

  // The lock that stands for masked interrupts. Whoever calls into the driver holds it.
  std::recursive_mutex& interruptLock() { return lock_; }

  // Runs `hook(context)` at the end of every masked stretch, with the lock still held: the driver
  // hands a queued record to the tick only inside such a stretch.
  void SetStretchEndHook(void (*hook)(void*), void* context) {
    stretchEndHook_ = hook;
    stretchEndContext_ = context;
  }

  // Where timed macros' mouse actions go (null: nowhere, every action taken).
  void SetMouseOutput(MouseOutput* mouse) { mouse_ = mouse; }

  // The clock Milliseconds reads: the steady clock unless a test hands its own.
  using Clock = std::uint32_t (*)(void* context);
  void SetClock(Clock clock, void* context) {
    clock_ = clock;
    clockContext_ = context;
  }

  // Below: call with interruptLock() held.
  // One tick: counts it, sends owed key-ups again and runs the timeout that has come due. True
  // when that timeout forced keys.
  bool RunTick();
  // A key-up the key output refused is still to be sent: ticks must run.
  bool keysOwed() const { return ledger_.owed() || mouseLedger_.owed(); }
  // Told what the keyboard and mouse inputs are left holding (driverhost/held_input_tracker.h);
  // null: nobody.
  void SetHeldSink(HeldInputSink* sink) { held_.SetSink(sink); }
  // Mouse buttons the input took down and has not taken up since.
  std::uint8_t mouseButtonsDown() const { return mouseLedger_.down(); }
  // Timed macros' waits: `ticks` ticks pass unticked; the driver's timeout keeps its place.
  void AdvanceTicks(std::uint32_t ticks);
  // The host is stopping: owed key-ups get one more try.
  void RetryOwedKeys();
  std::uint32_t tick() const { return tick_; }
  bool tickScheduled() const { return timeoutRoutine_ != nullptr; }
  bool timeoutDueNextTick() const {
    return timeoutRoutine_ != nullptr && static_cast<std::int32_t>(tick_ + 1 - timeoutDue_) >= 0;
  }
  PortModel& port() { return port_; }
  ForcedKeyLog& keyLog() { return keyLog_; }
  // Port trap and joystick routines as the driver handed them over (null before).
  bool trapped() const { return trapRoutine_ != nullptr; }
  std::uint8_t CallPortTrap(std::uint32_t accessKind, std::uint8_t value);
  const JoystickRoutines& joystick() const { return joystick_; }

  // Platform.
  std::uint32_t TrapPort(std::uint16_t port, PortTrapRoutine routine, void* context) override;
  void UntrapPort(std::uint16_t port) override;
  std::uint32_t ScheduleTimeout(std::uint32_t milliseconds, TickRoutine routine,
                                void* context) override;
  void CancelTimeout(std::uint32_t handle) override;
  std::uint32_t Milliseconds() override;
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
  KeyOutput* keys_;
  HostRegistry* registry_;
  Clock clock_ = nullptr;
  void* clockContext_ = nullptr;
  std::recursive_mutex lock_;
  void (*stretchEndHook_)(void*) = nullptr;
  void* stretchEndContext_ = nullptr;
  std::uint32_t tick_ = 0;
  bool forced_ = false;  // keys were forced since the running tick began
  // The one scheduled timeout (the driver keeps at most one).
  std::uint32_t timeoutHandle_ = 0;
  std::uint32_t timeoutDue_ = 0;
  TickRoutine timeoutRoutine_ = nullptr;
  void* timeoutContext_ = nullptr;
  std::uint32_t nextHandle_ = 0;
  PortModel port_;
  ForcedKeyLog keyLog_;
  HeldInputTracker held_;  // the one record of what both ledgers hold
  KeyLedger ledger_;
  MouseOutput* mouse_ = nullptr;
  MouseLedger mouseLedger_;  // beside the keys' ledger: what the host holds down
  PortTrapRoutine trapRoutine_ = nullptr;
  void* trapContext_ = nullptr;
  JoystickRoutines joystick_ = {};
};
