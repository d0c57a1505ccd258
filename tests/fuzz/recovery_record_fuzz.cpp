// The recovery file read back at the editor's start: any bytes. Checked: only a whole record with
// its checksum gives edits, of version 1 alone or of version 2 with its side data; their names are
// not empty and end inside their fields, their texts end inside theirs, their modes are valid and
// give the record's holds, the macros are valid ones of present buttons; a version 1 file keeps no
// macros. The edits built again give the same bytes (version 2) and read back alike.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/profiles/hold_file.h"
#include "editor/session/recovery_record.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void CheckSet(const TimedMacroSet& set) {
  for (int b = 0; b < kTimedButtons; ++b) {
    const bool present = (set.present & (1u << b)) != 0;
    FUZZ_CHECK(present ? TimedMacroValid(set.macro[b]) : set.macro[b].stepCount == 0);
  }
  FUZZ_CHECK((set.present & ~0x3Fu) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static KeptEdits edits;
  std::memset(&edits, 0x5A, sizeof edits);
  if (!ParseRecoveryFile(data, size, edits)) {
    FUZZ_CHECK(static_cast<unsigned char>(edits.game[0]) == 0x5A);
    return 0;
  }
  FUZZ_CHECK(size >= sizeof(RecoveryRecord) && size <= kRecoveryFileMaxBytes);
  FUZZ_CHECK(edits.hasMacros == (size != sizeof(RecoveryRecord)));
  FUZZ_CHECK(edits.game[0] != '\0' && std::memchr(edits.game, 0, kNameBytes) != nullptr);
  FUZZ_CHECK(edits.player[0] != '\0' && std::memchr(edits.player, 0, kNameBytes) != nullptr);
  for (const ButtonAssignment& panel : edits.panels) {
    FUZZ_CHECK(std::memchr(panel.text, 0, kKeyTextBytes) != nullptr);
  }
  FUZZ_CHECK(ButtonModesValid(edits.modes));
  FUZZ_CHECK((HoldButtonsOfModes(edits.modes) & ~kHoldPanelMask) == 0);
  CheckSet(edits.macros);
  CheckSet(edits.shifted);
  if (!edits.hasMacros) {
    FUZZ_CHECK(edits.macros.present == 0 && edits.shifted.present == 0);
  }
  static std::uint8_t again[kRecoveryFileMaxBytes];
  const std::size_t length = BuildRecoveryFile(edits, again);
  FUZZ_CHECK(length > sizeof(RecoveryRecord));
  // Names and texts compare up to their NULs only: the file may hold other bytes after them.
  static KeptEdits back;
  FUZZ_CHECK(ParseRecoveryFile(again, length, back));
  FUZZ_CHECK(std::strcmp(back.game, edits.game) == 0 &&
             std::strcmp(back.player, edits.player) == 0);
  for (int i = 0; i < kButtonPanels; ++i) {
    FUZZ_CHECK(std::memcmp(&back.panels[i].keys, &edits.panels[i].keys, sizeof(PackedRecord)) ==
                   0 &&
               std::strcmp(back.panels[i].text, edits.panels[i].text) == 0);
  }
  FUZZ_CHECK(std::memcmp(&back.modes, &edits.modes, sizeof edits.modes) == 0);
  FUZZ_CHECK(std::memcmp(&back.macros, &edits.macros, sizeof edits.macros) == 0);
  FUZZ_CHECK(std::memcmp(&back.shifted, &edits.shifted, sizeof edits.shifted) == 0);
  return 0;
}
