/*
 * Lists the attached game controllers, and opens, reads and closes a single one. Listing runs
 * through EnumDevices, which hands each device to TakeEach along with a shared Listing. Reading
 * starts with OpenDirectInputDevice, goes on with ReadDirectInputDevice and ReadingFromDirectInput
 * for each state, and ends with CloseDirectInputDevice. The conversion relies on two things from
 * the opening: the axis range set there and the `hasAxis` flags, which the caller keeps and passes
 * back in.
 */
#include "common/win32/direct_input_controllers.h"

#include <cstring>

namespace {

// Reaches TakeEach through the enumeration's context pointer. `count` is both the number of
// entries filled and the index of the next free one, and it stays within `capacity`.
struct Listing {
  IDirectInput8A* input;
  DirectInputEntry* out;
  std::uint32_t capacity;
  std::uint32_t count;
};

// The device's path, which holds "IG_" for an XInput pad.
bool IsXInputDevice(IDirectInput8A* input, const GUID& instance) {
  IDirectInputDevice8A* device = nullptr;
  // A device that cannot be created counts as no XInput pad, so its entry still appears as an
  // ordinary controller.
  if (FAILED(input->CreateDevice(instance, &device, nullptr))) {
    return false;
  }
  DIPROPGUIDANDPATH path{};
  // DirectInput wants both sizes: the whole property structure here, the bare header in the next
  // line.
  path.diph.dwSize = sizeof path;
  path.diph.dwHeaderSize = sizeof path.diph;
  path.diph.dwHow = DIPH_DEVICE;
  bool xinput = false;
  if (SUCCEEDED(device->GetProperty(DIPROP_GUIDANDPATH, &path.diph))) {
    char narrow[MAX_PATH] = {};
    // One byte is held back from the conversion, so the zeroed buffer stays terminated even when a
    // long path fills it.
    WideCharToMultiByte(CP_ACP, 0, path.wszPath, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    xinput = IsXInputDevicePath(narrow);
  }
  device->Release();
  return xinput;
}

BOOL CALLBACK TakeEach(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  auto* listing = static_cast<Listing*>(context);
  // Checked before `out` is touched, so a capacity of 0 writes nothing. Stopping early still
  // counts as a successful enumeration, and the entries taken so far are returned.
  if (listing->count >= listing->capacity) {
    return DIENUM_STOP;
  }
  DirectInputEntry& entry = listing->out[listing->count++];
  // Clears whatever an earlier listing left in the caller's array.
  entry = DirectInputEntry{};
  entry.instance = ControllerGuidOf(instance->guidInstance);
  entry.product = ControllerGuidOf(instance->guidProduct);
  // The product name in the ANSI code page, kept as UTF-8.
  wchar_t wide[MAX_PATH] = {};
  // Windows converts between code pages only by way of UTF-16, hence the two calls.
  MultiByteToWideChar(CP_ACP, 0, instance->tszProductName, -1, wide, MAX_PATH - 1);
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, entry.name, sizeof entry.name - 1, nullptr, nullptr);
  entry.xinput = IsXInputDevice(listing->input, instance->guidInstance);
  return DIENUM_CONTINUE;
}

}  // namespace

GUID GuidOf(const ControllerGuid& guid) {
  GUID out;
  // The bytes are copied in memory order, here and in ControllerGuidOf, so converting there and
  // back gives the same GUID.
  static_assert(sizeof out == sizeof guid.bytes);
  std::memcpy(&out, guid.bytes, sizeof out);
  return out;
}

ControllerGuid ControllerGuidOf(const GUID& guid) {
  ControllerGuid out;
  std::memcpy(out.bytes, &guid, sizeof out.bytes);
  return out;
}

std::uint32_t ListDirectInputControllers(IDirectInput8A* input, DirectInputEntry* out,
                                         std::uint32_t capacity) {
  if (input == nullptr) {
    return 0;
  }
  Listing listing{input, out, capacity, 0};
  // A failed enumeration reports 0 even if some entries were already written to `out`.
  if (FAILED(input->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeEach, &listing, DIEDFL_ATTACHEDONLY))) {
    return 0;
  }
  return listing.count;
}

