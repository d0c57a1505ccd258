#include "common/win32/xinput_library.h"

#include <windows.h>

#include <initializer_list>

#include "common/win32/system_libraries.h"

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

using GetStateFunction = unsigned long(__stdcall*)(unsigned long, void*);

GetStateFunction LoadGetState() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
    HMODULE module = LoadSystemLibrary(name);
    if (module == nullptr) {
      continue;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a system function by name
    auto* function = reinterpret_cast<GetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
    if (function != nullptr) {
      return function;
    }
    FreeLibrary(module);
  }
  return nullptr;
}

// One load for the process, whichever reader asks first (the editor's list, its Controller inputs
// window and the thread that lists the controllers at start each have one).
GetStateFunction ProcessGetState() {
  static const GetStateFunction function = LoadGetState();
  return function;
}

}  // namespace

bool XInputLibrary::Load() {
  getState_ = ProcessGetState();
  return getState_ != nullptr;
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
