#include "driver/gameport/port_model.h"

void PortModel::SetAxisReads(int axis, std::uint32_t reads) {
  if (axis < 0 || axis > 3) {
    return;
  }
  length_[axis] = reads;
  // A one-shot that never runs out is high from the start, not only after a write.
  remaining_[axis] = reads == kNeverRunsOut ? kNeverRunsOut : 0;
}

std::uint8_t PortModel::Read() {
  ++readCount_;
  std::uint8_t value = static_cast<std::uint8_t>((buttonsDown_ << 4) ^ 0xF0);
  for (int axis = 0; axis < 4; ++axis) {
    if (remaining_[axis] != 0) {
      value |= static_cast<std::uint8_t>(1u << axis);
      if (remaining_[axis] != kNeverRunsOut) {
        --remaining_[axis];
      }
    }
  }
  return value;
}

void PortModel::Write(std::uint8_t /*value*/) {
  ++writeCount_;
  for (int axis = 0; axis < 4; ++axis) {
    remaining_[axis] = length_[axis];
  }
}
