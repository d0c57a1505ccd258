// The driver core on the simulated platform, fed a sequence of operations from the input: device
// I/O control requests of any code and buffer sizes, polls of every type and id, DOS port
// accesses, table replacements, controller changes, ticks, and stops with restarts. A calibration
// value of any length and content sits in the registry. Checked besides the sanitizers: a request
// never reports more bytes than its output buffer holds, forced key passes pair down/up, and after
// a stop or a table replacement no key forced down is left without its key-up. Once a hold choice
// is set, passes no longer pair in turn (a held chord stays down across other passes), and each
// key is followed on its own instead: none is left down after a stop or a table replacement.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "driver/driver.h"
#include "driver/sim/sim_platform.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/key_pass_pairing.h"

namespace {

constexpr char kJoystickKey[] =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\0000";
constexpr std::uint32_t kDevNode = 1;
constexpr std::uint32_t kEnoughTicks = 200;  // a whole record plays in about 110

// Which keys the forced passes left down, each key by its make code and prefix.
class KeysDown {
 public:
  void Feed(const std::uint8_t* keys, std::uint32_t count) {
    bool prefixed = false;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (keys[i] == kExtendedPrefix) {
        prefixed = true;
        continue;
      }
      if ((keys[i] & 0x7F) != (kExtendedPrefix & 0x7F)) {  // 0x60 names no key
        down_[(keys[i] & 0x7F) | (prefixed ? 0x80 : 0)] = (keys[i] & 0x80) == 0;
      }
      prefixed = false;
    }
  }
  bool any() const {
    for (const bool d : down_) {
      if (d) {
        return true;
      }
    }
    return false;
  }

 private:
  bool down_[256] = {};
};

struct Run {
  SimPlatform sim;
  JoystickDriver driver{sim};
  KeyPassPairing pairing;
  KeysDown keysDown;
  bool holdsChosen = false;  // a hold choice was set: passes pair no longer in turn
  std::size_t seen = 0;      // forced passes already followed
  bool running = false;

  void FollowKeys() {
    const std::vector<ForcedKeyEntry>& entries = sim.keys.entries();
    for (; seen < entries.size(); ++seen) {
      if (!holdsChosen) {
        pairing.Feed(entries[seen].keys, entries[seen].count);
      }
      keysDown.Feed(entries[seen].keys, entries[seen].count);
    }
  }
  // Nothing held down: after a stop or a table replacement.
  void CheckAllUp() {
    FollowKeys();
    FUZZ_CHECK(holdsChosen || !pairing.open());
    FUZZ_CHECK(!keysDown.any());
  }

  void Start() {
    if (!running && driver.ControlProc(kSysDynamicDeviceInit, nullptr) == 1) {
      running = true;
      const JoystickRoutines& j = sim.joystick();
      j.config(j.context, kConfigStart, 0, kDevNode);
    }
  }
  void Stop() {
    if (running) {
      driver.ControlProc(kSysDynamicDeviceExit, nullptr);
      running = false;
      CheckAllUp();
    }
    FollowKeys();
  }

  std::uint32_t Ioctl(std::uint32_t code, const std::vector<std::uint8_t>& in,
                      std::uint32_t outSize) {
    // Buffers of exactly the sizes given, so that the sanitizer sees any access beyond them.
    std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[in.size()]);
    if (!in.empty()) {
      std::memcpy(input.get(), in.data(), in.size());
    }
    std::unique_ptr<std::uint8_t[]> output(new std::uint8_t[outSize]);
    std::uint32_t returned = 0xDEADu;
    DeviceIoRequest request;
    request.code = code;
    request.input = in.empty() ? nullptr : input.get();
    request.inputSize = static_cast<std::uint32_t>(in.size());
    request.output = outSize == 0 ? nullptr : output.get();
    request.outputSize = outSize;
    request.bytesReturned = &returned;
    FUZZ_CHECK(driver.ControlProc(kW32DeviceIoControl, &request) == 1);
    FUZZ_CHECK(returned <= outSize);
    return request.result;
  }
};

std::uint32_t PickCode(FuzzInput& in) {
  static constexpr std::uint32_t kCodes[] = {IOCTL_QUERY_STATE,
                                             IOCTL_SET_MACRO_TABLE,
                                             IOCTL_SET_MACRO_ENABLE,
                                             IOCTL_SET_HOLD_BUTTONS,
                                             IOCTL_OPEN,
                                             IOCTL_CLOSE};
  const std::uint8_t pick = in.Byte();
  return pick < 204 ? kCodes[pick % 6] : in.Word();
}

