// The one interface between the driver core and the platform that loads it. The core calls
// nothing else; the platform calls the core back through the routines handed to it, each with the
// context pointer given alongside (as ring-0 services hand back reference data).
#pragma once

#include <cstdint>

#include "driver/driver_records.h"

inline constexpr std::uint16_t kGamePort = 0x201;
inline constexpr std::uint32_t kTickMilliseconds = 1;

// Port access kinds handed to the port trap; every kind but a byte output is a read.
inline constexpr std::uint32_t kPortByteInput = 0;
inline constexpr std::uint32_t kPortByteOutput = 4;

using RegKey = std::uint32_t;
inline constexpr RegKey kHkeyLocalMachine = 0x80000002u;

// Registry result codes the driver distinguishes (0 = success, anything else = failure).
inline constexpr std::uint32_t kRegSuccess = 0;
inline constexpr std::uint32_t kRegFileNotFound = 2;
inline constexpr std::uint32_t kRegMoreData = 234;
inline constexpr std::uint32_t kRegNoMoreItems = 259;

// One mouse action a timed macro forces: buttons pressed (bits as a step's mouse buttons), buttons
// released, or the wheel turned by notches (> 0 away from the user).
struct MouseAction {
  std::uint8_t press;
  std::uint8_t release;
  std::int8_t wheel;
  std::uint8_t reserved;
};
static_assert(sizeof(MouseAction) == 4);

using TickRoutine = void (*)(void* context);
// Returns the byte an input access reads; the result of an output access is not used.
using PortTrapRoutine = std::uint8_t (*)(void* context, std::uint32_t accessKind,
                                         std::uint8_t value);
using PollRoutineFn = std::uint32_t (*)(void* context, std::uint32_t type, PollRecord* record);
using ConfigRoutineFn = std::uint32_t (*)(void* context, std::uint32_t message,
                                          std::uint32_t subFunction, std::uint32_t devNode);
using CapsRoutineFn = std::uint32_t (*)(void* context, std::uint32_t id, CapsRecord* caps);
using JoyIdRoutineFn = std::uint32_t (*)(void* context, std::int32_t id, std::uint32_t value);

// The four joystick-service routines, in the order they are registered.
struct JoystickRoutines {
  void* context;
  PollRoutineFn poll;
  ConfigRoutineFn config;
  CapsRoutineFn caps;
  JoyIdRoutineFn joyId;
};

class Platform {
 public:
  // Port trap for all virtual machines: 1 = installed, 0 = refused.
  virtual std::uint32_t TrapPort(std::uint16_t port, PortTrapRoutine routine, void* context) = 0;
  virtual void UntrapPort(std::uint16_t port) = 0;

  // Runs `routine` once, `milliseconds` ahead, at interrupt time. Returns a handle, 0 = refused.
  virtual std::uint32_t ScheduleTimeout(std::uint32_t milliseconds, TickRoutine routine,
                                        void* context) = 0;
  virtual void CancelTimeout(std::uint32_t handle) = 0;
  // The system time in milliseconds (it wraps after 49 days); it runs whether or not ticks run.
  virtual std::uint32_t Milliseconds() = 0;

  // The outcome is not examined by the driver.
  virtual std::uint32_t RegisterJoystickDriver(const JoystickRoutines& routines) = 0;

  // Feeds scan codes to the keyboard input as if typed. Returns the number of bytes not taken.
  virtual std::uint32_t ForceScanCodes(const std::uint8_t* codes, std::uint32_t count) = 0;

  // Feeds a mouse action to the mouse input. Returns 0 when the input took all of it.
  virtual std::uint32_t ForceMouse(const MouseAction& action) = 0;

  // The device node's allocated configuration. Returns 0 on success, else a configuration code.
  virtual std::uint32_t ReadAllocatedConfig(ConfigRecord* config, std::uint32_t devNode,
                                            std::uint32_t flags) = 0;

  // Registry; each returns 0 on success. `subKey` paths use backslashes.
  virtual std::uint32_t OpenRegistryKey(RegKey parent, const char* subKey, RegKey* key) = 0;
  // Copies the name of subkey `index` (NUL-terminated) into `name`; kRegNoMoreItems past the end.
  virtual std::uint32_t EnumRegistryKey(RegKey key, std::uint32_t index, char* name,
                                        std::uint32_t nameSize) = 0;
  // `size` in: room in `data`; out: bytes stored. A value larger than the room fails.
  virtual std::uint32_t QueryRegistryValue(RegKey key, const char* name, void* data,
                                           std::uint32_t* size) = 0;
  virtual std::uint32_t CloseRegistryKey(RegKey key) = 0;

  virtual std::uint8_t ReadPort(std::uint16_t port) = 0;
  virtual void WritePort(std::uint16_t port, std::uint8_t value) = 0;

  // Masks interrupts and returns the previous state, to be handed back to RestoreInterrupts.
  // Stretches nest: restoring an inner stretch leaves the outer one masked. No tick runs while a
  // stretch is masked; the tick routine itself masks, and keys may be forced inside a stretch.
  virtual std::uint32_t MaskInterrupts() = 0;
  virtual void RestoreInterrupts(std::uint32_t previous) = 0;

 protected:
  ~Platform() = default;
};
