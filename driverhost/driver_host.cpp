/*
 * Ties the controller sources, the tick thread and the driver core together under one recursive
 * lock. A controller change is stored, copied into the port model, and may run the driver's poll,
 * which can queue a record. The tick thread asks SleepIfIdle before sleeping, passes over waited
 * ticks with SkipWaitTicks and plays through Tick. Both sides share sleeping_: SleepIfIdle sets
 * it, and StretchEnded clears it and calls the wake when ticks are needed again.
 */
#include "driverhost/driver_host.h"

#include "common/input_mapping.h"

#include "driver/driver_start.h"
#include "driverhost/joystick_axes.h"
#include "driverhost/joystick_source.h"
#include "driverhost/poll_rule.h"

// Axis reads pass from the controller state to the port model unconverted, so both must use the
// same value for an axis that never runs out.
static_assert(kAbsentAxisReads == PortModel::kNeverRunsOut);

using Guard = std::lock_guard<std::recursive_mutex>;

DriverHost::DriverHost(KeyOutput* keys, HostRegistry* registry)
    : platform_(keys, registry), driver_(platform_) {
  // A controller at rest until a source says otherwise.
  for (std::uint32_t& reads : controller_.axisReads) {
    reads = kCentreReads;
  }
  ApplyController();
  // The hook keeps a pointer to this object, so the host must stay at one address.
  platform_.SetStretchEndHook(&DriverHost::StretchEnded, this);
}

std::uint32_t DriverHost::Start(std::uint32_t devNode, std::uint32_t* configResult) {
  Guard guard(platform_.interruptLock());
  return StartLoadedDriver(driver_, platform_.joystick(), devNode, configResult);
}

void DriverHost::Stop() {
  Guard guard(platform_.interruptLock());
  driver_.ControlProc(kSysDynamicDeviceExit, nullptr);
  // Comes after the exit message so that a key-up refused during it is retried too.
  platform_.RetryOwedKeys();
}

void DriverHost::SetHeldSink(HeldInputSink* sink) {
  Guard guard(platform_.interruptLock());
  platform_.SetHeldSink(sink);
}

bool DriverHost::Tick() {
  Guard guard(platform_.interruptLock());
  return platform_.RunTick();
}

void DriverHost::SetTickWake(TickWake* wake) {
  Guard guard(platform_.interruptLock());
  wake_ = wake;
}

bool DriverHost::SleepIfIdle(bool* retryOwed, std::uint32_t* waitUs) {
  Guard guard(platform_.interruptLock());
  TickNeed need = Need();
  // A caller that cannot receive the length of the wait would not know when to tick again, so it
  // ticks through.
  if (need == TickNeed::kWait && waitUs == nullptr) {
    need = TickNeed::kEveryTick;
  }
  // Set under the lock that the host's entry points take, so work queued after this decision finds
  // the flag set and wakes the thread.
  sleeping_ = need != TickNeed::kEveryTick;
  if (retryOwed != nullptr) {
    *retryOwed = need == TickNeed::kRetryOwed;
  }
  if (waitUs != nullptr) {
    *waitUs =
        need == TickNeed::kWait ? WaitSleepUs(driver_.IdleTicks(), tickPeriodMs_, waitEarlyUs_) : 0;
  }
  return sleeping_;
}

void DriverHost::SetSleepTimer(SleepTimer timer) {
  Guard guard(platform_.interruptLock());
  waitEarlyUs_ = WaitWakeEarlyUs(timer);
}

std::uint32_t DriverHost::SkipWaitTicks(std::uint32_t ticks) {
  Guard guard(platform_.interruptLock());
  // The thread is awake and asks SleepIfIdle before it sleeps again: the skip's own stretch, which
  // brings the next moment near, must not set its wake, which would end that sleep at once.
  sleeping_ = false;
  // With 10 ticks asked and 4 idle, 4 pass: a macro countdown of 5 drops to 1, and the next tick
  // plays the moment. The driver and the platform's tick count are given the same number.
  const std::uint32_t idle = driver_.SkippableTicks();
  const std::uint32_t skip = ticks < idle ? ticks : idle;
  driver_.SkipTicks(skip);
  platform_.AdvanceTicks(skip);
  return skip;
}

