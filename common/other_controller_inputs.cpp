/*
 * Keeps a short list of controllers' inputs, newest first, and converts it to and from two
 * fixed-size records, one for the inputs and one for the shift inputs. The inputs have to be
 * parsed before the shifts, because the shift parser only fills in entries already in the list.
 * Both parsers share one check of an entry's leading fields and change nothing but cleared values
 * until every entry has passed. KeepInputs, FindKeptInputs and DropKeptInputs work on the list in
 * memory and leave storing it to the caller.
 */
#include "common/other_controller_inputs.h"

#include <cstring>

namespace {

constexpr std::uint8_t kKeptMagic[4] = {'B', 'C', 'O', '1'};
constexpr std::uint8_t kKeptShiftMagic[4] = {'B', 'C', 'K', '1'};

bool AllZero(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    if (p[i] != 0) {
      return false;
    }
  }
  return true;
}

// The entry's controller named exactly: its slot, or its DirectInput instance.
bool SameController(const KeptInputs& entry, ControllerKind kind, std::uint8_t slot,
                    const ControllerGuid& instance) {
  if (entry.kind != kind) {
    return false;
  }
  // The slot counts only for XInput and the instance only for DirectInput; the field that does not
  // apply is not compared.
  return kind == ControllerKind::kXInput ? entry.slot == slot : SameGuid(entry.instance, instance);
}

bool Names(const KeptInputs& entry, const ControllerChoice& choice) {
  return SameController(entry, choice.kind, choice.slot, choice.instance);
}

// An entry of either value as read in turn: empty (all zero, as every one after it must be), one
// that names a controller soundly, or damaged.
enum class EntryRead { kEmpty, kNamed, kDamaged };

// Serves both record types, which share their leading field names. The caller starts `ended` at
// false and passes the same flag for each entry in turn, so a named entry after an empty one is
// damage: named, empty, named fails at the third.
template <typename Entry>
EntryRead ReadEntryHead(const Entry& entry, bool* ended) {
  if (entry.kind == 0) {
    // A zero kind with any other byte set is damage, not an empty entry.
    if (!AllZero(&entry, sizeof entry)) {
      return EntryRead::kDamaged;
    }
    *ended = true;
    return EntryRead::kEmpty;
  }
  const bool xinput = entry.kind == static_cast<std::uint8_t>(ControllerKind::kXInput);
  // The slot range is tested for DirectInput entries too, although their slot names nothing.
  if (*ended ||
      (!xinput && entry.kind != static_cast<std::uint8_t>(ControllerKind::kDirectInput)) ||
      entry.slot >= kXInputSlots || entry.reserved[0] != 0 || entry.reserved[1] != 0) {
    return EntryRead::kDamaged;
  }
  return EntryRead::kNamed;
}

}  // namespace

bool ParseOtherControllerInputs(const std::uint8_t* bytes, std::uint32_t size,
                                OtherControllerInputs* out) {
  *out = OtherControllerInputs{};
  OtherControllerInputsRecord record;
  if (bytes == nullptr || size != sizeof record) {
    return false;
  }
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kKeptMagic, 4) != 0) {
    return false;
  }
  // Filled aside and copied out at the end, so an unsound fifth entry does not leave the first
  // four kept.
  OtherControllerInputs read;
  bool ended = false;
  for (const KeptControllerRecord& entry : record.entry) {
    const EntryRead head = ReadEntryHead(entry, &ended);
    if (head == EntryRead::kDamaged) {
      return false;
    }
    if (head == EntryRead::kEmpty) {
      continue;
    }
    // The loop visits kKeptControllers entries, so `count` cannot pass the array. The shift stays
    // empty here; ParseOtherControllerShift supplies it.
    KeptInputs& kept = read.entry[read.count++];
    kept.kind = static_cast<ControllerKind>(entry.kind);
    kept.slot = entry.slot;
    std::memcpy(kept.instance.bytes, entry.instance, 16);
    std::memcpy(kept.product.bytes, entry.product, 16);
    for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
      if (!InputValid(entry.input[i])) {
        return false;
      }
      kept.inputs[i] = entry.input[i];
    }
  }
  *out = read;
  return true;
}

OtherControllerInputsRecord MakeOtherControllerInputsRecord(const OtherControllerInputs& kept) {
  // Zeroed first, so the entries after the last kept one are the all-zero ones the parser takes as
  // empty.
  OtherControllerInputsRecord record{};
  std::memcpy(record.magic, kKeptMagic, 4);
  for (std::uint32_t i = 0; i < kept.count && i < kKeptControllers; ++i) {
    KeptControllerRecord& entry = record.entry[i];
    entry.kind = static_cast<std::uint8_t>(kept.entry[i].kind);
    entry.slot = kept.entry[i].slot;
    std::memcpy(entry.instance, kept.entry[i].instance.bytes, 16);
    std::memcpy(entry.product, kept.entry[i].product.bytes, 16);
    std::memcpy(entry.input, kept.entry[i].inputs, sizeof entry.input);
  }
  return record;
}

