/*
 * Filters a pass of scan codes against the chords that buttons hold down. Each key is taken
 * together with its prefix, compared as a make code with the kept chords, and copied only if none
 * of them has it.
 */
#include "driver/hold_state.h"

namespace {

// A key is its make code and whether an 0xE0 came before it.
bool ChordHolds(const std::uint8_t* chord, std::uint32_t count, std::uint8_t code, bool extended) {
  bool prefixed = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t b = chord[i];
    if (b == kExtendedPrefix) {
      prefixed = true;
      continue;
    }
    // The prefix is part of the key: a held E0 1D does not match a plain 1D.
    if ((b & 0x7F) == code && prefixed == extended) {
      return true;
    }
    prefixed = false;
  }
  return false;
}

bool Held(const HoldState& hold, std::uint32_t keeping, std::uint8_t code, bool extended) {
  // ReleaseHolds clears a button's bit before it forces the key-up, so a chord never blocks its
  // own release.
  const std::uint32_t held = hold.heldButtons & keeping & kHoldMask;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    if ((held & (1u << b)) != 0 &&
        ChordHolds(hold.heldKeys[b], hold.heldCount[b], code, extended)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// With E0 48 held, the pass E0 C8 1E comes out as 1E alone.
std::uint32_t LeaveOutHeldKeys(const HoldState& hold, std::uint32_t keeping,
                               const std::uint8_t* codes, std::uint32_t count, std::uint8_t* out) {
  std::uint32_t n = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t b = codes[i];
    if (b == kExtendedPrefix) {
      // The prefix goes (or stays) with the key after it; a prefix that ends the pass stays.
      if (i + 1 < count && Held(hold, keeping, codes[i + 1] & 0x7F, true)) {
        ++i;
        continue;
      }
      out[n++] = b;
      if (i + 1 < count) {
        out[n++] = codes[++i];
      }
      continue;
    }
    if (!Held(hold, keeping, b & 0x7F, false)) {
      out[n++] = b;
    }
  }
  return n;
}

// The result -1 equals no step index, so a record without keys is never held.
std::int32_t LastKeyedStep(const MacroRecord& record, std::int32_t stepCount) {
  for (std::int32_t j = stepCount - 1; j >= 0; --j) {
    if (record.keyCount[j] != 0) {
      return j;
    }
  }
  return -1;
}
