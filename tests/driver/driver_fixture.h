// A started driver on the simulated platform, with helpers to send tables, press buttons and
// read back the forced key passes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/control_codes.h"
#include "driver/driver.h"
#include "driver/sim/sim_platform.h"
#include "tests/support/forced_pass.h"

// A record whose step j holds the bytes of steps[j]; the step count is the number of steps.
inline MacroRecord Record(std::initializer_list<Bytes> steps) {
  MacroRecord r{};
  int j = 0;
  for (const Bytes& step : steps) {
    r.keyCount[j] = static_cast<std::uint8_t>(step.size());
    for (std::size_t i = 0; i < step.size() && i < kSlotBytes; ++i) {
      r.slot[j][i] = step[i];
    }
    ++j;
  }
  r.stepCount = static_cast<std::uint8_t>(j);
  return r;
}

class DriverTest : public ::testing::Test {
 protected:
  SimPlatform sim;
  JoystickDriver driver{sim};

  void Start() { ASSERT_EQ(driver.ControlProc(kSysDynamicDeviceInit, nullptr), 1u); }

  std::uint32_t Ioctl(std::uint32_t code, const void* in, std::uint32_t inSize, void* out = nullptr,
                      std::uint32_t outSize = 0, std::uint32_t* returned = nullptr) {
    DeviceIoRequest request;
    request.code = code;
    request.input = in;
    request.inputSize = inSize;
    request.output = out;
    request.outputSize = outSize;
    request.bytesReturned = returned;
    EXPECT_EQ(driver.ControlProc(kW32DeviceIoControl, &request), 1u);
    return request.result;
  }
  void SendTable(const MacroTable& table) {
    ASSERT_EQ(Ioctl(IOCTL_SET_MACRO_TABLE, &table, sizeof table), kResultSuccess);
  }
  void Enable(std::uint32_t value) {
    ASSERT_EQ(Ioctl(IOCTL_SET_MACRO_ENABLE, &value, sizeof value), kResultSuccess);
  }
  // Starts the driver, sends a table holding `record` as record `index` and switches output on.
  void StartWith(int index, const MacroRecord& record) {
    Start();
    MacroTable table{};
    table.record[index] = record;
    SendTable(table);
    Enable(1);
  }
  // A buttons-only poll through the routine the driver registered, with these buttons down.
  std::uint32_t PollButtons(std::uint32_t down) {
    sim.port.SetButtons(down);
    PollRecord record{};
    return sim.joystick().poll(sim.joystick().context, kPollButtons, &record);
  }
  // Lets the time of the repeat delay pass, so that the next poll repeats a held button.
  void PastRepeatDelay() { sim.clock.AdvanceMilliseconds(kRepeatDelayMs); }
  std::vector<Pass> Passes() const { return PassesOf(sim.keys.entries()); }
  // The passes with their ticks counted from `t0`.
  std::vector<Pass> PassesFrom(std::uint32_t t0) const {
    std::vector<Pass> out = Passes();
    for (Pass& p : out) {
      p.tick -= t0;
    }
    return out;
  }
};
