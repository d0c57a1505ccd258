// IOCTL_SET_TIMED_MACROS's input to the driver core on the simulated platform: a control made of
// the input's bytes (first shaped into mostly valid macros, then sent as it is, damage and all),
// a table, then presses, releases, ticks, skipped waits, hold choices, new tables, output off, a
// lost controller and stops; the same for IOCTL_SET_SHIFT_SET (modes and the shift set) with the
// shift input going up and down. Checked besides the sanitizers: a control is taken exactly when
// it is valid, and after a stop or a table replacement no key and no mouse button a play pressed
// is left down, and no toggle or repeat goes on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/control_codes.h"
#include "common/shift_set_control.h"
#include "common/timed_macro_control.h"
#include "driver/driver.h"
#include "driver/sim/sim_platform.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

struct Run {
  SimPlatform sim;
  JoystickDriver driver{sim};
  MacroTable table{};
  bool down[256] = {};
  std::uint8_t mouse = 0;
  std::size_t keysSeen = 0;
  std::size_t mouseSeen = 0;

  std::uint32_t Ioctl(std::uint32_t code, const void* in, std::uint32_t size) {
    DeviceIoRequest request;
    request.code = code;
    request.input = in;
    request.inputSize = size;
    FUZZ_CHECK(driver.ControlProc(kW32DeviceIoControl, &request) == 1);
    return request.result;
  }
  void Follow() {
    const auto& keys = sim.keys.entries();
    for (; keysSeen < keys.size(); ++keysSeen) {
      bool prefixed = false;
      for (std::uint32_t i = 0; i < keys[keysSeen].count; ++i) {
        const std::uint8_t b = keys[keysSeen].keys[i];
        if (b == kExtendedPrefix) {
          prefixed = true;
          continue;
        }
        if ((b & 0x7F) != (kExtendedPrefix & 0x7F)) {
          down[(b & 0x7F) | (prefixed ? 0x80 : 0)] = (b & 0x80) == 0;
        }
        prefixed = false;
      }
    }
    const auto& m = sim.keys.mouse();
    for (; mouseSeen < m.size(); ++mouseSeen) {
      mouse = static_cast<std::uint8_t>((mouse & ~m[mouseSeen].action.release) |
                                        m[mouseSeen].action.press);
    }
  }
  void CheckAllUp() {
    Follow();
    for (const bool d : down) {
      FUZZ_CHECK(!d);
    }
    FUZZ_CHECK(mouse == 0);
  }
  void CheckNoModeOn() {
    FUZZ_CHECK(driver.modes().repeating == 0 && driver.modes().toggleHeld == 0 &&
               driver.modes().toggleRepeat == 0);
  }
  void Poll(std::uint32_t buttons) {
    sim.port.SetButtons(buttons);
    PollRecord record{};
    sim.joystick().poll(sim.joystick().context, kPollButtons, &record);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  auto run = std::make_unique<Run>();
  FUZZ_CHECK(run->driver.ControlProc(kSysDynamicDeviceInit, nullptr) == 1);
  run->sim.joystick().config(run->sim.joystick().context, kConfigStart, 0, 1);
  run->driver.SetTickPeriod(1 + in.Byte() % 13);
  const std::uint32_t on = 1;
  run->Ioctl(IOCTL_SET_MACRO_ENABLE, &on, 4);

  auto control = std::make_unique<TimedMacroControl>();
  auto shiftControl = std::make_unique<ShiftSetControl>();
  auto shaped = std::make_unique<TimedMacroSet>();
  while (!in.empty()) {
    switch (in.Byte() % 13) {
      case 0: {  // a control shaped from the input: short macros whose fields are mostly in range
        TimedMacroSet& set = *shaped;
        set = TimedMacroSet{};
        set.present = in.Byte();
        for (int b = 0; b < kTimedButtons; ++b) {
          TimedMacro& m = set.macro[b];
          m.stepCount = static_cast<std::uint8_t>(in.Byte() % 6);
          for (int s = 0; s < m.stepCount; ++s) {
            TimedStep& st = m.step[s];
            st.keyCount = static_cast<std::uint8_t>(in.Byte() % 4);
            for (int k = 0; k < st.keyCount; ++k) st.keys[k] = in.Byte();
            st.mouse = static_cast<std::uint8_t>(in.Byte() & 0x3F);  // 0x20: out of range
            st.wheel = static_cast<std::int8_t>(static_cast<int>(in.Byte() % 33) - 16);
            SetStepWaitMs(st, in.Byte() % 4 == 0 ? in.Word16() : in.Byte() % 40);
          }
        }
        run->table.record[4 + in.Byte() % 8].stepCount = in.Byte() % 3;
        BuildTimedControl(set, run->table, *control);
        if (in.Byte() % 8 == 0) {
          control->tableCheck[0] ^= 1;  // named for another table
        }
        std::uint32_t check = 0;
        TimedMacroSet parsed;
        const bool valid = ParseTimedControl(control.get(), sizeof *control, parsed, check);
        FUZZ_CHECK(valid);  // what BuildTimedControl writes is always whole
        FUZZ_CHECK(run->Ioctl(IOCTL_SET_TIMED_MACROS, control.get(), sizeof *control) == 0);
        run->Ioctl(IOCTL_SET_MACRO_TABLE, &run->table, sizeof run->table);
        run->CheckAllUp();
        run->CheckNoModeOn();
        break;
      }
      case 10: {  // modes mostly in range, and a shift set of the last shaped macros
        ButtonModes modes{};
        for (auto& set : modes.entry) {
          for (ButtonModeEntry& e : set) {
            e.mode = static_cast<std::uint8_t>(in.Byte() % 6);  // 5: out of range
            const std::uint32_t interval = in.Byte() % 4 == 0 ? in.Word16() : 25 + in.Byte();
            e.intervalMs[0] = static_cast<std::uint8_t>(interval);
            e.intervalMs[1] = static_cast<std::uint8_t>(interval >> 8);
          }
        }
        BuildShiftSetControl(modes, *shaped, run->table, *shiftControl);
        if (in.Byte() % 8 == 0) {
          shiftControl->tableCheck[1] ^= 1;
        }
        FUZZ_CHECK(run->Ioctl(IOCTL_SET_SHIFT_SET, shiftControl.get(), sizeof *shiftControl) == 0);
        run->Ioctl(IOCTL_SET_MACRO_TABLE, &run->table, sizeof run->table);
        run->CheckAllUp();
        run->CheckNoModeOn();
        break;
      }
      case 11: {  // raw bytes as a shift set control
        const std::size_t length = in.Byte() % 2 == 0 ? sizeof(ShiftSetControl) : in.Word16();
        std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[length + 1]);
        in.Fill(raw.get(), length);
        std::uint32_t check = 0;
        ButtonModes modes;
        const bool valid = ParseShiftSetControl(raw.get(), static_cast<std::uint32_t>(length),
                                                modes, *shaped, check);
        const std::uint32_t result =
            run->Ioctl(IOCTL_SET_SHIFT_SET, raw.get(), static_cast<std::uint32_t>(length));
        FUZZ_CHECK((result == 0) == valid);
        FUZZ_CHECK(valid ? ButtonModesValid(modes) : shaped->present == 0);
        break;
      }
      case 12:
        run->driver.SetShift(in.Byte() % 2 == 0);
        break;
      case 1: {  // raw bytes as a control, of any length
        const std::size_t length = in.Byte() % 2 == 0 ? sizeof(TimedMacroControl) : in.Word16();
        std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[length + 1]);
        in.Fill(raw.get(), length);
        std::uint32_t check = 0;
        TimedMacroSet parsed;
        const bool valid =
            ParseTimedControl(raw.get(), static_cast<std::uint32_t>(length), parsed, check);
        const std::uint32_t result =
            run->Ioctl(IOCTL_SET_TIMED_MACROS, raw.get(), static_cast<std::uint32_t>(length));
        FUZZ_CHECK((result == 0) == valid);
        if (!valid) {
          FUZZ_CHECK(parsed.present == 0);
        }
        break;
      }
      case 2:
      case 3:
        run->Poll(in.Byte() & 0x0F);
        break;
      case 4:
      case 5:
        run->sim.clock.FireTicks(in.Byte());
        break;
      case 6:
        run->driver.SkipTicks(in.Word16());
        run->sim.clock.FireTick();
        break;
      case 7: {
        const std::uint32_t value = in.Byte() % 3 == 0 ? 0 : 1;
        run->Ioctl(IOCTL_SET_MACRO_ENABLE, &value, 4);
        const std::uint32_t holds = in.Byte();
        run->Ioctl(IOCTL_SET_HOLD_BUTTONS, &holds, 4);
        break;
      }
      case 8:
        run->sim.port.SetAxisReads(0, in.Byte() % 2 == 0 ? PortModel::kNeverRunsOut : 1000);
        run->Poll(0);
        run->sim.clock.AdvanceMilliseconds(in.Byte() * 4);
        break;
      case 9:
        run->driver.ControlProc(kSysDynamicDeviceExit, nullptr);
        run->CheckAllUp();
        run->CheckNoModeOn();
        FUZZ_CHECK(run->driver.ControlProc(kSysDynamicDeviceInit, nullptr) == 1);
        run->sim.joystick().config(run->sim.joystick().context, kConfigStart, 0, 1);
        run->Ioctl(IOCTL_SET_MACRO_ENABLE, &on, 4);
        break;
    }
  }
  run->driver.ControlProc(kSysDynamicDeviceExit, nullptr);
  run->CheckAllUp();
  return 0;
}
