#include "driverhost/driver_host.h"

#include "driver/driver_start.h"
#include "driverhost/joystick_axes.h"
#include "driverhost/joystick_source.h"

static_assert(kAbsentAxisReads == PortModel::kNeverRunsOut);

using Guard = std::lock_guard<std::recursive_mutex>;

DriverHost::DriverHost(KeyOutput* keys, HostRegistry* registry)
    : platform_(keys, registry), driver_(platform_) {
  // A controller at rest until a source says otherwise.
  for (std::uint32_t& reads : controller_.axisReads) {
    reads = kCentreReads;
  }
  ApplyController();
  platform_.SetStretchEndHook(&DriverHost::StretchEnded, this);
}

std::uint32_t DriverHost::Start(std::uint32_t devNode, std::uint32_t* configResult) {
  Guard guard(platform_.interruptLock());
  return StartLoadedDriver(driver_, platform_.joystick(), devNode, configResult);
}

void DriverHost::Stop() {
  Guard guard(platform_.interruptLock());
  driver_.ControlProc(kSysDynamicDeviceExit, nullptr);
}

bool DriverHost::Tick() {
  Guard guard(platform_.interruptLock());
  return platform_.RunTick();
}

void DriverHost::SetTickWake(TickWake* wake) {
  Guard guard(platform_.interruptLock());
  wake_ = wake;
}

bool DriverHost::SleepIfIdle() {
  Guard guard(platform_.interruptLock());
  sleeping_ = !TicksNeeded();
  return sleeping_;
}

bool DriverHost::NextTickMayPassKeys() {
  Guard guard(platform_.interruptLock());
  return platform_.timeoutDueNextTick();
}

void DriverHost::StretchEnded(void* context) {
  auto* host = static_cast<DriverHost*>(context);
  if (host->sleeping_ && host->TicksNeeded()) {
    host->sleeping_ = false;
    if (host->wake_ != nullptr) {
      host->wake_->Wake();
    }
  }
}

std::uint32_t DriverHost::ticks() {
  Guard guard(platform_.interruptLock());
  return platform_.tick();
}

void DriverHost::SetController(const ControllerState& state) {
  Guard guard(platform_.interruptLock());
  controller_ = state;
  ApplyController();
}

void DriverHost::SetControllerButton(std::uint32_t button, bool down) {
  if (button >= 4) {
    return;
  }
  Guard guard(platform_.interruptLock());
  const std::uint32_t bit = 1u << button;
  controller_.buttons = down ? (controller_.buttons | bit) : (controller_.buttons & ~bit);
  ApplyController();
}

void DriverHost::SetControllerAxis(std::uint32_t axis, std::uint32_t reads) {
  if (axis >= 4) {
    return;
  }
  Guard guard(platform_.interruptLock());
  controller_.axisReads[axis] = reads;
  ApplyController();
}

ControllerState DriverHost::controller() {
  Guard guard(platform_.interruptLock());
  return controller_;
}

std::uint32_t DriverHost::keysDropped() {
  Guard guard(platform_.interruptLock());
  return platform_.keyLog().dropped();
}

void DriverHost::ApplyController() {
  PortModel& port = platform_.port();
  port.SetButtons(controller_.buttons);
  for (int axis = 0; axis < 4; ++axis) {
    port.SetAxisReads(axis, controller_.axisReads[axis]);
  }
}
