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

GUID GuidOf(const ControllerGuid& guid);
ControllerGuid ControllerGuidOf(const GUID& guid);
