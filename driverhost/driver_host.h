// The driver core run as the driver host: starts and stops it as the platform does for a loaded
// driver, runs its ticks, keeps the controller state that the port model reads, and serves the
// driver link's requests. Every entry point holds the platform's interrupt lock for its whole
// run, so the tick thread, the pipe server and the controller sources never overlap inside the
// driver.
#pragma once

#include <cstdint>

#include "common/driver_link_request.h"
#include "common/key_timing.h"
#include "driver/driver.h"
#include "driverhost/host_platform.h"
#include "driverhost/tick_need.h"

// Bytes of the joystick poll record (JOYINFOEX): size and flags come from the caller, every other
// field of the answer from the driver's poll.
inline constexpr std::uint32_t kJoyInfoSizeOffset = 0;
inline constexpr std::uint32_t kJoyInfoFlagsOffset = 4;
inline constexpr std::uint32_t kJoyInfoXOffset = 8;
inline constexpr std::uint32_t kJoyInfoYOffset = 12;
inline constexpr std::uint32_t kJoyInfoZOffset = 16;
inline constexpr std::uint32_t kJoyInfoROffset = 20;
inline constexpr std::uint32_t kJoyInfoUOffset = 24;
inline constexpr std::uint32_t kJoyInfoVOffset = 28;
inline constexpr std::uint32_t kJoyInfoButtonsOffset = 32;
inline constexpr std::uint32_t kJoyInfoButtonNumberOffset = 36;
inline constexpr std::uint32_t kJoyInfoPovOffset = 40;
// The joystick function's point-of-view value for a centred (or absent) hat.
inline constexpr std::uint32_t kJoyPovCentred = 0xFFFF;

// Told, once per sleep, when the playback engine gets work while the tick thread sleeps.
class TickWake {
 public:
  virtual void Wake() = 0;

 protected:
  ~TickWake() = default;
};

class DriverHost {
 public:
  DriverHost(KeyOutput* keys, HostRegistry* registry);
  DriverHost(const DriverHost&) = delete;
  DriverHost& operator=(const DriverHost&) = delete;

  // The dynamic-init message, then the joystick service's configuration start for `devNode`.
  // Returns 1 when the driver started; `*configResult` (may be null) gets the start's result.
  std::uint32_t Start(std::uint32_t devNode, std::uint32_t* configResult);
  // The exit message: the trap goes, the tick is cancelled, a held chord is released; a key-up
  // still owed gets one last try.
  void Stop();
  // Where what the host holds down is recorded as it changes, outside its memory, for whoever
  // releases it when the host dies (common/held_input.h). Null: nowhere.
  void SetHeldSink(HeldInputSink* sink);
  // One tick. True when it forced keys.
  bool Tick();
  // The period the tick thread ticks at, as the last table's sender asked for it with
  // IOCTL_SET_TICK_PERIOD (1 ms until then). The engine counts ticks, so a longer period makes
  // every chord and gap last longer in time and changes nothing else.
  std::uint32_t tickPeriodMs();
  std::uint32_t ticks();

  // Ticks only matter while a record is queued or playing, so the tick thread sleeps in between:
  // before each tick it asks SleepIfIdle. True: the engine is idle (or no tick is scheduled), and
  // the host calls `wake` as soon as a driver entry queues a record; `*retryOwed` (may be null)
  // tells whether key-ups are owed, which the thread then retries while it sleeps
  // (driverhost/tick_need.h). False: tick on.
  void SetTickWake(TickWake* wake);
  // `*waitUs` (may be null): while a timed macro only waits, or a repeat until its next play, how
  // long the thread may sleep before it ticks again, in microseconds (0: until woken); a caller
  // that passes null ticks through waits.
  bool SleepIfIdle(bool* retryOwed = nullptr, std::uint32_t* waitUs = nullptr);
  // What ends the thread's sleep through a wait (driverhost/tick_need.h); a wait function's
  // timeout until said otherwise.
  void SetSleepTimer(SleepTimer timer);
  // After a sleep through a wait, woken or not: lets `ticks` ticks pass unticked (no more than the
  // wait's idle ticks); returns how many passed.
  std::uint32_t SkipWaitTicks(std::uint32_t ticks);
  // Where mouse actions go (null: nowhere).
  void SetMouseOutput(MouseOutput* mouse);
  std::uint8_t mouseButtonsDown();
  // Sends the owed key-ups again now (the sleeping thread's retry).
  void RetryOwedKeys();
  // True when the next tick runs the engine's timeout, the only tick that can pass keys.
  bool NextTickMayPassKeys();

