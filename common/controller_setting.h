// The user's controller setting: which controller gives the six buttons ("Controller"), which
// of its inputs each one is ("ControllerInputs") and which input is the shift ("ControllerShift",
// beside them so that earlier versions read the other two as they always did), kept as
// fixed-size binary values in the user's own hive. A value that is missing, of another size or
// damaged reads as the default (the first controller, buttons 1 to 6), never as something half
// read.
#pragma once

#include <cstdint>

#include "common/input_mapping.h"

enum class ControllerKind : std::uint8_t {
  kFirst = 0,        // no choice made: the first controller, as before there was a choice
  kDirectInput = 1,  // by its DirectInput instance, else a device of the same product
  kXInput = 2,       // by its XInput slot
};

inline constexpr std::uint32_t kXInputSlots = 4;
inline constexpr std::uint32_t kControllerNameBytes = 64;

struct ControllerGuid {
  std::uint8_t bytes[16];
};
bool SameGuid(const ControllerGuid& a, const ControllerGuid& b);

struct ControllerChoice {
  ControllerKind kind = ControllerKind::kFirst;
  std::uint8_t slot = 0;
  ControllerGuid instance{};
  ControllerGuid product{};
  char name[kControllerNameBytes] = {};  // UTF-8, for listing it while it is unplugged
};

// The value "Controller".
struct ControllerChoiceRecord {
  std::uint8_t magic[4];  // "BCC1"
  std::uint8_t kind;
  std::uint8_t slot;
  std::uint8_t reserved[2];
  std::uint8_t instance[16];
  std::uint8_t product[16];
  char name[kControllerNameBytes];  // NUL-terminated within
};
static_assert(sizeof(ControllerChoiceRecord) == 104);

// The value "ControllerInputs".
struct ControllerInputsRecord {
  std::uint8_t magic[4];  // "BCI1"
  InputDescriptor input[kProgrammableButtons];
};
static_assert(sizeof(ControllerInputsRecord) == 28);

// The value "ControllerShift". Missing or damaged: no shift input.
struct ControllerShiftRecord {
  std::uint8_t magic[4];  // "BCS1"
  InputDescriptor input;  // kNone: no shift
};
static_assert(sizeof(ControllerShiftRecord) == 8);

// Parses a value's bytes; false (and the default in `*out`) for anything but a whole, sound record.
bool ParseControllerChoice(const std::uint8_t* bytes, std::uint32_t size, ControllerChoice* out);
bool ParseControllerInputs(const std::uint8_t* bytes, std::uint32_t size, InputSet* out);
// False (and no shift in `*out`) for anything but a whole, sound record.
bool ParseControllerShift(const std::uint8_t* bytes, std::uint32_t size, InputDescriptor* out);

ControllerChoiceRecord MakeChoiceRecord(const ControllerChoice& choice);
ControllerInputsRecord MakeInputsRecord(const InputSet& inputs);
ControllerShiftRecord MakeShiftRecord(const InputDescriptor& shift);

// What the host and the editor work from.
struct ControllerSetting {
  ControllerChoice choice;
  InputSet inputs;
  InputDescriptor shift;  // kNone: no shift input
  // True when the user made a choice: with none, axis 3 keeps driving the derived buttons 5 and 6
  // as it always has.
  bool chosen;
};
ControllerSetting DefaultControllerSetting();

// The setting from the two values' bytes (null: the value is missing). A choice is made when
// either value is whole and sound.
ControllerSetting ControllerSettingFromValues(const std::uint8_t* choice, std::uint32_t choiceSize,
                                              const std::uint8_t* inputs, std::uint32_t inputsSize);
// The same with the shift value's bytes (null: missing). The shift alone makes no choice: with
// none made, the buttons are read as they always were, and the shift beside them.
ControllerSetting ControllerSettingFromValues(const std::uint8_t* choice, std::uint32_t choiceSize,
                                              const std::uint8_t* inputs, std::uint32_t inputsSize,
                                              const std::uint8_t* shift, std::uint32_t shiftSize);
