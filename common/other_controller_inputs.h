// The inputs of the controllers the user is not using now, so that choosing one of them again
// brings back the inputs it had ("OtherControllerInputs", a fixed binary value beside
// "Controller" and "ControllerInputs", which keep their bytes and their meaning: the chosen
// controller's inputs are always those of "ControllerInputs"). Earlier versions do not read it.
// A value that is missing, of another size or damaged reads as nothing kept.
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

struct KeptInputs {
  ControllerKind kind;  // kDirectInput or kXInput
  std::uint8_t slot;
  ControllerGuid instance;
  ControllerGuid product;
  InputSet inputs;
};

struct OtherControllerInputs {
  std::uint32_t count = 0;
  KeptInputs entry[kKeptControllers] = {};
};

// False (and nothing kept) unless the value is whole and every entry sound.
bool ParseOtherControllerInputs(const std::uint8_t* bytes, std::uint32_t size,
                                OtherControllerInputs* out);
OtherControllerInputsRecord MakeOtherControllerInputsRecord(const OtherControllerInputs& kept);

// The entry kept for the controller `choice` names: its XInput slot; a DirectInput device by its
// instance, else (`byProduct` set) the first entry of its product, as the host follows a device
// plugged into another port. -1 when none.
int FindKeptInputs(const OtherControllerInputs& kept, const ControllerChoice& choice,
                   bool* byProduct);

// Keeps `inputs` for the controller `choice` names (kDirectInput or kXInput), first, in place of
// an entry of its own; buttons 1 to 6 are not kept (a controller with no entry has them). The
// entry left longest ago goes when there is no room.
void KeepInputs(OtherControllerInputs* kept, const ControllerChoice& choice,
                const InputSet& inputs);

void DropKeptInputs(OtherControllerInputs* kept, int index);
