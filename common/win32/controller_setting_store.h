// The user's controller setting in their own hive: read by the driver host (at start and when told
// it changed) and by the editor, written by the editor.
#pragma once

#include "common/controller_setting.h"

ControllerSetting ReadControllerSetting();
// Writes both values; false when either could not be written.
bool WriteControllerSetting(const ControllerChoice& choice, const InputSet& inputs);
// Writes "ControllerShift" (kNone: no shift input); false when it could not be written.
bool WriteControllerShift(const InputDescriptor& shift);
