/*
 * Sends forced keys to the input and keeps a 256-entry table of which are down and which owe a
 * key-up. Pass and SendOwed both hand what Send took to Record, which updates the table through
 * SetState and then reports the held keys. Tick paces the retries by retries_, which a taken
 * key-up sets back to zero.
 */
#include "driverhost/key_ledger.h"

namespace {

std::uint32_t EventBytes(const ForcedKeyEvent& event) {
  return event.extended ? 2 : 1;
}

// Undoes Index: 0x9D gives make code 0x1D with the extended flag set.
ForcedKeyEvent KeyUp(std::uint32_t index) {
  return {static_cast<std::uint8_t>(index & 0x7F), (index & 0x80) != 0, true};
}

}  // namespace

// Counts only a change of the owed bit, so a key-up refused twice is still one in owedCount_ and
// Tick needs no scan.
void KeyLedger::SetState(std::uint32_t index, std::uint8_t state) {
  const bool wasOwed = (state_[index] & kOwed) != 0;
  const bool isOwed = (state & kOwed) != 0;
  state_[index] = state;
  if (isOwed && !wasOwed) {
    ++owedCount_;
  } else if (wasOwed && !isOwed) {
    --owedCount_;
  }
}

HeldInput KeyLedger::Down() const {
  HeldInput held;
  for (std::uint32_t index = 0; index < 256; ++index) {
    if ((state_[index] & kDown) != 0) {
      held.SetKey(index, true);
    }
  }
  return held;
}

std::uint32_t KeyLedger::Record(const ForcedKeyEvent* sent, std::uint32_t count,
                                std::uint32_t taken) {
  // Pass walks its events up to the returned number, so it must not exceed count.
  if (taken > count) {
    taken = count;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t index = Index(sent[i]);
    if (i < taken) {
      if (!sent[i].keyUp) {
        SetState(index, kDown);
      } else {
        SetState(index, 0);
        retries_ = 0;
      }
    } else if (sent[i].keyUp) {
      // Stays down as well as owed, so a later pass still lets its key-up through.
      SetState(index, kDown | kOwed);
    }
    // A key-down not taken leaves the key as it was.
  }
  if (held_ != nullptr) {
    held_->Keys(Down());
  }
  return taken;
}

std::uint32_t KeyLedger::Pass(KeyOutput& out, const ForcedKeyEvent* events, std::uint32_t count) {
  if (count > kMaxPassBytes) {
    count = kMaxPassBytes;
  }
  ForcedKeyEvent sent[kMaxPassBytes];
  std::uint32_t sentCount = 0;
  std::uint32_t bytes = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Counted before the filter, so withheld key-ups stay in the result: an extended key-down
    // taken and a plain key-up withheld give 3 - 2 = 1.
    bytes += EventBytes(events[i]);
    if (!events[i].keyUp || down(events[i])) {
      sent[sentCount++] = events[i];
    }
  }
  if (sentCount == 0) {
    return bytes;
  }
  if (held_ != nullptr) {
    HeldInput goingDown;
    for (std::uint32_t i = 0; i < sentCount; ++i) {
      if (!sent[i].keyUp) {
        goingDown.SetKey(Index(sent[i]), true);
      }
    }
    held_->Ahead(goingDown);
  }
  const std::uint32_t taken = Record(sent, sentCount, out.Send(sent, sentCount));
  for (std::uint32_t i = 0; i < taken; ++i) {
    bytes -= EventBytes(sent[i]);
  }
  return bytes;
}

void KeyLedger::Tick(KeyOutput& out) {
  if (owedCount_ == 0) {
    return;
  }
  ++retries_;
  // Sends at counts 1 to 50, then at 100, 150 and so on.
  if (retries_ <= kFastRetryTicks || (retries_ - kFastRetryTicks) % kSlowRetryTicks == 0) {
    SendOwed(out);
  }
}

void KeyLedger::SendOwed(KeyOutput& out) {
  // In calls of at most a pass's size; the input refuses the rest of a call it cut short, so
  // the next call waits for the next turn.
  ForcedKeyEvent ups[kMaxPassBytes];
  std::uint32_t count = 0;
  for (std::uint32_t index = 0; index < 256; ++index) {
    if ((state_[index] & kOwed) == 0) {
      continue;
    }
    ups[count++] = KeyUp(index);
    if (count == kMaxPassBytes) {
      if (Record(ups, count, out.Send(ups, count)) != count) {
        return;
      }
      count = 0;
    }
  }
  if (count != 0) {
    Record(ups, count, out.Send(ups, count));
  }
}
