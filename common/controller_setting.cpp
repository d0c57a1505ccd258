#include "common/controller_setting.h"

#include <cstring>

namespace {

constexpr std::uint8_t kChoiceMagic[4] = {'B', 'C', 'C', '1'};
constexpr std::uint8_t kInputsMagic[4] = {'B', 'C', 'I', '1'};
constexpr std::uint8_t kShiftMagic[4] = {'B', 'C', 'S', '1'};

}  // namespace

bool SameGuid(const ControllerGuid& a, const ControllerGuid& b) {
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

bool ParseControllerChoice(const std::uint8_t* bytes, std::uint32_t size, ControllerChoice* out) {
  *out = ControllerChoice{};
  ControllerChoiceRecord record;
  if (bytes == nullptr || size != sizeof record) {
    return false;
  }
  std::memcpy(&record, bytes, sizeof record);
  // Kind and slot are range-checked before the cast and before any use as an index; the slot must
  // be below 4 whatever the kind. A name without a NUL in its 64 bytes is refused, so the string
  // copy below ends inside the record and leaves a terminated name.
  if (std::memcmp(record.magic, kChoiceMagic, 4) != 0 ||
      record.kind > static_cast<std::uint8_t>(ControllerKind::kXInput) ||
      record.slot >= kXInputSlots ||
      std::memchr(record.name, '\0', sizeof record.name) == nullptr) {
    return false;
  }
  out->kind = static_cast<ControllerKind>(record.kind);
  out->slot = record.slot;
  std::memcpy(out->instance.bytes, record.instance, 16);
  std::memcpy(out->product.bytes, record.product, 16);
  // Only the name is kept: what follows its end is not.
  std::strncpy(out->name, record.name, sizeof out->name);
  return true;
}

bool ParseControllerInputs(const std::uint8_t* bytes, std::uint32_t size, InputSet* out) {
  DefaultInputs(out);
  ControllerInputsRecord record;
  if (bytes == nullptr || size != sizeof record) {
    return false;
  }
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kInputsMagic, 4) != 0) {
    return false;
  }
  // All six descriptors are checked before any is copied, so one bad entry leaves the whole
  // default set and never a mixture.
  for (const InputDescriptor& input : record.input) {
    if (!InputValid(input)) {
      return false;
    }
  }
  std::memcpy(*out, record.input, sizeof record.input);
  return true;
}

bool ParseControllerShift(const std::uint8_t* bytes, std::uint32_t size, InputDescriptor* out) {
  *out = InputDescriptor{};
  ControllerShiftRecord record;
  if (bytes == nullptr || size != sizeof record) {
    return false;
  }
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kShiftMagic, 4) != 0 || !InputValid(record.input)) {
    return false;
  }
  *out = record.input;
  return true;
}

ControllerChoiceRecord MakeChoiceRecord(const ControllerChoice& choice) {
  // Value-initialising clears the reserved bytes, so the same choice gives the same stored bytes
  // there.
  ControllerChoiceRecord record{};
  std::memcpy(record.magic, kChoiceMagic, 4);
  record.kind = static_cast<std::uint8_t>(choice.kind);
  // Copied unchecked: a slot of 4 or more makes a record that ParseControllerChoice refuses.
  record.slot = choice.slot;
  std::memcpy(record.instance, choice.instance.bytes, 16);
  std::memcpy(record.product, choice.product.bytes, 16);
  // Always terminated, however long the name given.
  std::memcpy(record.name, choice.name, sizeof record.name - 1);
  record.name[sizeof record.name - 1] = '\0';
  return record;
}

ControllerInputsRecord MakeInputsRecord(const InputSet& inputs) {
  ControllerInputsRecord record{};
  std::memcpy(record.magic, kInputsMagic, 4);
  std::memcpy(record.input, inputs, sizeof record.input);
  return record;
}

ControllerShiftRecord MakeShiftRecord(const InputDescriptor& shift) {
  ControllerShiftRecord record{};
  std::memcpy(record.magic, kShiftMagic, 4);
  record.input = InputValid(shift) ? shift : InputDescriptor{};
  return record;
}

ControllerSetting DefaultControllerSetting() {
  ControllerSetting setting{};
  DefaultInputs(&setting.inputs);
  setting.chosen = false;
  return setting;
}

ControllerSetting ControllerSettingFromValues(const std::uint8_t* choice, std::uint32_t choiceSize,
                                              const std::uint8_t* inputs,
                                              std::uint32_t inputsSize) {
  ControllerSetting setting{};
  // Both parsers must run, so their results are stored before being combined. Calling them inside
  // the || would skip the second when the first succeeds, leaving the inputs zeroed, which means
  // unassigned, instead of read or defaulted.
  const bool choiceRead = ParseControllerChoice(choice, choiceSize, &setting.choice);
  const bool inputsRead = ParseControllerInputs(inputs, inputsSize, &setting.inputs);
  setting.chosen = choiceRead || inputsRead;
  return setting;
}

ControllerSetting ControllerSettingFromValues(const std::uint8_t* choice, std::uint32_t choiceSize,
                                              const std::uint8_t* inputs, std::uint32_t inputsSize,
                                              const std::uint8_t* shift, std::uint32_t shiftSize) {
  ControllerSetting setting = ControllerSettingFromValues(choice, choiceSize, inputs, inputsSize);
  ParseControllerShift(shift, shiftSize, &setting.shift);
  return setting;
}
