// The agent's reading and conversion of the published "ButtonMap": a value of any type and length
// read through MapDelivery, converted and sent, and single packed records of any counts converted
// into a record with guard bytes on both sides. Checked: a conversion never writes outside its
// record, every slot holds only bytes of its own step in order, the counts say what the slots
// hold, and the map keeps the value's bytes (at most 2912) with the rest as before.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "agent/map_delivery.h"
#include "common/control_codes.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

class ValuePlatform final : public AgentPlatform {
 public:
  std::uint32_t type = kRegBinary;
  std::vector<std::uint8_t> value;
  std::vector<std::uint8_t> sentTable;
  int tablesSent = 0;

  SettingsRead ReadSetting(const char*, void* buffer, std::uint32_t capacity) override {
    const std::size_t n = value.size() < capacity ? value.size() : capacity;
    if (n != 0) {
      std::memcpy(buffer, value.data(), n);
    }
    return {true, type, static_cast<std::uint32_t>(value.size())};
  }
  bool ProbeDriver() override { return true; }
  bool DriverLostSinceProbe() override { return false; }
  bool DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) override {
    if (code == IOCTL_SET_MACRO_TABLE) {
      const auto* p = static_cast<const std::uint8_t*>(in);
      sentTable.assign(p, p + inSize);
      ++tablesSent;
    }
    return true;
  }
  bool PollJoystick(unsigned) override { return true; }
  int LoadText(unsigned, char*, int) override { return 0; }
  void StartTimer(unsigned) override {}
  void StopTimer() override {}
  bool AddTrayIcon(const char*) override { return true; }
  void ShowBalloon(const char*, const char*) override {}
  void SetTrayTip(const char*) override {}
  void RemoveTrayIcon() override {}
  bool AskYesNo(const char*, const char*) override { return false; }
  void PostCloseToSelf() override {}
  void CloseWindowOfClass(const char*) override {}
  void DestroySelf() override {}
  void PostQuit(int) override {}
  void StartProgram(const char*) override {}
  bool OwnFolder(char*, std::size_t) override { return false; }
  std::string UserFolder() override { return {}; }
  void ForegroundProgram(char* name, std::size_t) override { name[0] = '\0'; }
  IntegrityView Integrity() override { return {}; }
  ProfileSource& Profiles() override { return noFiles; }
  NoProfileFiles noFiles;
};

// What a converted record must hold for this packed record.
void CheckRecord(const PackedRecord& packed, const MacroRecord& out) {
  int offset = 0;
  int steps = 0;
  for (int j = 0; j < kMaxSteps; ++j) {
    const int count = out.keyCount[j];
    FUZZ_CHECK(count <= kSlotBytes && count <= packed.stepKeys[j]);
    FUZZ_CHECK(offset + count <= kPackedKeyBytes);
    FUZZ_CHECK(std::memcmp(out.slot[j], packed.keys + offset, count) == 0);
    for (int i = count; i < kSlotBytes; ++i) {
      FUZZ_CHECK(out.slot[j][i] == 0);
    }
    // A step cut short is cut to a slot or to the bytes left; never shorter than both.
    const int left = kPackedKeyBytes - offset;
    FUZZ_CHECK(count == (packed.stepKeys[j] < kSlotBytes ? packed.stepKeys[j] : kSlotBytes) ||
               count == left);
    steps += count != 0 ? 1 : 0;
    offset += packed.stepKeys[j] < left ? packed.stepKeys[j] : left;
  }
  FUZZ_CHECK(out.stepCount == steps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);

  // One record between guards, as many times as the input has records.
  struct Guarded {
    std::uint8_t before[16];
    MacroRecord record;
    std::uint8_t after[16];
  };
  for (int r = in.Byte() % 4; r > 0 && in.left() >= sizeof(PackedRecord); --r) {
    PackedRecord packed;
    in.Fill(&packed, sizeof packed);
    Guarded g;
    std::memset(&g, 0xA5, sizeof g);
    ConvertPackedRecord(packed, g.record);
    for (int i = 0; i < 16; ++i) {
      FUZZ_CHECK(g.before[i] == 0xA5 && g.after[i] == 0xA5);
    }
    CheckRecord(packed, g.record);
  }

  // The whole path of the agent: two reads (the second over the first), conversion, send.
  ValuePlatform platform;
  MapDelivery delivery(platform);
  std::vector<std::uint8_t> expected(kButtonMapMaxBytes, 0);
  for (int read = 0; read < 2; ++read) {
    const std::uint8_t typePick = in.Byte();
    platform.type = typePick < 200 ? kRegBinary : typePick;
    platform.value = in.Take(in.Word16() % 4000);
    delivery.ReadButtonMap();
    if (platform.type == kRegBinary) {
      const std::size_t n =
          platform.value.size() < kButtonMapMaxBytes ? platform.value.size() : kButtonMapMaxBytes;
      std::copy(platform.value.begin(), platform.value.begin() + static_cast<std::ptrdiff_t>(n),
                expected.begin());
    }
    FUZZ_CHECK(std::memcmp(delivery.packedMap(), expected.data(), kButtonMapMaxBytes) == 0);
  }
  delivery.ConvertButtonMap();
  delivery.SendMacroTable();
  FUZZ_CHECK(platform.tablesSent == 1 && platform.sentTable.size() == sizeof(MacroTable));
  FUZZ_CHECK(std::memcmp(platform.sentTable.data(), &delivery.deviceTable(), sizeof(MacroTable)) ==
             0);
  for (int r = 0; r < kMacroRecords; ++r) {
    PackedRecord packed;
    std::memcpy(&packed, expected.data() + sizeof(PackedRecord) * r, sizeof packed);
    CheckRecord(packed, delivery.deviceTable().record[r]);
  }
  return 0;
}
