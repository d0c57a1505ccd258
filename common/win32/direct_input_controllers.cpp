#include "common/win32/direct_input_controllers.h"

#include <cstring>

namespace {

struct Listing {
  IDirectInput8A* input;
  DirectInputEntry* out;
  std::uint32_t capacity;
  std::uint32_t count;
};

// The device's path, which holds "IG_" for an XInput pad.
bool IsXInputDevice(IDirectInput8A* input, const GUID& instance) {
  IDirectInputDevice8A* device = nullptr;
  if (FAILED(input->CreateDevice(instance, &device, nullptr))) {
    return false;
  }
  DIPROPGUIDANDPATH path{};
  path.diph.dwSize = sizeof path;
  path.diph.dwHeaderSize = sizeof path.diph;
  path.diph.dwHow = DIPH_DEVICE;
  bool xinput = false;
  if (SUCCEEDED(device->GetProperty(DIPROP_GUIDANDPATH, &path.diph))) {
    char narrow[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, path.wszPath, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    xinput = IsXInputDevicePath(narrow);
  }
  device->Release();
  return xinput;
}

BOOL CALLBACK TakeEach(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  auto* listing = static_cast<Listing*>(context);
  if (listing->count >= listing->capacity) {
    return DIENUM_STOP;
  }
  DirectInputEntry& entry = listing->out[listing->count++];
  entry = DirectInputEntry{};
  entry.instance = ControllerGuidOf(instance->guidInstance);
  entry.product = ControllerGuidOf(instance->guidProduct);
  // The product name in the ANSI code page, kept as UTF-8.
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, instance->tszProductName, -1, wide, MAX_PATH - 1);
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, entry.name, sizeof entry.name - 1, nullptr, nullptr);
  entry.xinput = IsXInputDevice(listing->input, instance->guidInstance);
  return DIENUM_CONTINUE;
}

}  // namespace

GUID GuidOf(const ControllerGuid& guid) {
  GUID out;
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
  if (FAILED(input->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeEach, &listing, DIEDFL_ATTACHEDONLY))) {
    return 0;
  }
  return listing.count;
}