void DriverHost::SetMouseOutput(MouseOutput* mouse) {
  Guard guard(platform_.interruptLock());
  platform_.SetMouseOutput(mouse);
}

std::uint8_t DriverHost::mouseButtonsDown() {
  Guard guard(platform_.interruptLock());
  return platform_.mouseButtonsDown();
}

void DriverHost::RetryOwedKeys() {
  Guard guard(platform_.interruptLock());
  platform_.RetryOwedKeys();
}

bool DriverHost::NextTickMayPassKeys() {
  Guard guard(platform_.interruptLock());
  return platform_.timeoutDueNextTick();
}

void DriverHost::StretchEnded(void* context) {
  auto* host = static_cast<DriverHost*>(context);
  if (host->sleeping_ && host->TicksNeeded()) {
    // Cleared before the call, so later stretches do not wake the thread again until SleepIfIdle
    // sets it.
    host->sleeping_ = false;
    if (host->wake_ != nullptr) {
      host->wake_->Wake();
    }
  }
}

std::uint32_t DriverHost::tickPeriodMs() {
  Guard guard(platform_.interruptLock());
  return tickPeriodMs_;
}

std::uint32_t DriverHost::ticks() {
  Guard guard(platform_.interruptLock());
  return platform_.tick();
}

void DriverHost::SetController(const ControllerState& state) {
  Guard guard(platform_.interruptLock());
  ChangeController(state);
}

void DriverHost::SetControllerButton(std::uint32_t button, bool down) {
  if (button >= 4) {
    return;
  }
  Guard guard(platform_.interruptLock());
  ControllerState next = controller_;
  const std::uint32_t bit = 1u << button;
  // Only this button's bit changes: button 2 down turns 0b0011 into 0b0111, and up turns it back.
  next.buttons = down ? (next.buttons | bit) : (next.buttons & ~bit);
  ChangeController(next);
}

void DriverHost::SetControllerAxis(std::uint32_t axis, std::uint32_t reads) {
  if (axis >= 4) {
    return;
  }
  Guard guard(platform_.interruptLock());
  ControllerState next = controller_;
  next.axisReads[axis] = reads;
  ChangeController(next);
}

void DriverHost::SetOwnPoll(bool on) {
  Guard guard(platform_.interruptLock());
  ownPoll_ = on;
}

void DriverHost::ChangeController(const ControllerState& next) {
  const ControllerState before = controller_;
  controller_ = next;
  // Must come before the poll below, which has to see the new port and shift state.
  ApplyController();
  const DriverState& driver = driver_.state();
  const PollView view{driver.centreAxis3, driver.captureCentre3 != 0, driver.macroEnable != 0};
  const JoystickRoutines& joystick = platform_.joystick();
  if (ownPoll_ && joystick.poll != nullptr && ChangeNeedsPoll(before, controller_, view)) {
    // The poll queues the record and its masked stretch wakes the sleeping tick thread.
    PollRecord record{};
    joystick.poll(joystick.context, kPollTwoAxes, &record);
  }
}

ControllerState DriverHost::controller() {
  Guard guard(platform_.interruptLock());
  return controller_;
}

void DriverHost::SetClock(HostPlatform::Clock clock, void* context) {
  Guard guard(platform_.interruptLock());
  platform_.SetClock(clock, context);
}

std::uint32_t DriverHost::keysDropped() {
  Guard guard(platform_.interruptLock());
  return platform_.keyLog().dropped();
}

// Pushes the whole state, not the difference, so a caller need only store controller_ first. The
// constructor relies on this to set the port at rest.
void DriverHost::ApplyController() {
  PortModel& port = platform_.port();
  port.SetButtons(controller_.buttons);
  // The shift has no line on the port: the driver takes it beside the port, before the poll
  // this change may run.
  driver_.SetShift((controller_.buttons & kShiftButtonBit) != 0);
  for (int axis = 0; axis < 4; ++axis) {
    port.SetAxisReads(axis, controller_.axisReads[axis]);
  }
}
