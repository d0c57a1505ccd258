#include "common/controller_click.h"

namespace {

bool InstanceConnected(const ControllerRow* rows, std::uint32_t count,
                       const ControllerGuid& instance) {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (rows[i].kind == RowKind::kConnected && rows[i].entry.kind == ControllerKind::kDirectInput &&
        SameGuid(rows[i].entry.instance, instance)) {
      return true;
    }
  }
  return false;
}

}  // namespace

ControllerClick ClickControllerRow(const ControllerSetting& now, const OtherControllerInputs& kept,
                                   const ControllerRow* rows, std::uint32_t count, int readRow,
                                   int clicked) {
  ControllerClick click;
  if (clicked < 0 || static_cast<std::uint32_t>(clicked) >= count ||
      rows[clicked].kind != RowKind::kConnected || clicked == readRow) {
    return click;
  }
  click.changes = true;
  click.kept = kept;
  // The controller left: the one chosen (read or not), or with no choice the one read.
  if (now.choice.kind != ControllerKind::kFirst) {
    KeepInputs(&click.kept, now.choice, now.inputs, now.shift);
  } else if (readRow >= 0 && static_cast<std::uint32_t>(readRow) < count) {
    KeepInputs(&click.kept, ChoiceFor(rows[readRow].entry), now.inputs, now.shift);
  }
  click.choice = ChoiceFor(rows[clicked].entry);
  bool byProduct = false;
  const int found = FindKeptInputs(click.kept, click.choice, &byProduct);
  if (found < 0) {
    DefaultInputs(&click.inputs);
    return click;
  }
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    click.inputs[i] = click.kept.entry[found].inputs[i];
  }
  click.shift = click.kept.entry[found].shift;
  // Its inputs are the setting's now. An entry of the same product stays for the device it names
  // while that one is connected too (two alike); otherwise it was this device, plugged elsewhere.
  if (!byProduct || !InstanceConnected(rows, count, click.kept.entry[found].instance)) {
    DropKeptInputs(&click.kept, found);
  }
  return click;
}
