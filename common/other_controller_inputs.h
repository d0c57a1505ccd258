// The inputs of the controllers the user is not using now, so that choosing one of them again
// brings back the inputs it had ("OtherControllerInputs", a fixed binary value beside
// "Controller" and "ControllerInputs", which keep their bytes and their meaning: the chosen
// controller's inputs are always those of "ControllerInputs"). Earlier versions do not read it.
// A value that is missing, of another size or damaged reads as nothing kept. Their shift inputs
// are kept beside it ("OtherControllerShift"), so that its bytes stay as they were.
#pragma once

#include <cstdint>

#include "common/controller_setting.h"

inline constexpr std::uint32_t kKeptControllers = 8;

// One controller's inputs, named as a choice names it: an XInput slot, or a DirectInput instance
// and its product.
struct KeptControllerRecord {
  std::uint8_t kind;  // ControllerKind::kDirectInput or kXInput; 0: no entry
  std::uint8_t slot;
  std::uint8_t reserved[2];
  std::uint8_t instance[16];
  std::uint8_t product[16];
  InputDescriptor input[kProgrammableButtons];
};
static_assert(sizeof(KeptControllerRecord) == 60);

// The value "OtherControllerInputs": the entries, the controller left last first, then empty
// (all-zero) entries.
struct OtherControllerInputsRecord {
  std::uint8_t magic[4];  // "BCO1"
  KeptControllerRecord entry[kKeptControllers];
};
static_assert(sizeof(OtherControllerInputsRecord) == 484);

// One controller's shift input, named as an entry of "OtherControllerInputs" names it.
struct KeptShiftRecord {
  std::uint8_t kind;  // ControllerKind::kDirectInput or kXInput; 0: no entry
  std::uint8_t slot;
  std::uint8_t reserved[2];
  std::uint8_t instance[16];
  std::uint8_t product[16];
  InputDescriptor shift;  // never kNone in an entry
};
static_assert(sizeof(KeptShiftRecord) == 40);

// The value "OtherControllerShift": the entries of the kept controllers that have a shift, in the
// order of theirs, then empty (all-zero) entries.
struct OtherControllerShiftRecord {
  std::uint8_t magic[4];  // "BCK1"
  KeptShiftRecord entry[kKeptControllers];
};
static_assert(sizeof(OtherControllerShiftRecord) == 324);

struct KeptInputs {
  ControllerKind kind;  // kDirectInput or kXInput
  std::uint8_t slot;
  ControllerGuid instance;
  ControllerGuid product;
  InputSet inputs;
  InputDescriptor shift;  // kNone: no shift
};

struct OtherControllerInputs {
  std::uint32_t count = 0;
  KeptInputs entry[kKeptControllers] = {};
};

// False (and nothing kept) unless the value is whole and every entry sound.
bool ParseOtherControllerInputs(const std::uint8_t* bytes, std::uint32_t size,
                                OtherControllerInputs* out);
OtherControllerInputsRecord MakeOtherControllerInputsRecord(const OtherControllerInputs& kept);

// Gives the entries of `kept` the shift inputs the value names them with; an entry it does not
// name has none. False (and no entry with a shift) unless the value is whole and every entry
// sound; an entry naming a controller not kept is passed over.
bool ParseOtherControllerShift(const std::uint8_t* bytes, std::uint32_t size,
                               OtherControllerInputs* kept);
OtherControllerShiftRecord MakeOtherControllerShiftRecord(const OtherControllerInputs& kept);

// The entry kept for the controller `choice` names: its XInput slot; a DirectInput device by its
// instance, else (`byProduct` set) the first entry of its product, as the host follows a device
// plugged into another port. -1 when none.
int FindKeptInputs(const OtherControllerInputs& kept, const ControllerChoice& choice,
                   bool* byProduct);

// Keeps `inputs` and `shift` for the controller `choice` names (kDirectInput or kXInput), first,
// in place of an entry of its own; buttons 1 to 6 with no shift are not kept (a controller with
// no entry has them). The entry left longest ago goes when there is no room.
void KeepInputs(OtherControllerInputs* kept, const ControllerChoice& choice, const InputSet& inputs,
                const InputDescriptor& shift = InputDescriptor{});

void DropKeptInputs(OtherControllerInputs* kept, int index);
