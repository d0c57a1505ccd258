#include "common/win32/controller_reader.h"

#include "common/win32/direct_input_library.h"

ControllerReader::~ControllerReader() {
  // The device goes before the DirectInput object that created it.
  CloseDevice();
  if (input_ != nullptr) {
    input_->Release();
  }
}

bool ControllerReader::Open(HWND window) {
  window_ = window;
  input_ = CreateDirectInput();
  xinputLoaded_ = xinput_.Load();
  return input_ != nullptr || xinputLoaded_;
}

void ControllerReader::CloseDevice() {
  CloseDirectInputDevice(device_);
  device_ = nullptr;
  target_ = {ControllerKind::kFirst, 0, 0};
}

std::uint32_t ControllerReader::List(ControllerEntry* out, std::uint32_t capacity) {
  DirectInputEntry entries[kMaxControllers];
  const std::uint32_t count = ListDirectInputControllers(input_, entries, kMaxControllers);
  std::uint32_t connected = 0;
  PadState pad{};
  for (std::uint32_t slot = 0; xinputLoaded_ && slot < kXInputSlots; ++slot) {
    if (xinput_.GetState(slot, &pad)) {
      // One bit for each slot that answers: pads in slots 0 and 2 give 5.
      connected |= 1u << slot;
    }
  }
  return ListControllers(entries, count, connected, out, capacity);
}

bool ControllerReader::Select(const ControllerChoice& choice) {
  // Dropping the old selection first means a failed Select leaves none, and Read then returns
  // false.
  CloseDevice();
  DirectInputEntry entries[kMaxControllers];
  const std::uint32_t count = ListDirectInputControllers(input_, entries, kMaxControllers);
  std::uint32_t connected = 0;
  PadState pad{};
  for (std::uint32_t slot = 0; xinputLoaded_ && slot < kXInputSlots; ++slot) {
    // Asking slots is slow, so only those that can matter are asked: the named slot for an XInput
    // choice, all of them for kFirst when DirectInput listed nothing, and none for a DirectInput
    // choice.
    const bool asked = choice.kind == ControllerKind::kXInput
                           ? slot == choice.slot
                           : choice.kind == ControllerKind::kFirst && count == 0;
    if (asked && xinput_.GetState(slot, &pad)) {
      connected |= 1u << slot;
    }
  }
  const ControllerTarget target = PickController(choice, entries, count, connected);
  if (target.kind == ControllerKind::kDirectInput) {
    bool signals = false;
    device_ = OpenDirectInputDevice(input_, GuidOf(entries[target.directInputIndex].instance),
                                    window_, nullptr, hasAxis_, &signals);
    if (device_ == nullptr) {
      return false;
    }
  }
  target_ = target;
  return target.kind != ControllerKind::kFirst;
}

bool ControllerReader::Read(ControllerReading* reading) {
  switch (target_.kind) {
    case ControllerKind::kDirectInput: {
      DIJOYSTATE2 state;
      if (!ReadDirectInputDevice(device_, &state)) {
        // A failed read ends the selection, so Read stays false until Select is called again.
        CloseDevice();
        return false;
      }
      *reading = ReadingFromDirectInput(state, hasAxis_);
      return true;
    }
    case ControllerKind::kXInput: {
      PadState pad{};
      if (!xinput_.GetState(target_.slot, &pad)) {
        // The slot is kept, so a pad that answers again is read without another Select.
        return false;
      }
      *reading = ReadingFromPad(pad);
      return true;
    }
    case ControllerKind::kFirst:
      break;
  }
  return false;
}
