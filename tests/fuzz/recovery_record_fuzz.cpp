// The recovery file read back at the editor's start: any bytes. Checked: only a whole record
// with its checksum gives edits, whose names are not empty and end inside their fields, whose
// texts end inside theirs and whose holds are the panels' bits only; the edits built again give
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/profiles/hold_file.h"
#include "editor/session/recovery_record.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeptEdits edits;
  std::memset(&edits, 0x5A, sizeof edits);
  if (!ParseRecoveryRecord(data, size, edits)) {
    return 0;
  }
  FUZZ_CHECK(size == sizeof(RecoveryRecord));
  FUZZ_CHECK(edits.game[0] != '\0' && std::memchr(edits.game, 0, kNameBytes) != nullptr);
  FUZZ_CHECK(edits.player[0] != '\0' && std::memchr(edits.player, 0, kNameBytes) != nullptr);
  for (const ButtonAssignment& panel : edits.panels) {
    FUZZ_CHECK(std::memchr(panel.text, 0, kKeyTextBytes) != nullptr);
  }
  FUZZ_CHECK((edits.holds & ~kHoldPanelMask) == 0);
  RecoveryRecord again;
  FUZZ_CHECK(BuildRecoveryRecord(edits, again));
  KeptEdits back;
  FUZZ_CHECK(
      ParseRecoveryRecord(reinterpret_cast<const std::uint8_t*>(&again), sizeof again, back));
  FUZZ_CHECK(std::strcmp(back.game, edits.game) == 0 &&
             std::strcmp(back.player, edits.player) == 0 && back.holds == edits.holds);
  for (int i = 0; i < kButtonPanels; ++i) {
    FUZZ_CHECK(std::memcmp(&back.panels[i], &edits.panels[i], sizeof(ButtonAssignment)) == 0);
  }
  return 0;
}
