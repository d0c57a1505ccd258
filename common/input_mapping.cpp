/*
 * Tests controller readings against input descriptors and turns the results into button bits.
 * InputDown is the shared test: MapInputs runs it for the programmable buttons, MapShift for the
 * shift, and NewlyPressedInput compares two readings with it for everything but plain buttons. The
 * functions keep no state, so the caller holds the earlier reading that NewlyPressedInput needs.
 */
#include "common/input_mapping.h"

void DefaultInputs(InputSet* inputs) {
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    (*inputs)[i] = {static_cast<std::uint8_t>(InputKind::kButton), static_cast<std::uint8_t>(i), 0,
                    0};
  }
}

bool SameInputs(const InputSet& a, const InputSet& b) {
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    if (a[i].kind != b[i].kind || a[i].index != b[i].index || a[i].direction != b[i].direction ||
        a[i].threshold != b[i].threshold) {
      return false;
    }
  }
  return true;
}

bool InputValid(const InputDescriptor& input) {
  switch (static_cast<InputKind>(input.kind)) {
    case InputKind::kNone:
      return input.index == 0 && input.direction == 0 && input.threshold == 0;
    case InputKind::kButton:
      return input.index < kReadingButtons && input.direction == 0 && input.threshold == 0;
    case InputKind::kTrigger:
      return input.index < kReadingTriggers && input.direction == 0 && input.threshold < 255;
    case InputKind::kDpad:
      return input.index < 4 && input.direction == 0 && input.threshold == 0;
    case InputKind::kAxis:
      return input.index < kReadingAxes && input.direction <= 1 && input.threshold >= 1 &&
             input.threshold <= 100;
  }
  // A kind byte that names no enumerator, such as 9, matches no case above and is refused here.
  return false;
}

bool InputDown(const ControllerReading& reading, const InputDescriptor& input) {
  // The range check must come first, since the index subscripts the reading's arrays below; a
  // descriptor out of range counts as not pressed.
  if (!InputValid(input)) {
    return false;
  }
  switch (static_cast<InputKind>(input.kind)) {
    case InputKind::kNone:
      return false;
    case InputKind::kButton:
      return ReadingButtonDown(reading, input.index);
    case InputKind::kTrigger:
      return reading.trigger[input.index] > input.threshold;
    case InputKind::kDpad:
      return (reading.dpad & (1u << input.index)) != 0;
    case InputKind::kAxis: {
      const std::int32_t value = reading.axis[input.index];
      // Past the threshold means strictly beyond that share of the way to the end.
      if (input.direction == 1) {
        // The multiplication has to come before the division: in integers 50 / 100 alone is 0, and
        // the slightest push would count.
        return value > kAxisMax * input.threshold / 100;
      }
      return value < kAxisMin * input.threshold / 100;
    }
  }
  return false;
}

std::uint32_t MapInputs(const ControllerReading& reading, const InputSet& inputs) {
  std::uint32_t word = 0;
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    if (InputDown(reading, inputs[i])) {
      // With inputs 0 and 2 down the word is 0x5; two entries sharing an input both set their
      // bits.
      word |= 1u << i;
    }
  }
  return word;
}

bool NewlyPressedInput(const ControllerReading& before, const ControllerReading& now,
                       InputDescriptor* found) {
  for (std::uint32_t i = 0; i < kReadingButtons; ++i) {
    if (ReadingButtonDown(now, i) && !ReadingButtonDown(before, i)) {
      *found = {static_cast<std::uint8_t>(InputKind::kButton), static_cast<std::uint8_t>(i), 0, 0};
      return true;
    }
  }
  // One slot for each trigger, each d-pad direction and both ends of each axis. The filling order
  // below is also the priority when several inputs go down together.
  InputDescriptor candidates[kReadingTriggers + 4 + 2 * kReadingAxes];
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < kReadingTriggers; ++i) {
    candidates[count++] = {static_cast<std::uint8_t>(InputKind::kTrigger),
                           static_cast<std::uint8_t>(i), 0, kDefaultTriggerThreshold};
  }
  for (std::uint32_t i = 0; i < 4; ++i) {
    candidates[count++] = {static_cast<std::uint8_t>(InputKind::kDpad),
                           static_cast<std::uint8_t>(i), 0, 0};
  }
  for (std::uint32_t i = 0; i < kReadingAxes; ++i) {
    for (std::uint8_t direction = 0; direction <= 1; ++direction) {
      candidates[count++] = {static_cast<std::uint8_t>(InputKind::kAxis),
                             static_cast<std::uint8_t>(i), direction, kDefaultAxisThreshold};
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    // Both readings are tested at the same default threshold, so a trigger going from 20 to 40
    // passes 30 and is found, while one going from 40 to 90 was already down. An axis that sits
    // past its threshold in both readings is likewise ignored.
    if (InputDown(now, candidates[i]) && !InputDown(before, candidates[i])) {
      *found = candidates[i];
      return true;
    }
  }
  return false;
}

std::uint32_t MapShift(const ControllerReading& reading, const InputDescriptor& shift) {
  // This bit is 0x40, above the 0x3F that MapInputs can fill, so the two words combine without a
  // clash.
  return InputDown(reading, shift) ? kShiftButtonBit : 0;
}
