// The user's controller setting in their own hive: read by the driver host (at start and when told
// it changed) and by the editor, written by the editor.
#pragma once

#include "common/controller_setting.h"
#include "common/other_controller_inputs.h"

ControllerSetting ReadControllerSetting();
// Writes both values; false when either could not be written.
bool WriteControllerSetting(const ControllerChoice& choice, const InputSet& inputs);

// The inputs and shift inputs kept for the controllers not chosen now (the editor's; the host
// never reads them).
OtherControllerInputs ReadOtherControllerInputs();
bool WriteOtherControllerInputs(const OtherControllerInputs& kept);
// Writes "ControllerShift" (kNone: no shift input); false when it could not be written.
bool WriteControllerShift(const InputDescriptor& shift);
