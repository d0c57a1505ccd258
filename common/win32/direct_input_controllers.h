// DirectInput's attached game controllers, with what tells them apart across reconnects and
// whether each is an XInput pad (listed by its slot instead).
#pragma once

#include <windows.h>

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

#include <cstdint>

#include "common/controller_list.h"

// At most `capacity`, in DirectInput's order.
std::uint32_t ListDirectInputControllers(IDirectInput8A* input, DirectInputEntry* out,
                                         std::uint32_t capacity);

// Axes as the devices are set up to report them (DIPROP_RANGE), in reading order X, Y, Z, Rx, Ry,
// Rz.
inline constexpr LONG kDirectInputAxisMaximum = 65535;

// A game controller opened for reading in the background, not exclusively, with the joystick data
// format and every axis on 0 to kDirectInputAxisMaximum. `change` (may be null) is set at each
// change where the device signals them (`*signals`). Null when it cannot be opened.
IDirectInputDevice8A* OpenDirectInputDevice(IDirectInput8A* input, const GUID& instance,
                                            HWND window, HANDLE change, bool hasAxis[6],
                                            bool* signals);
void CloseDirectInputDevice(IDirectInputDevice8A* device);
// The device's state now (taken back once after another program's exclusive use); false when it
// does not answer.
bool ReadDirectInputDevice(IDirectInputDevice8A* device, DIJOYSTATE2* state);
// The state as a reading: 128 buttons, six axes (an absent one rests), the first hat as the d-pad.
ControllerReading ReadingFromDirectInput(const DIJOYSTATE2& state, const bool hasAxis[6]);

GUID GuidOf(const ControllerGuid& guid);
ControllerGuid ControllerGuidOf(const GUID& guid);
