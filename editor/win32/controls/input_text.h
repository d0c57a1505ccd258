// An input's name in the current language (common/input_name.h), for the Controller inputs dialog
// and the controller picture.
#pragma once

#include <windows.h>

#include "common/input_name.h"

// ANSI; `kind` the kind of controller the input is read from.
void InputText(ControllerKind kind, const InputDescriptor& input, char* text, int size);
