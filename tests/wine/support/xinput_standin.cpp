// A stand-in for the system's XInput library, put in the Wine prefix's system folder as
// "xinput1_4.dll" for a test's run and loaded there in place of Wine's own (the harness's
// --system-dll, WINEDLLOVERRIDES=xinput1_4=n,b): it reports the pads that the test scripts through
// shared memory (tests/wine/support/test_pad.h).
#include <windows.h>

#include "tests/wine/support/test_pad.h"

namespace {

struct PadStateRecord {
  DWORD packetNumber;
  TestPadGamepad gamepad;
};

struct PadCapabilities {
  BYTE type;
  BYTE subType;
  WORD flags;
  TestPadGamepad gamepad;
  WORD leftMotorSpeed;
  WORD rightMotorSpeed;
};

constexpr DWORD kNotConnected = 1167;  // ERROR_DEVICE_NOT_CONNECTED

volatile TestPads* Pads() {
  static volatile TestPads* pads = [] {
    char name[128] = {};
    if (GetEnvironmentVariableA(kTestPadVariable, name, sizeof name) == 0) {
      return static_cast<volatile TestPads*>(nullptr);
    }
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (mapping == nullptr) {
      return static_cast<volatile TestPads*>(nullptr);
    }
    return static_cast<volatile TestPads*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  }();
  return pads;
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD slot, PadStateRecord* state) {
  volatile TestPads* pads = Pads();
  if (slot >= 4 || state == nullptr) {
    return ERROR_BAD_ARGUMENTS;
  }
  if (pads == nullptr) {
    return kNotConnected;
  }
  InterlockedIncrement(&pads->reads[slot]);
  if (pads->connected[slot] == 0) {
    return kNotConnected;
  }
  state->packetNumber = static_cast<DWORD>(pads->packet[slot]);
  state->gamepad = const_cast<const TestPadGamepad&>(pads->pad[slot]);
  return ERROR_SUCCESS;
}

extern "C" __declspec(dllexport) DWORD WINAPI
    XInputGetCapabilities(DWORD slot, DWORD, PadCapabilities* caps) {
  volatile TestPads* pads = Pads();
  if (slot >= 4 || caps == nullptr) {
    return ERROR_BAD_ARGUMENTS;
  }
  if (pads == nullptr || pads->connected[slot] == 0) {
    return kNotConnected;
  }
  *caps = PadCapabilities{};
  caps->type = 1;     // a gamepad
  caps->subType = 1;  // XINPUT_DEVSUBTYPE_GAMEPAD
  return ERROR_SUCCESS;
}
