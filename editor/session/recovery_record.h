// The recovery file: the edits an editor had not saved when the system's end of the session or an
// update closed it, kept in the user's folder until the next start offers them back. One
// fixed-size record, then (since version 2) side data written beside the record's bytes
// (common/macro_side_data.h) with both sets' timed macros and every button's mode: a damaged,
// cut or foreign file, or one whose side data does not belong to its record, reads as none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/button_modes.h"
#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "editor/store/button_panels.h"
#include "editor/store/profile_store.h"

// In the user's own folder, beside the game index.
inline constexpr char kRecoveryFile[] = "Recovery.dat";
inline constexpr std::uint32_t kRecoveryVersion = 2;
// Earlier editors wrote the record alone, with the six panels' hold choices.
inline constexpr std::uint32_t kRecoveryVersionHolds = 1;

// What was being edited: the player of a game, the first set's six ten-step records, and what the
// store keeps beside them once the panels are stored (StorePanels).
struct KeptEdits {
  char game[kNameBytes];
  char player[kNameBytes];
  ButtonAssignment panels[kButtonPanels];  // the first set's button i + 1, whichever set is shown
  ButtonModes modes;                       // both sets; from the holds in a version 1 file
  bool hasMacros;                          // false from a version 1 file: it kept no macros
  TimedMacroSet macros;                    // the first set's timed macros
  TimedMacroSet shifted;                   // the shift set's macros
};

// The file's bytes; numbers little-endian.
struct RecoveryRecord {
  char magic[8];                           // kRecoveryMagic
  std::uint8_t version[4];                 // kRecoveryVersion
  std::uint8_t size[4];                    // sizeof(RecoveryRecord)
  char game[kNameBytes];                   // NUL-terminated, not empty
  char player[kNameBytes];                 // NUL-terminated, not empty
  ButtonAssignment panels[kButtonPanels];  // each text NUL-terminated
  std::uint8_t holds[4];                   // only bits of kHoldPanelMask; since version 2 the
                                           // first set's modes' holds (HoldButtonsOfModes)
  std::uint8_t checksum[4];                // CRC-32 of every byte before it
};
static_assert(sizeof(RecoveryRecord) == 2166);

// The largest file: the record and the side data after it; a longer one is no recovery file.
inline constexpr std::size_t kRecoveryFileMaxBytes = sizeof(RecoveryRecord) + kSideDataWrittenMax;

inline constexpr char kRecoveryMagic[8] = {'K', 'E', 'L', 'M', 'K', 'E', 'P', 'T'};

// CRC-32 (the reflected 0xEDB88320 polynomial, as zip files use).
std::uint32_t RecoveryChecksum(const std::uint8_t* bytes, std::size_t size);

// The file's bytes for `edits` into `out` (room for kRecoveryFileMaxBytes); returns their count,
// 0 (nothing to keep) without a game and a player whose names fit or with modes out of range.
std::size_t BuildRecoveryFile(const KeptEdits& edits, std::uint8_t* out);

// The edits of a file's bytes; false, `edits` untouched, unless they are one whole record whose
// checksum matches and whose names and texts end inside their fields, of version 1 alone or of
// version 2 followed by whole side data written beside it whose modes give the record's holds.
bool ParseRecoveryFile(const std::uint8_t* bytes, std::size_t size, KeptEdits& edits);

// What the store holds of the current player once the panels are stored, as kept edits.
void KeptEditsOfStore(const ProfileStore& store, KeptEdits& edits);
// Gives the store's current profile the kept edits: the first set's records and the modes, and
// both sets' macros where the file kept them (a version 1 file's records drop the loaded macros
// that no longer play for them). The panels are then loaded from the store (LoadPanels).
void PutKeptEditsInStore(const KeptEdits& edits, ProfileStore& store);

// Why the editor is asked to end, and what it does with unsaved edits then.
enum class EndRequest {
  kUserClose,      // the user's Exit or close button, after the save question
  kOutsideClose,   // WM_CLOSE from another program: the stop signal of an update, the agent
  kSessionQuery,   // WM_QUERYENDSESSION: the session ends, or the Restart Manager asks
  kSessionEnds,    // WM_ENDSESSION, the session does end
  kSessionGoesOn,  // WM_ENDSESSION, the end was cancelled
};

struct EndSteps {
  bool keep;  // write the recovery file now
  bool drop;  // remove the recovery file this run wrote: the edits are in the window still
  bool end;   // end the window now
};

// `changed`: unsaved edits; `player`: a player is selected (only a player's edits are kept);
// `kept`: this run wrote the recovery file already.
// The edits are kept at the first request from outside, and no question is asked: the system
// gives an ending session seconds to answer, with nobody maybe to answer it (another user's
// editor during an update, a forced end), and the next start asks instead.
EndSteps StepsOnEndRequest(EndRequest request, bool changed, bool player, bool kept);
