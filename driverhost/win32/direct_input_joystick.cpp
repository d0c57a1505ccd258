#include "driverhost/win32/direct_input_joystick.h"

namespace {

constexpr LONG kAxisMaximum = 65535;

}  // namespace

DirectInputJoystick::~DirectInputJoystick() {
  Close();
  if (input_ != nullptr) {
    input_->Release();
  }
}

bool DirectInputJoystick::Open() {
  return DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                            reinterpret_cast<void**>(&input_), nullptr) == DI_OK;
}

void DirectInputJoystick::Close() {
  if (device_ != nullptr) {
    device_->Unacquire();
    device_->SetEventNotification(nullptr);
    device_->Release();
    device_ = nullptr;
  }
}

std::uint32_t DirectInputJoystick::List(DirectInputEntry* out, std::uint32_t capacity) {
  const std::uint32_t room = capacity < kMaxControllers ? capacity : kMaxControllers;
  listedCount_ = ListDirectInputControllers(input_, out, room);
  for (std::uint32_t i = 0; i < listedCount_; ++i) {
    listed_[i] = GuidOf(out[i].instance);
  }
  return listedCount_;
}

bool DirectInputJoystick::Open(std::uint32_t index) {
  Close();
  if (input_ == nullptr || index >= listedCount_ ||
      FAILED(input_->CreateDevice(listed_[index], &device_, nullptr))) {
    device_ = nullptr;
    return false;
  }
  DIPROPRANGE range{};
  range.diph.dwSize = sizeof range;
  range.diph.dwHeaderSize = sizeof range.diph;
  range.diph.dwHow = DIPH_DEVICE;
  range.lMin = 0;
  range.lMax = kAxisMaximum;
  DIDEVCAPS caps{};
  caps.dwSize = sizeof caps;
  if (FAILED(device_->SetDataFormat(&c_dfDIJoystick2)) ||
      FAILED(device_->SetCooperativeLevel(window_, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE)) ||
      FAILED(device_->GetCapabilities(&caps))) {
    Close();
    return false;
  }
  device_->SetProperty(DIPROP_RANGE, &range.diph);
  // Which axes the device has: one it lacks rests in the middle of its range.
  const DWORD offsets[6] = {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX, DIJOFS_RY, DIJOFS_RZ};
  for (int i = 0; i < 6; ++i) {
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof object;
    hasAxis_[i] = SUCCEEDED(device_->GetObjectInfo(&object, offsets[i], DIPH_BYOFFSET));
  }
  // A device that must be polled sets no event: the reader then polls it.
  signals_ =
      (caps.dwFlags & DIDC_POLLEDDEVICE) == 0 && device_->SetEventNotification(change_) == DI_OK;
  if (FAILED(device_->Acquire())) {
    Close();
    return false;
  }
  return true;
}

bool DirectInputJoystick::Read(JoystickReading* reading) {
  if (device_ == nullptr) {
    return false;
  }
  DIJOYSTATE2 state{};
  HRESULT result = device_->Poll();
  if (SUCCEEDED(result)) {
    result = device_->GetDeviceState(sizeof state, &state);
  }
  // Taken away for a while (another program's exclusive use): taken back once before giving up.
  if ((result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) && SUCCEEDED(device_->Acquire())) {
    device_->Poll();
    result = device_->GetDeviceState(sizeof state, &state);
  }
  if (FAILED(result)) {
    Close();
    return false;
  }
  *reading = {};
  reading->axes = 4;
  const LONG all[6] = {state.lX, state.lY, state.lZ, state.lRx, state.lRy, state.lRz};
  LONG positions[6];
  for (int i = 0; i < 6; ++i) {
    const LONG position = hasAxis_[i] ? all[i] : kAxisMaximum / 2;
    positions[i] = position < 0 ? 0 : position;
    reading->inputs.axis[i] =
        AxisFromRange(static_cast<std::uint32_t>(positions[i]), 0, kAxisMaximum);
  }
  const int portAxes[4] = {0, 1, 2, 5};  // X, Y, Z, Rz
  for (int i = 0; i < 4; ++i) {
    reading->position[i] = static_cast<std::uint32_t>(positions[portAxes[i]]);
    reading->maximum[i] = kAxisMaximum;
  }
  for (std::uint32_t i = 0; i < kReadingButtons; ++i) {
    if ((state.rgbButtons[i] & 0x80) != 0) {
      SetReadingButton(&reading->inputs, i);
    }
  }
  reading->buttons = reading->inputs.buttons[0];
  // A hat's centre reads as 0xFFFF in its low word on some drivers.
  reading->inputs.dpad = LOWORD(state.rgdwPOV[0]) == 0xFFFF ? 0 : DpadFromPov(state.rgdwPOV[0]);
  return true;
}
