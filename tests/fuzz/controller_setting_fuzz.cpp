// The user's "Controller", "ControllerInputs", "ControllerShift", "OtherControllerInputs" and
// "OtherControllerShift"
// values, of any length and content, read as the host and the editor read them. Checked: a value
// is taken only whole (written back it gives the same bytes) and otherwise reads as the default
// (nothing kept); every input taken is sound; a reading of any content maps to bits 0-5 only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/controller_setting.h"
#include "common/other_controller_inputs.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::vector<std::uint8_t> choiceValue = in.Take(in.Byte() % 2 == 0 ? 104 : in.Byte());
  const std::vector<std::uint8_t> inputsValue = in.Take(in.Byte() % 2 == 0 ? 28 : in.Byte());
  const ControllerSetting setting = ControllerSettingFromValues(
      choiceValue.data(), static_cast<std::uint32_t>(choiceValue.size()), inputsValue.data(),
      static_cast<std::uint32_t>(inputsValue.size()));

  ControllerChoice choice;
  if (ParseControllerChoice(choiceValue.data(), static_cast<std::uint32_t>(choiceValue.size()),
                            &choice)) {
    const ControllerChoiceRecord record = MakeChoiceRecord(choice);
    FUZZ_CHECK(choiceValue.size() == sizeof record);
    // The reserved bytes and what follows the name's end are not kept; every other byte is.
    ControllerChoiceRecord original;
    std::memcpy(&original, choiceValue.data(), sizeof original);
    std::memset(original.reserved, 0, sizeof original.reserved);
    const std::size_t nameLength = std::strlen(original.name);
    std::memset(original.name + nameLength, 0, sizeof original.name - nameLength);
    FUZZ_CHECK(std::memcmp(&record, &original, sizeof record) == 0);
  } else {
    FUZZ_CHECK(choice.kind == ControllerKind::kFirst && choice.name[0] == '\0');
  }
  FUZZ_CHECK(std::memchr(setting.choice.name, '\0', sizeof setting.choice.name) != nullptr);

  InputSet inputs;
  InputSet defaults;
  DefaultInputs(&defaults);
  if (ParseControllerInputs(inputsValue.data(), static_cast<std::uint32_t>(inputsValue.size()),
                            &inputs)) {
    const ControllerInputsRecord record = MakeInputsRecord(inputs);
    FUZZ_CHECK(inputsValue.size() == sizeof record &&
               std::memcmp(&record, inputsValue.data(), sizeof record) == 0);
  } else {
    FUZZ_CHECK(SameInputs(inputs, defaults));
  }
  for (const InputDescriptor& input : setting.inputs) {
    FUZZ_CHECK(InputValid(input));
  }

  ControllerReading reading;
  in.Fill(&reading, sizeof reading);
  FUZZ_CHECK((MapInputs(reading, setting.inputs) & ~0x3Fu) == 0);
  ControllerReading before;
  in.Fill(&before, sizeof before);
  InputDescriptor found;
  if (NewlyPressedInput(before, reading, &found)) {
    FUZZ_CHECK(InputValid(found) && InputDown(reading, found) && !InputDown(before, found));
  }

  // The shift value: taken only whole, and beside the others it changes nothing of theirs.
  const std::vector<std::uint8_t> shiftValue = in.Take(in.Byte() % 2 == 0 ? 8 : in.Byte());
  const ControllerSetting withShift = ControllerSettingFromValues(
      choiceValue.data(), static_cast<std::uint32_t>(choiceValue.size()), inputsValue.data(),
      static_cast<std::uint32_t>(inputsValue.size()), shiftValue.data(),
      static_cast<std::uint32_t>(shiftValue.size()));
  FUZZ_CHECK(withShift.chosen == setting.chosen && SameInputs(withShift.inputs, setting.inputs));
  FUZZ_CHECK(InputValid(withShift.shift));
  InputDescriptor shift;
  if (ParseControllerShift(shiftValue.data(), static_cast<std::uint32_t>(shiftValue.size()),
                           &shift)) {
    const ControllerShiftRecord record = MakeShiftRecord(shift);
    FUZZ_CHECK(shiftValue.size() == sizeof record &&
               std::memcmp(&record, shiftValue.data(), sizeof record) == 0);
  } else {
    FUZZ_CHECK(shift.kind == 0 && shift.index == 0 && shift.direction == 0 && shift.threshold == 0);
  }
  FUZZ_CHECK((MapShift(reading, withShift.shift) & ~kShiftButtonBit) == 0);
  // Taken last, so that the inputs of the seeds made before it read as they did.
  const std::vector<std::uint8_t> keptValue = in.Take(in.Byte() % 2 == 0 ? 484 : in.Byte());
  OtherControllerInputs kept;
  if (ParseOtherControllerInputs(keptValue.data(), static_cast<std::uint32_t>(keptValue.size()),
                                 &kept)) {
    const OtherControllerInputsRecord record = MakeOtherControllerInputsRecord(kept);
    FUZZ_CHECK(keptValue.size() == sizeof record &&
               std::memcmp(&record, keptValue.data(), sizeof record) == 0);
    FUZZ_CHECK(kept.count <= kKeptControllers);
    for (std::uint32_t i = 0; i < kept.count; ++i) {
      for (const InputDescriptor& input : kept.entry[i].inputs) {
        FUZZ_CHECK(InputValid(input));
      }
    }
  } else {
    FUZZ_CHECK(kept.count == 0);
  }
  // The kept shifts, beside those entries: taken whole or not at all, and never a shift unsound.
  const std::vector<std::uint8_t> shiftsValue = in.Take(in.Byte() % 2 == 0 ? 324 : in.Byte());
  const bool shiftsRead = ParseOtherControllerShift(
      shiftsValue.data(), static_cast<std::uint32_t>(shiftsValue.size()), &kept);
  for (std::uint32_t i = 0; i < kept.count; ++i) {
    FUZZ_CHECK(InputValid(kept.entry[i].shift));
    FUZZ_CHECK(shiftsRead || kept.entry[i].shift.kind == 0);
  }
  if (shiftsRead) {
    const OtherControllerShiftRecord record = MakeOtherControllerShiftRecord(kept);
    OtherControllerInputs again = kept;
    FUZZ_CHECK(ParseOtherControllerShift(reinterpret_cast<const std::uint8_t*>(&record),
                                         sizeof record, &again));
    for (std::uint32_t i = 0; i < kept.count; ++i) {
      FUZZ_CHECK(std::memcmp(&again.entry[i].shift, &kept.entry[i].shift, 4) == 0);
    }
  }
  return 0;
}
