// The joystick driver core: one DriverState, reached by the platform through the control
// procedure, the four joystick-service routines, the port trap and the playback tick.
#pragma once

#include <cstdint>

#include "driver/driver_records.h"
#include "driver/driver_state.h"
#include "driver/hold_state.h"
#include "driver/mode_state.h"
#include "driver/platform.h"
#include "driver/repeat_gate.h"
#include "driver/timed_playback.h"

inline constexpr std::uint32_t kSampleLimit = 8192;  // a count above this is a timeout
inline constexpr std::uint32_t kCalibrationBytes = 112;

class JoystickDriver {
 public:
  explicit JoystickDriver(Platform& platform) : platform_(platform) {}
  JoystickDriver(const JoystickDriver&) = delete;
  JoystickDriver& operator=(const JoystickDriver&) = delete;

  const DriverState& state() const { return state_; }
  const HoldState& hold() const { return hold_; }
  const ModeState& modes() const { return modes_; }

  // Control procedure: 1 = success, 0 = failure. For kW32DeviceIoControl `request` carries the
  // call and receives its result code; other messages ignore it.
  std::uint32_t ControlProc(std::uint32_t message, DeviceIoRequest* request);
  // Device I/O control dispatch; returns the result code (0 = success) and stores it in `request`.
  std::uint32_t DeviceIoControl(DeviceIoRequest& request);

  // Playback. The tick and its arming are public for the benchmarks, which time them alone; the
  // reset is the one a configuration start and a stop run, which tests also run on its own.
  void PlaybackTick();
  void ArmTick();
  void ResetPlayback();
  // True while nothing is queued, playing or repeating: a tick would only re-arm itself.
  bool PlaybackIdle() const {
    return state_.currentRecord == kNoRecord && state_.pendingRecord == kNoRecord &&
           modes_.repeating == 0;
  }
  // The shift input, as the host reads it: presses first seen while it is down play the shift
  // set (driver/mode_state.h). Set before the poll of the same controller change.
  void SetShift(bool down);

  // The platform's tick in milliseconds, which a timed macro's waits are counted in (1 until a
  // host that ticks slower says otherwise).
  void SetTickPeriod(std::uint32_t periodMs);
  // Ticks to come that would do nothing but count down a timed macro's wait or a repeat's interval:
  // a host may let that many pass unticked and SkipTicks them (at most that many are skipped).
  std::uint32_t IdleTicks() const;
  // Of the ticks slept through, those a timed macro's wait counts (a repeat counts in the
  // platform's milliseconds, which the sleep moved on): at most that many are skipped.
  std::uint32_t SkippableTicks() const {
    return timed_.playing && timed_.countdown > 1 ? timed_.countdown - 1 : 0;
  }
  void SkipTicks(std::uint32_t ticks);
  const TimedPlayback& timed() const { return timed_; }

  // Sampling: 1 = success, 0 = an axis timed out.
  std::uint32_t SampleGamePort();

  // Joystick-service routines.
  std::uint32_t PollRoutine(std::uint32_t type, PollRecord* record);
  std::uint32_t ConfigRoutine(std::uint32_t message, std::uint32_t subFunction,
                              std::uint32_t devNode);
  std::uint32_t CapsRoutine(std::uint32_t id, CapsRecord* caps);
  std::uint32_t JoyIdRoutine(std::int32_t id, std::uint32_t value);