bool ParseOtherControllerShift(const std::uint8_t* bytes, std::uint32_t size,
                               OtherControllerInputs* kept) {
  // Old shifts go before any test, so every false return leaves the entries without one.
  for (std::uint32_t i = 0; i < kept->count; ++i) {
    kept->entry[i].shift = InputDescriptor{};
  }
  OtherControllerShiftRecord record;
  if (bytes == nullptr || size != sizeof record) {
    return false;
  }
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kKeptShiftMagic, 4) != 0) {
    return false;
  }
  // The first pass only checks and the second assigns, so damage in the last entry cannot leave
  // some shifts already given out.
  bool ended = false;
  for (const KeptShiftRecord& entry : record.entry) {
    const EntryRead head = ReadEntryHead(entry, &ended);
    if (head == EntryRead::kDamaged ||
        (head == EntryRead::kNamed &&
         (!InputValid(entry.shift) ||
          entry.shift.kind == static_cast<std::uint8_t>(InputKind::kNone)))) {
      return false;
    }
  }
  for (const KeptShiftRecord& entry : record.entry) {
    ControllerGuid instance;
    std::memcpy(instance.bytes, entry.instance, 16);
    // Empty entries skip the search. The match is by slot or instance, never by product.
    for (std::uint32_t i = 0; entry.kind != 0 && i < kept->count; ++i) {
      if (SameController(kept->entry[i], static_cast<ControllerKind>(entry.kind), entry.slot,
                         instance)) {
        kept->entry[i].shift = entry.shift;
        break;
      }
    }
  }
  return true;
}

OtherControllerShiftRecord MakeOtherControllerShiftRecord(const OtherControllerInputs& kept) {
  OtherControllerShiftRecord record{};
  std::memcpy(record.magic, kKeptShiftMagic, 4);
  // Counts the entries written, apart from `i`, so that controllers without a shift leave no gap,
  // which the parser would reject. If kept entries 0 and 2 have shifts, they become record entries
  // 0 and 1.
  std::uint32_t n = 0;
  for (std::uint32_t i = 0; i < kept.count && i < kKeptControllers; ++i) {
    const KeptInputs& from = kept.entry[i];
    if (from.shift.kind == static_cast<std::uint8_t>(InputKind::kNone) || !InputValid(from.shift)) {
      continue;
    }
    KeptShiftRecord& entry = record.entry[n++];
    entry.kind = static_cast<std::uint8_t>(from.kind);
    entry.slot = from.slot;
    std::memcpy(entry.instance, from.instance.bytes, 16);
    std::memcpy(entry.product, from.product.bytes, 16);
    entry.shift = from.shift;
  }
  return record;
}

int FindKeptInputs(const OtherControllerInputs& kept, const ControllerChoice& choice,
                   bool* byProduct) {
  *byProduct = false;
  // The whole list is searched for an exact match first, so a device's own entry wins over an
  // earlier one that only shares its product.
  for (std::uint32_t i = 0; i < kept.count; ++i) {
    if (Names(kept.entry[i], choice)) {
      return static_cast<int>(i);
    }
  }
  if (choice.kind != ControllerKind::kDirectInput) {
    return -1;
  }
  for (std::uint32_t i = 0; i < kept.count; ++i) {
    if (kept.entry[i].kind == ControllerKind::kDirectInput &&
        SameGuid(kept.entry[i].product, choice.product)) {
      *byProduct = true;
      return static_cast<int>(i);
    }
  }
  return -1;
}

void DropKeptInputs(OtherControllerInputs* kept, int index) {
  // An index of -1, as FindKeptInputs returns when nothing matches, leaves the list as it is.
  if (index < 0 || static_cast<std::uint32_t>(index) >= kept->count) {
    return;
  }
  // Moves the later entries down one place, which keeps their order from newest to oldest.
  for (std::uint32_t i = static_cast<std::uint32_t>(index); i + 1 < kept->count; ++i) {
    kept->entry[i] = kept->entry[i + 1];
  }
  --kept->count;
  kept->entry[kept->count] = KeptInputs{};
}

// `inputs` and `shift` must not refer to an entry of `kept`: entries are moved and cleared before
// these are copied.
void KeepInputs(OtherControllerInputs* kept, const ControllerChoice& choice, const InputSet& inputs,
                const InputDescriptor& shift) {
  if (choice.kind != ControllerKind::kDirectInput && choice.kind != ControllerKind::kXInput) {
    return;
  }
  // The controller's old entry goes before the test for defaults, so returning to the default
  // inputs also forgets what was kept. It also frees a place, so replacing an entry in a full list
  // pushes no other controller out.
  for (std::uint32_t i = 0; i < kept->count; ++i) {
    if (Names(kept->entry[i], choice)) {
      DropKeptInputs(kept, static_cast<int>(i));
      break;
    }
  }
  InputSet defaults;
  DefaultInputs(&defaults);
  const bool noShift = shift.kind == static_cast<std::uint8_t>(InputKind::kNone);
  if (SameInputs(inputs, defaults) && noShift) {
    return;
  }
  // With 8 kept, the count falls to 7, entries 0 to 6 move to 1 to 7 over the oldest, and the new
  // one brings it back to 8.
  if (kept->count == kKeptControllers) {
    --kept->count;
  }
  // Runs from the end, so that each entry is copied before it is overwritten.
  for (std::uint32_t i = kept->count; i > 0; --i) {
    kept->entry[i] = kept->entry[i - 1];
  }
  KeptInputs& entry = kept->entry[0];
  entry = KeptInputs{};
  entry.kind = choice.kind;
  // A DirectInput entry stores slot 0, which stays within the range checked when the record is
  // read back.
  entry.slot = choice.kind == ControllerKind::kXInput ? choice.slot : 0;
  if (choice.kind == ControllerKind::kDirectInput) {
    entry.instance = choice.instance;
    entry.product = choice.product;
  }
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    entry.inputs[i] = inputs[i];
  }
  // A shift that is not valid is kept as none, since an unsound one in the record would make the
  // parser refuse every shift.
  entry.shift = InputValid(shift) ? shift : InputDescriptor{};
  ++kept->count;
}
