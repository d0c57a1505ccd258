// The editor's key recorder fed any sequence of hook events: any hook code, virtual key, key data
// and key name, in front or not, with the recording cleared now and then. Checked after every
// event: the step count stays in range, the text stays NUL-terminated inside its field, the key
// bytes are whole make codes or prefixes counted exactly by the step counts, and the recording
// converts for the driver without a cut.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/button_map.h"
#include "editor/recorder/key_recorder.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void CheckRecording(const KeyRecorder& recorder) {
  const std::int32_t steps = recorder.recordSteps();
  FUZZ_CHECK(steps >= 0 && steps <= kRecordingClosed);
  const ButtonAssignment& a = recorder.recording();
  FUZZ_CHECK(std::memchr(a.text, '\0', sizeof a.text) != nullptr);
  const PackedRecord& keys = a.keys;
  int total = 0;
  const int filled = steps < kMaxSteps ? steps : kMaxSteps;
  for (int j = 0; j < kMaxSteps; ++j) {
    FUZZ_CHECK(keys.stepKeys[j] <= kSlotBytes);
    // Every begun step holds a key; no step past them holds one.
    FUZZ_CHECK((keys.stepKeys[j] != 0) == (j < filled) || steps == kRecordingClosed);
    total += keys.stepKeys[j];
  }
  FUZZ_CHECK(total == keys.totalKeys && total <= kPackedKeyBytes);
  for (int i = 0; i < kPackedKeyBytes; ++i) {
    if (i < total) {
      FUZZ_CHECK(keys.keys[i] < 0x80 || keys.keys[i] == kExtendedPrefix);
    } else {
      FUZZ_CHECK(keys.keys[i] == 0);
    }
  }
  MacroRecord converted;
  ConvertPackedRecord(keys, converted);
  for (int j = 0; j < kMaxSteps; ++j) {
    FUZZ_CHECK(converted.keyCount[j] == keys.stepKeys[j]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  KeyRecorder recorder;
  static constexpr std::uint32_t kKeys[] = {kVkShift,    kVkControl, kVkMenu, kVkPause, kVkCancel,
                                            kVkSnapshot, 'A',        'C',     0x27};
  while (!in.empty()) {
    const std::uint8_t op = in.Byte();
    if (op == 255) {
      recorder.ClearRecording();
      continue;
    }
    HookKeyEvent event{};
    event.code = op < 240 ? 0 : static_cast<int>(in.Word());
    const std::uint8_t vkPick = in.Byte();
    event.vk = vkPick < 200 ? kKeys[vkPick % 9] : in.Word();
    event.data = in.Word();
    event.targetInFront = in.Byte() < 240;
    std::string name;
    const std::uint8_t namePick = in.Byte();
    if (namePick < 224) {
      const auto raw = in.Take(namePick % 48);
      name.assign(raw.begin(), raw.end());
    }
    event.name = namePick < 224 ? name.c_str() : nullptr;
    recorder.HandleKeyEvent(event);
    CheckRecording(recorder);
  }
  return 0;
}
