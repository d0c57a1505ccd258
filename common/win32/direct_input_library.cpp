#include "common/win32/direct_input_library.h"

#include "common/win32/system_libraries.h"

namespace {

using CreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

CreateFunction LoadCreate() {
  HMODULE module = LoadSystemLibrary(L"dinput8.dll");
  if (module == nullptr) {
    return nullptr;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a system function by name
  return reinterpret_cast<CreateFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "DirectInput8Create")));
}

}  // namespace

IDirectInput8A* CreateDirectInput() {
  // One load for the process: the editor makes an object for each of its readers.
  static const CreateFunction create = LoadCreate();
  void* input = nullptr;
  if (create == nullptr || create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION,
                                  IID_IDirectInput8A, &input, nullptr) != DI_OK) {
    return nullptr;
  }
  return static_cast<IDirectInput8A*>(input);
}
