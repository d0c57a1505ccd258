// What a click on an entry of the editor's controller list does to the user's setting. Looking
// changes nothing: a click on the controller read now (the chosen one, or the one read because
// none was chosen: the same controller either way) or on an entry that chooses nothing keeps the
// setting as it is. A click on another controller chooses it, and each controller keeps inputs of
// its own: the one left keeps its inputs and its shift input among the other controllers', and the
// one chosen gets back those it had (buttons 1 to 6 and no shift when it had none).
#pragma once

#include <cstdint>

#include "common/controller_list.h"
#include "common/other_controller_inputs.h"

struct ControllerClick {
  bool changes = false;  // false: nothing to write
  ControllerChoice choice;
  InputSet inputs = {};
  InputDescriptor shift = {};  // the chosen controller's; kNone: none
  OtherControllerInputs kept;
};

// `rows` and `readRow` as ControllerRows gave them for `now`; `clicked` the row clicked (-1:
// none).
ControllerClick ClickControllerRow(const ControllerSetting& now, const OtherControllerInputs& kept,
                                   const ControllerRow* rows, std::uint32_t count, int readRow,
                                   int clicked);
