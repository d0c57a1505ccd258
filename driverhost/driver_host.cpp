#include "driverhost/driver_host.h"

#include "driver/driver_start.h"
#include "driverhost/joystick_axes.h"

using Guard = std::lock_guard<std::recursive_mutex>;

DriverHost::DriverHost(KeyOutput* keys, HostRegistry* registry)
    : platform_(keys, registry), driver_(platform_) {
  // A controller at rest until a source says otherwise.
  for (std::uint32_t& reads : controller_.axisReads) {
    reads = kCentreReads;
  }
  ApplyController();
}

std::uint32_t DriverHost::Start(std::uint32_t devNode, std::uint32_t* configResult) {
  Guard guard(platform_.interruptLock());
  return StartLoadedDriver(driver_, platform_.joystick(), devNode, configResult);
}

void DriverHost::Stop() {
  Guard guard(platform_.interruptLock());
  driver_.ControlProc(kSysDynamicDeviceExit, nullptr);
}

void DriverHost::Tick() {
  Guard guard(platform_.interruptLock());
  platform_.RunTick();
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
