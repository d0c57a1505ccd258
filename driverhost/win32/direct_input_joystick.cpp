#include "driverhost/win32/direct_input_joystick.h"

namespace {

constexpr LONG kAxisMaximum = 65535;

BOOL CALLBACK TakeFirst(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  *static_cast<GUID*>(context) = instance->guidInstance;
  return DIENUM_STOP;
}

}  // namespace

DirectInputJoystick::~DirectInputJoystick() {
  Drop();
  if (input_ != nullptr) {
    input_->Release();
  }
}

bool DirectInputJoystick::Open() {
  return DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                            reinterpret_cast<void**>(&input_), nullptr) == DI_OK;
}

void DirectInputJoystick::Drop() {
  if (device_ != nullptr) {
    device_->Unacquire();
    device_->SetEventNotification(nullptr);
    device_->Release();
    device_ = nullptr;
  }
}

bool DirectInputJoystick::Find() {
  Drop();
  GUID found = GUID_NULL;
  if (input_ == nullptr ||
      FAILED(input_->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirst, &found, DIEDFL_ATTACHEDONLY)) ||
      found == GUID_NULL || FAILED(input_->CreateDevice(found, &device_, nullptr))) {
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
    Drop();
    return false;
  }
  device_->SetProperty(DIPROP_RANGE, &range.diph);
  // Which of X, Y, Z and Rz the device has: one it lacks rests in the middle of its range.
  const DWORD offsets[4] = {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RZ};
  for (int i = 0; i < 4; ++i) {
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof object;
    hasAxis_[i] = SUCCEEDED(device_->GetObjectInfo(&object, offsets[i], DIPH_BYOFFSET));
  }
  // A device that must be polled sets no event: the reader then polls it.
  signals_ =
      (caps.dwFlags & DIDC_POLLEDDEVICE) == 0 && device_->SetEventNotification(change_) == DI_OK;
  if (FAILED(device_->Acquire())) {
    Drop();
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
    Drop();
    return false;
  }
  *reading = {};
  reading->axes = 4;
  const LONG positions[4] = {state.lX, state.lY, state.lZ, state.lRz};
  for (int i = 0; i < 4; ++i) {
    const LONG position = hasAxis_[i] ? positions[i] : kAxisMaximum / 2;
    reading->position[i] = static_cast<std::uint32_t>(position < 0 ? 0 : position);
    reading->maximum[i] = kAxisMaximum;
  }
  for (int i = 0; i < 32; ++i) {
    if ((state.rgbButtons[i] & 0x80) != 0) {
      reading->buttons |= 1u << i;
    }
  }
  return true;
}
