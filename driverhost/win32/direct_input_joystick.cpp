/*
 * Lists DirectInput's controllers, opens one and turns its state into the reader's reading. The
 * parameterless Open comes first, as it makes the interface the other calls use. List then fills
 * the table of GUIDs that the indexed Open picks from.
 */
#include "driverhost/win32/direct_input_joystick.h"

#include "common/win32/direct_input_library.h"

DirectInputJoystick::~DirectInputJoystick() {
  Close();
  if (input_ != nullptr) {
    input_->Release();
  }
}

bool DirectInputJoystick::Open() {
  input_ = CreateDirectInput();
  return input_ != nullptr;
}

void DirectInputJoystick::Close() {
  CloseDirectInputDevice(device_);
  device_ = nullptr;
}

std::uint32_t DirectInputJoystick::List(DirectInputEntry* out, std::uint32_t capacity) {
  const std::uint32_t room = capacity < kMaxControllers ? capacity : kMaxControllers;
  listedCount_ = ListDirectInputControllers(input_, out, room);
  for (std::uint32_t i = 0; i < listedCount_; ++i) {
    // Kept here so that a later index still means this entry, whatever the caller does with its
    // array.
    listed_[i] = GuidOf(out[i].instance);
  }
  return listedCount_;
}

bool DirectInputJoystick::Open(std::uint32_t index) {
  // Comes before the index check, so a refused index also leaves no device open.
  Close();
  if (index >= listedCount_) {
    return false;
  }
  device_ = OpenDirectInputDevice(input_, listed_[index], window_, change_, hasAxis_, &signals_);
  return device_ != nullptr;
}

bool DirectInputJoystick::Read(JoystickReading* reading) {
  DIJOYSTATE2 state;
  if (device_ == nullptr || !ReadDirectInputDevice(device_, &state)) {
    // After one failed read, further reads fail until a device is opened again.
    Close();
    return false;
  }
  *reading = {};
  reading->inputs = ReadingFromDirectInput(state, hasAxis_);
  reading->buttons = reading->inputs.buttons[0];
  // X, Y, Z and Rz drive the port; an axis the device lacks rests in the middle.
  reading->axes = 4;
  const int portAxes[4] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    // Shifted to start at 0: an axis at kAxisMin gives position 0.
    reading->position[i] = static_cast<std::uint32_t>(reading->inputs.axis[portAxes[i]] - kAxisMin);
    reading->maximum[i] = kDirectInputAxisMaximum;
  }
  return true;
}