 private:
  // Reached through the entry points above: a poll scans the triggers, the tick forces the keys,
  // a configuration start reads the calibration, and the port trap runs the imitation.
  void ScanTriggers();
  std::uint32_t ForceKeys(std::uint32_t count);  // forces keyBuffer[0..count)
  // Forces `codes` without the keys that the held chords of `keeping` hold down.
  std::uint32_t ForceLeavingHeld(const std::uint8_t* codes, std::uint32_t count,
                                 std::uint32_t keeping);
  // At the key-up of the last chord of a holding button still down: the chord stays down, the
  // record ends. True when it did.
  bool HoldLastChord(const MacroRecord& record, std::int32_t stepCount);
  // Lets go of the held chords of the buttons in `buttons`.
  void ReleaseHolds(std::uint32_t buttons);
  void SetHoldButtons(std::uint32_t buttons);
  void ReadCalibration();
  void ReadJoystickSettings(RegKey key);
  // Port imitation: the byte a DOS program reads (for a write, the byte is computed and dropped).
  std::uint8_t PortTrap(std::uint32_t accessKind, std::uint8_t value);
  std::uint32_t Start();
  void Stop();
  void ReplaceTable(const void* table);
  void AdvancePlayback();
  void ReleaseHeldChord();
  std::uint32_t PrepareKeys(const MacroRecord& record, std::uint32_t keyUp);
  void AdvanceStep(std::int32_t stepCount);
  // Timed macros (driver/timed_playback.cpp).
  // The timed macro record `record` plays, of the shift set when `shifted`; null for none.
  const TimedMacro* TimedMacroOf(std::int32_t record, bool shifted) const;
  bool StageTimedMacros(const void* input, std::uint32_t size);
  void TakeStagedTimedMacros();
  void AdvanceTimed(const TimedMacro& macro);
  void EndTimedPlay();
  void ForceTimedPass(const TimedStep& step, bool up);
  std::uint8_t HeldMouse() const;
  // Forces `action` without the buttons that held chords keep down.
  void ForceMouseLeavingHeld(MouseAction action);
  bool HoldTimedChord(const TimedMacro& macro, std::uint16_t step);
  void ReleaseTimedChord();
  // Output off or the controller lost: a timed play (which may wait for a minute) ends now with
  // what it pressed let go, and one queued does not start. A ten-step record plays out.
  void StopTimedPlay();
  std::uint32_t StartDevice(std::uint32_t devNode);
  // Modes (driver/button_modes.cpp).
  ButtonModeEntry ModeFor(bool shifted, std::uint32_t button) const;
  // Takes the presses and releases a poll saw: each press's set and mode, the toggles and repeats
  // they start and end. Returns the presses that only ended a toggle (they play nothing).
  std::uint32_t TakePresses(std::uint32_t pressed, std::uint32_t released);
  // Whether the chord of `bit`'s play stays down at its end (hold while down, a toggle hold).
  bool HoldsChord(std::uint32_t bit) const;
  bool StageShiftSet(const void* input, std::uint32_t size);
  void TakeStagedShiftSet();
  void StartRepeat(std::uint32_t button, std::uint32_t intervalMs);
  // At the take-up of `record`: a repeat's first play sets its places.
  void PlaceRepeats(std::int32_t record);
  // Ticks before the tick nearest to the next repeat's place (0: this one).
  std::uint32_t TicksToNextPlace() const;
  // The tick's count of the repeats' intervals: a play due is queued.
  void CountRepeats();
  // Every toggle and repeat ends (what a toggle holds is let go by ReleaseHolds beside it).
  void EndModes();

  static void TickThunk(void* context);
  static std::uint8_t PortTrapThunk(void* context, std::uint32_t accessKind, std::uint8_t value);
  static std::uint32_t PollThunk(void* context, std::uint32_t type, PollRecord* record);
  static std::uint32_t ConfigThunk(void* context, std::uint32_t message, std::uint32_t subFunction,
                                   std::uint32_t devNode);
  static std::uint32_t CapsThunk(void* context, std::uint32_t id, CapsRecord* caps);
  static std::uint32_t JoyIdThunk(void* context, std::int32_t id, std::uint32_t value);

  // Stores the trigger bits of a fresh button word through the repeat gate, then scans them.
  // `reported`: the button bits this poll computes (a poll without axes leaves out the buttons
  // derived from axis 3, which are not up for that); a held chord comes up when its button is.
  void RaiseTriggers(std::uint32_t word, std::uint32_t reported);
  // A poll found no controller: every held chord comes up.
  void LoseController();

  Platform& platform_;
  DriverState state_;
  RepeatGate gate_;  // beside the state record, whose layout stays the original's
  HoldState hold_;   // likewise
  TimedPlayback timed_;
  ModeState modes_;
};