IDirectInputDevice8A* OpenDirectInputDevice(IDirectInput8A* input, const GUID& instance,
                                            HWND window, HANDLE change, bool hasAxis[6],
                                            bool* signals) {
  IDirectInputDevice8A* device = nullptr;
  if (input == nullptr || FAILED(input->CreateDevice(instance, &device, nullptr))) {
    return nullptr;
  }
  DIPROPRANGE range{};
  range.diph.dwSize = sizeof range;
  range.diph.dwHeaderSize = sizeof range.diph;
  range.diph.dwHow = DIPH_DEVICE;
  range.lMin = 0;
  range.lMax = kDirectInputAxisMaximum;
  DIDEVCAPS caps{};
  caps.dwSize = sizeof caps;
  // The data format has to be in place before the device is acquired, and the axis lookup by
  // offset below refers to it. Background access keeps the readings coming while `window` is not
  // in front.
  if (FAILED(device->SetDataFormat(&c_dfDIJoystick2)) ||
      FAILED(device->SetCooperativeLevel(window, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE)) ||
      FAILED(device->GetCapabilities(&caps))) {
    device->Release();
    return nullptr;
  }
  // Set before Acquire, because DirectInput refuses to change the range of an acquired device.
  device->SetProperty(DIPROP_RANGE, &range.diph);
  // Which axes the device has: one it lacks rests in the middle of its range.
  const DWORD offsets[6] = {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX, DIJOFS_RY, DIJOFS_RZ};
  for (int i = 0; i < 6; ++i) {
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof object;
    // The lookup fails when no object of the device sits at that offset, which marks the axis as
    // absent.
    hasAxis[i] = SUCCEEDED(device->GetObjectInfo(&object, offsets[i], DIPH_BYOFFSET));
  }
  // A device that must be polled sets no event: the reader then polls it.
  *signals = change != nullptr && (caps.dwFlags & DIDC_POLLEDDEVICE) == 0 &&
             device->SetEventNotification(change) == DI_OK;
  if (FAILED(device->Acquire())) {
    // The event may already be attached, so the full close is used and not just Release.
    CloseDirectInputDevice(device);
    return nullptr;
  }
  return device;
}

void CloseDirectInputDevice(IDirectInputDevice8A* device) {
  if (device != nullptr) {
    // Must come first: the event cannot be changed while the device is acquired.
    device->Unacquire();
    device->SetEventNotification(nullptr);
    device->Release();
  }
}

bool ReadDirectInputDevice(IDirectInputDevice8A* device, DIJOYSTATE2* state) {
  *state = DIJOYSTATE2{};
  // A device that needs no polling answers with a success code too, so both kinds go on to
  // GetDeviceState.
  HRESULT result = device->Poll();
  if (SUCCEEDED(result)) {
    result = device->GetDeviceState(sizeof *state, state);
  }
  // Taken away for a while (another program's exclusive use): taken back once before giving up.
  if ((result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) && SUCCEEDED(device->Acquire())) {
    // A polled device needs this again after being acquired, to have fresh data. Its result is not
    // looked at, since GetDeviceState decides the outcome.
    device->Poll();
    result = device->GetDeviceState(sizeof *state, state);
  }
  return SUCCEEDED(result);
}

ControllerReading ReadingFromDirectInput(const DIJOYSTATE2& state, const bool hasAxis[6]) {
  ControllerReading reading{};
  // Same order as the offsets in OpenDirectInputDevice, so one index means the same axis in
  // `hasAxis` and here.
  const LONG all[6] = {state.lX, state.lY, state.lZ, state.lRx, state.lRy, state.lRz};
  for (int i = 0; i < 6; ++i) {
    // Without the clamp a position of -1 would become 4294967295 in the unsigned cast below.
    const LONG position = all[i] < 0 ? 0 : all[i];
    reading.axis[i] =
        hasAxis[i] ? AxisFromRange(static_cast<std::uint32_t>(position), 0, kDirectInputAxisMaximum)
                   : 0;
  }
  for (std::uint32_t i = 0; i < kReadingButtons; ++i) {
    // DirectInput marks a pressed button by the high bit of its byte; the other bits are ignored.
    if ((state.rgbButtons[i] & 0x80) != 0) {
      SetReadingButton(&reading, i);
    }
  }
  // A hat's centre reads as 0xFFFF in its low word on some drivers.
  reading.dpad = LOWORD(state.rgdwPOV[0]) == 0xFFFF ? 0 : DpadFromPov(state.rgdwPOV[0]);
  return reading;
}
