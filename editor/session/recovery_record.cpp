#include "editor/session/recovery_record.h"

#include <cstddef>
#include <cstring>

#include "common/profiles/hold_file.h"

namespace {

void PutWord(std::uint8_t (&out)[4], std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint32_t Word(const std::uint8_t (&in)[4]) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

// A NUL inside the field; the first byte not NUL when `nonEmpty`.
bool Terminated(const char* field, std::size_t size, bool nonEmpty) {
  return std::memchr(field, '\0', size) != nullptr && (!nonEmpty || field[0] != '\0');
}

}  // namespace

std::uint32_t RecoveryChecksum(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

std::size_t BuildRecoveryFile(const KeptEdits& edits, std::uint8_t* out) {
  if (!Terminated(edits.game, kNameBytes, true) || !Terminated(edits.player, kNameBytes, true) ||
      !ButtonModesValid(edits.modes)) {
    return 0;
  }
  RecoveryRecord record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.magic, kRecoveryMagic, sizeof record.magic);
  PutWord(record.version, kRecoveryVersion);
  PutWord(record.size, sizeof(RecoveryRecord));
  // Only the name's bytes: what follows the NUL in the caller's buffer stays out of the file.
  std::memcpy(record.game, edits.game, std::strlen(edits.game));
  std::memcpy(record.player, edits.player, std::strlen(edits.player));
  for (int i = 0; i < kButtonPanels; ++i) {
    record.panels[i] = edits.panels[i];
    record.panels[i].text[kKeyTextBytes - 1] = '\0';
  }
  PutWord(record.holds, HoldButtonsOfModes(edits.modes) & kHoldPanelMask);
  PutWord(record.checksum, RecoveryChecksum(reinterpret_cast<const std::uint8_t*>(&record),
                                            offsetof(RecoveryRecord, checksum)));
  std::memcpy(out, &record, sizeof record);
  // The modes always, so that every one of both sets comes back as it was.
  ShiftSideData side{};
  side.shifted = edits.shifted;
  side.modes = edits.modes;
  side.hasModes = true;
  const TimedMacroSet none{};
  return sizeof record + BuildSideData(edits.hasMacros ? edits.macros : none, side, &record,
                                       sizeof record, out + sizeof record);
}

bool ParseRecoveryFile(const std::uint8_t* bytes, std::size_t size, KeptEdits& edits) {
  if (bytes == nullptr || size < sizeof(RecoveryRecord) || size > kRecoveryFileMaxBytes) {
    return false;
  }
  RecoveryRecord record;
  std::memcpy(&record, bytes, sizeof record);
  const std::uint32_t version = Word(record.version);
  const bool holdsOnly = version == kRecoveryVersionHolds;
  if (std::memcmp(record.magic, kRecoveryMagic, sizeof record.magic) != 0 ||
      (!holdsOnly && version != kRecoveryVersion) || (holdsOnly && size != sizeof record) ||
      Word(record.size) != sizeof(RecoveryRecord) ||
      Word(record.checksum) != RecoveryChecksum(bytes, offsetof(RecoveryRecord, checksum)) ||
      (Word(record.holds) & ~kHoldPanelMask) != 0 || !Terminated(record.game, kNameBytes, true) ||
      !Terminated(record.player, kNameBytes, true)) {
    return false;
  }
  for (const ButtonAssignment& panel : record.panels) {
    if (!Terminated(panel.text, kKeyTextBytes, false)) {
      return false;
    }
  }
  TimedMacroSet macros{};
  ShiftSideData side{};
  if (holdsOnly) {
    side.modes = ModesFromHoldButtons(Word(record.holds));
  } else if (!ParseSideData(bytes + sizeof record, size - sizeof record, bytes, sizeof record,
                            macros, side) ||
             !side.hasModes || HoldButtonsOfModes(side.modes) != Word(record.holds)) {
    return false;  // side data of another record, damaged, or saying other holds than its record
  }
  std::memcpy(edits.game, record.game, kNameBytes);
  std::memcpy(edits.player, record.player, kNameBytes);
  for (int i = 0; i < kButtonPanels; ++i) {
    edits.panels[i] = record.panels[i];
  }
  edits.modes = side.modes;
  edits.hasMacros = !holdsOnly;
  edits.macros = macros;
  edits.shifted = side.shifted;
  return true;
}

void KeptEditsOfStore(const ProfileStore& store, KeptEdits& edits) {
  std::memcpy(edits.game, store.CurrentGame(), kNameBytes);
  std::memcpy(edits.player, store.CurrentPlayer(), kNameBytes);
  for (int i = 0; i < kButtonPanels; ++i) {
    edits.panels[i] = store.CurrentProfile().assignment[kFirstPanelAssignment + i];
  }
  edits.modes = store.CurrentModes();
  edits.hasMacros = true;
  edits.macros = store.CurrentMacros();
  edits.shifted = store.ShiftMacros();
}

void PutKeptEditsInStore(const KeptEdits& edits, ProfileStore& store) {
  for (int i = 0; i < kButtonPanels; ++i) {
    store.CurrentProfile().assignment[kFirstPanelAssignment + i] = edits.panels[i];
  }
  if (edits.hasMacros) {
    store.SetCurrentModes(edits.modes);
    store.SetCurrentMacros(edits.macros);
    store.ShiftMacros() = edits.shifted;
  } else {
    // The first set's hold choices only; the shift set stays as its file has it.
    store.SetCurrentHolds(HoldButtonsOfModes(edits.modes));
  }
  store.KeepMacrosOfRecords();
}

EndSteps StepsOnEndRequest(EndRequest request, bool changed, bool player, bool kept) {
  const bool keepable = changed && player && !kept;
  switch (request) {
    case EndRequest::kUserClose:
      // The user answered the save question: what they chose stands, a file kept earlier too.
      return {false, false, false};
    case EndRequest::kOutsideClose:
    case EndRequest::kSessionQuery:
      // The session's question is answered at once: the file is written before the answer, as
      // the session may end right after it.
      return {keepable, false, false};
    case EndRequest::kSessionEnds:
      return {keepable, false, true};
    case EndRequest::kSessionGoesOn:
      return {false, kept, false};
  }
  return {false, false, false};
}