bool SetsHolds(std::uint32_t code, const std::vector<std::uint8_t>& input) {
  return code == IOCTL_SET_HOLD_BUTTONS && input.size() >= 4 &&
         (input[0] != 0 || input[1] != 0 || input[2] != 0 || input[3] != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Run run;
  {
    const std::vector<std::uint8_t> calibration = in.Take(in.Byte());
    run.sim.registry.AddKey(std::string(kJoystickKey) + "\\CurrentJoystickSettings");
    run.sim.registry.SetDword(kJoystickKey, "DevNode", kDevNode);
    run.sim.registry.SetValue(
        std::string(kJoystickKey) + "\\JoystickSettings\\Zolvan Pelkorn Programmable T63",
        "Joystick1Configuration", calibration);
  }
  run.Start();
  while (!in.empty()) {
    switch (in.Byte() % 10) {
      case 0: {  // a control request of any code and sizes
        const std::uint32_t code = PickCode(in);
        const std::vector<std::uint8_t> input = in.Take(in.Word16() % 4000);
        run.FollowKeys();  // passes before the choice still pair in turn
        run.holdsChosen = run.holdsChosen || SetsHolds(code, input);
        run.Ioctl(code, input, in.Word16() % 64);
        break;
      }
      case 1: {  // a whole table after its hold choice, then the release it promises
        std::vector<std::uint8_t> table(sizeof(MacroTable));
        in.Fill(table.data(), table.size());
        const std::uint32_t holds = in.Byte() < 128 ? 0 : in.Byte();
        std::vector<std::uint8_t> choice(4);
        std::memcpy(choice.data(), &holds, 4);
        run.FollowKeys();  // passes before the choice still pair in turn
        run.holdsChosen = run.holdsChosen || holds != 0;
        FUZZ_CHECK(run.Ioctl(IOCTL_SET_HOLD_BUTTONS, choice, 0) == kResultSuccess);
        FUZZ_CHECK(run.Ioctl(IOCTL_SET_MACRO_TABLE, table, 0) == kResultSuccess);
        run.CheckAllUp();
        break;
      }
      case 2: {
        const std::uint32_t value = in.Byte() < 128 ? 1 : in.Word();
        std::vector<std::uint8_t> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        run.Ioctl(IOCTL_SET_MACRO_ENABLE, bytes, 0);
        break;
      }
      case 3: {  // a poll of any type and id
        const JoystickRoutines& j = run.sim.joystick();
        if (j.poll != nullptr) {
          PollRecord record{};
          record.identifier = in.Byte() < 200 ? in.Byte() % 20 : in.Word();
          record.selector = in.Byte();
          j.poll(j.context, in.Byte() % 9, &record);
        }
        break;
      }
      case 4: {
        const JoystickRoutines& j = run.sim.joystick();
        if (j.caps != nullptr) {
          CapsRecord caps{};
          j.caps(j.context, in.Byte(), &caps);
          j.joyId(j.context, static_cast<std::int32_t>(in.Word()), in.Word());
          j.config(j.context, in.Byte() % 6, in.Byte(), in.Byte() % 3);
        }
        break;
      }
      case 5:
        run.sim.DosAccess(in.Byte() % 8, in.Byte());
        break;
      case 6:
        run.sim.port.SetButtons(in.Byte());
        run.sim.port.SetAxisReads(in.Byte() % 4, in.Word16() % 2000);
        break;
      case 7:
        run.sim.clock.FireTicks(in.Byte());
        run.FollowKeys();
        break;
      case 8:
        run.Stop();
        if (in.Byte() % 2 == 0) {
          run.Start();
        }
        break;
      case 9:
        run.FollowKeys();
        break;
    }
  }
  run.FollowKeys();
  // An empty table and enough ticks end any playback with every key up; then the stop.
  const std::vector<std::uint8_t> empty(sizeof(MacroTable), 0);
  run.Ioctl(IOCTL_SET_MACRO_TABLE, empty, 0);
  run.sim.clock.FireTicks(kEnoughTicks);
  run.CheckAllUp();
  run.Stop();
  FUZZ_CHECK(run.sim.registry.openHandles() == 0);
  return 0;
}
