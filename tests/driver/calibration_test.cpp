/*
 * Checks how the driver finds its joystick's calibration in the registry when configuration
 * starts. The driver has to pick the key whose DevNode matches the one it is given, then read the
 * configuration value beneath it and take the middle of the X range as the centre of both axes.
 * When any link in that chain is missing or malformed, the centres stay 0 and the capture flags
 * stay set. The last test follows a successful read into the first poll.
 */
#include <functional>
#include <string>

#include "driver_fixture.h"

namespace {

const std::string kRoot = "System\\CurrentControlSet\\Control\\MediaResources\\Joystick";
const std::string kOurs = kRoot + "\\0002";
const std::string kDevice = kOurs + "\\JoystickSettings\\Zolvan Pelkorn Programmable T63";
constexpr std::uint32_t kDevNode = 0xC0DE;

// Builds a value with the minimum at byte 12 and the maximum at byte 36, both little-endian: 1900
// is 0x76C, stored as 6C 07 00 00. The size checks let a test cut the value short without writing
// past its end.
Bytes Configuration(std::uint32_t xMin, std::uint32_t xMax, std::size_t size = 112) {
  Bytes value(size, 0);
  for (int i = 0; i < 4; ++i) {
    if (12u + i < size) {
      value[12 + i] = static_cast<std::uint8_t>(xMin >> (8 * i));
    }
    if (36u + i < size) {
      value[36 + i] = static_cast<std::uint8_t>(xMax >> (8 * i));
    }
  }
  return value;
}

// A registry with another joystick first and ours second.
void FillRegistry(RegistryMap& registry) {
  registry.SetDword(kRoot + "\\0001", "DevNode", 0xBAD);
  // A valid calibration under the wrong DevNode, with its middle at 20000. A driver that took the
  // first joystick listed would show that instead of 1000.
  registry.SetValue(kRoot + "\\0001\\JoystickSettings\\Zolvan Pelkorn Programmable T63",
                    "Joystick1Configuration", Configuration(0, 40000));
  registry.AddKey(kRoot + "\\0001\\CurrentJoystickSettings");
  registry.SetDword(kOurs, "DevNode", kDevNode);
  registry.AddKey(kOurs + "\\CurrentJoystickSettings");
  registry.SetValue(kDevice, "Joystick1Configuration", Configuration(100, 1900));
}

// One registry layout and the centre it should give. The change runs after FillRegistry, so it
// either adjusts the standard layout or replaces it whole.
struct CalibrationCase {
  const char* name;
  std::function<void(RegistryMap&)> change;
  std::uint32_t devNode;
  std::uint32_t centre;  // 0: nothing read, capture flags stay set
};

TEST(Calibration, ReadAtConfigurationStart) {
  const std::vector<CalibrationCase> cases = {
      {"Found", [](RegistryMap&) {}, kDevNode, 1000},
      {"OddSum",
       [](RegistryMap& r) {
         // The sum 2001 is odd and the half is dropped, which gives 1000.
         r.SetValue(kDevice, "Joystick1Configuration", Configuration(0, 2001));
       },
       kDevNode, 1000},
      {"FieldsOnlyValue",
       [](RegistryMap& r) {
         // Forty bytes are the least that hold both fields, as the maximum takes bytes 36 to 39.
         // The case below with 39 cuts off its last byte and must read nothing.
         r.SetValue(kDevice, "Joystick1Configuration", Configuration(100, 1900, 40));
       },
       kDevNode, 1000},
      {"NoDevNodeYet", [](RegistryMap&) {}, 0, 0},
      {"OtherDevNode", [](RegistryMap&) {}, 0x1111, 0},
      {"NoCurrentSettings",
       [](RegistryMap& r) {
         // Starts again from an empty registry, because the key to be left out was already added
         // by FillRegistry.
         r = RegistryMap();
         r.SetDword(kOurs, "DevNode", kDevNode);
         r.SetValue(kDevice, "Joystick1Configuration", Configuration(100, 1900));
       },
       kDevNode, 0},
      {"NoDeviceKey",
       [](RegistryMap& r) {
         r = RegistryMap();
         r.SetDword(kOurs, "DevNode", kDevNode);
         r.AddKey(kOurs + "\\CurrentJoystickSettings");
         r.AddKey(kOurs + "\\JoystickSettings");
       },
       kDevNode, 0},
      {"NoValue",
       [](RegistryMap& r) {
         r = RegistryMap();
         r.SetDword(kOurs, "DevNode", kDevNode);
         r.AddKey(kOurs + "\\CurrentJoystickSettings");
         r.AddKey(kDevice);
       },
       kDevNode, 0},
      {"ValueTooShort",
       [](RegistryMap& r) {
         r.SetValue(kDevice, "Joystick1Configuration", Configuration(100, 1900, 39));
       },
       kDevNode, 0},
      {"ValueTooLong",
       [](RegistryMap& r) {
         // One byte more than the full 112, which is refused although both fields are in place.
         r.SetValue(kDevice, "Joystick1Configuration", Configuration(100, 1900, 113));
       },
       kDevNode, 0},
      {"NoJoystickKey", [](RegistryMap& r) { r = RegistryMap(); }, kDevNode, 0},
      // Listed before ours, with a name (and its NUL) longer than the 40-byte buffer.
      {"LongNamedSiblingFirst",
       [](RegistryMap& r) { r.AddKey(kRoot + "\\0000" + std::string(36, 'L')); }, kDevNode, 1000},
      {"NameOfThirtyNineFits",
       [](RegistryMap& r) {
         // Thirty-nine characters and the NUL fill the 40-byte buffer exactly, so this key must
         // still be found.
         const std::string ours = kRoot + "\\" + std::string(39, 'N');
         r = RegistryMap();
         // A name of 64 characters that does not fit. It has to be passed over without ending the
         // search, or our key after it is never reached.
         r.AddKey(kRoot + "\\0000" + std::string(60, 'L'));
         r.SetDword(ours, "DevNode", kDevNode);
         r.AddKey(ours + "\\CurrentJoystickSettings");
         r.SetValue(ours + "\\JoystickSettings\\Zolvan Pelkorn Programmable T63",
                    "Joystick1Configuration", Configuration(100, 1900));
       },
       kDevNode, 1000},
  };
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    JoystickDriver driver(sim);
    FillRegistry(sim.registry);
    c.change(sim.registry);
    ASSERT_EQ(driver.ControlProc(kSysDynamicDeviceInit, nullptr), 1u);
    // Returns 0 in every case: a missing calibration is not an error, since the centres can still
    // be captured later.
    EXPECT_EQ(driver.ConfigRoutine(kConfigStart, 0, c.devNode), 0u);
    EXPECT_EQ(driver.state().centreAxis2, c.centre);
    EXPECT_EQ(driver.state().centreAxis3, c.centre);
    EXPECT_EQ(driver.state().captureCentre2, c.centre == 0 ? 1u : 0u);
    EXPECT_EQ(driver.state().captureCentre3, c.centre == 0 ? 1u : 0u);
    EXPECT_EQ(sim.registry.openHandles(), 0u);  // every key opened is closed
  }
}

// A read calibration wins over the capture at the first type-1 poll.
TEST(Calibration, ReadCentreIsNotOverwrittenByThePoll) {
  SimPlatform sim;
  JoystickDriver driver(sim);
  FillRegistry(sim.registry);
  ASSERT_EQ(driver.ControlProc(kSysDynamicDeviceInit, nullptr), 1u);
  // Must come before the poll: reading the calibration clears the capture flags, and with those
  // still set the poll would take its own centre.
  driver.ConfigRoutine(kConfigStart, 1, kDevNode);
  sim.port.SetAxisReads(3, 1501);
  PollRecord record{};
  ASSERT_EQ(driver.PollRoutine(kPollTwoAxes, &record), 1u);
  EXPECT_EQ(record.buttons, 0x20u);
  // Still the middle of 100 and 1900, so the poll used the stored centre and did not replace it.
  EXPECT_EQ(driver.state().centreAxis3, 1000u);
}

}  // namespace
