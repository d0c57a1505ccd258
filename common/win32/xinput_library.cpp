/*
 * Finds XInputGetState in the first library that offers it and reads pads through that pointer.
 * Load must succeed before GetState can answer anything but false.
 */
#include "common/win32/xinput_library.h"

#include <windows.h>

#include <initializer_list>

namespace {

// XInput's state record, as the library fills it.
struct XInputState {
  DWORD packetNumber;
  WORD buttons;
  BYTE leftTrigger;
  BYTE rightTrigger;
  SHORT thumbLX;
  SHORT thumbLY;
  SHORT thumbRX;
  SHORT thumbRY;
};
// The library writes through an untyped pointer, so the size must agree: 4 + 2 + 1 + 1 + 4 * 2 =
// 16.
static_assert(sizeof(XInputState) == 16);

}  // namespace

// Searches once per object; later calls repeat the first outcome, failure included.
bool XInputLibrary::Load() {
  if (tried_) {
    return getState_ != nullptr;
  }
  tried_ = true;
  for (const char* name : {"xinput1_4.dll", "xinput9_1_0.dll"}) {
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) {
      // Systems without the safe search flags (or a stand-in beside the program, in tests).
      module = LoadLibraryA(name);
    }
    if (module == nullptr) {
      continue;
    }
    auto* function = reinterpret_cast<GetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
    if (function != nullptr) {
      module_ = module;
      getState_ = function;
      return true;
    }
    // Only a library without the function is unloaded, before the next name is tried.
    FreeLibrary(module);
  }
  return false;
}

// On false, pad is left as it was.
bool XInputLibrary::GetState(std::uint32_t slot, PadState* pad) {
  if (getState_ == nullptr || slot >= 4) {
    return false;
  }
  XInputState state{};
  if (getState_(slot, &state) != ERROR_SUCCESS) {
    return false;
  }
  pad->buttons = state.buttons;
  pad->leftTrigger = state.leftTrigger;
  pad->rightTrigger = state.rightTrigger;
  pad->thumbLX = state.thumbLX;
  pad->thumbLY = state.thumbLY;
  pad->thumbRX = state.thumbRX;
  pad->thumbRY = state.thumbRY;
  return true;
}