  // Each controller change that changes the button word a two-axis poll would compute runs the
  // driver's poll for joystick 0 at once, as a game polling the joystick would (see
  // driverhost/poll_rule.h); `SetOwnPoll(false)` leaves the polls to the programs (for measuring).
  void SetController(const ControllerState& state);
  ControllerState controller();
  // One control changed by a source that touches only it (the controller window): read and
  // written under one hold, so what another source set meanwhile stays.
  void SetControllerButton(std::uint32_t button, bool down);
  void SetControllerAxis(std::uint32_t axis, std::uint32_t reads);
  void SetOwnPoll(bool on);

  // Serves one request that CheckLinkRequest accepted: writes at most request.outSize bytes to
  // `out`, sets `*returned`, returns the result code. A request whose buffers do not fit its kind
  // is answered with 87 (165 for a joystick poll, as the joystick function answers) and changes
  // nothing.
  std::uint32_t Serve(const LinkRequest& request, std::uint8_t* out, std::uint32_t* returned);

  // Called (on the pipe server's thread) when a client says the user's controller setting changed
  // (IOCTL_CONTROLLER_CHANGED); the host's reader then reads it again.
  void SetControllerSettingHook(void (*changed)(void*), void* context);

  std::uint32_t keysDropped();
  // The clock the driver reads its milliseconds from (tests); the steady clock by default.
  void SetClock(HostPlatform::Clock clock, void* context);
  // The driver's state, for a caller that holds no other thread's attention (tests).
  const DriverState& driverState() const { return driver_.state(); }

 private:
  std::uint32_t ServeIoControl(const LinkRequest& request, std::uint8_t* out,
                               std::uint32_t* returned);
  std::uint32_t ServeTickPeriod(const LinkRequest& request);
  std::uint32_t ServePoll(const LinkRequest& request, std::uint8_t* out, std::uint32_t* returned);
  std::uint32_t ServePortAccess(const LinkRequest& request, std::uint8_t* out,
                                std::uint32_t* returned);
  std::uint32_t ServeSetController(const LinkRequest& request);
  // Call with the interrupt lock held.
  void ChangeController(const ControllerState& next);
  void ApplyController();
  // A key-up the keyboard input refused is sent again at the following ticks while playback
  // runs, and by the sleeping thread's retries once it is idle.
  TickNeed Need() const {
    return DecideTickNeed(platform_.tickScheduled() && !driver_.PlaybackIdle(),
                          platform_.keysOwed(), driver_.IdleTicks(), tickPeriodMs_, waitEarlyUs_);
  }
  bool TicksNeeded() const { return Need() == TickNeed::kEveryTick; }
  static void StretchEnded(void* context);

  HostPlatform platform_;
  JoystickDriver driver_;
  ControllerState controller_{};
  bool ownPoll_ = true;
  std::uint32_t tickPeriodMs_ = kStandardTickMs;
  std::uint32_t waitEarlyUs_ = kWaitTimeoutWakeEarlyUs;
  TickWake* wake_ = nullptr;
  void (*settingChanged_)(void*) = nullptr;
  void* settingContext_ = nullptr;
  bool sleeping_ = false;  // the tick thread waits for `wake_`
};
