// The recovery file: the edits an editor had not saved when the system's end of the session or an
// update closed it, kept in the user's folder until the next start offers them back. One
// fixed-size record: a damaged, cut or foreign file reads as none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/profile_file.h"
#include "editor/store/button_panels.h"

// In the user's own folder, beside the game index.
inline constexpr char kRecoveryFile[] = "Recovery.dat";
inline constexpr std::uint32_t kRecoveryVersion = 1;

// What was being edited: the player of a game and the six panels with their hold choices.
struct KeptEdits {
  char game[kNameBytes];
  char player[kNameBytes];
  ButtonAssignment panels[kButtonPanels];  // panel i is button i + 1
  std::uint32_t holds;                     // bit i: panel i holds
};

// The file's bytes; numbers little-endian.
struct RecoveryRecord {
  char magic[8];                           // kRecoveryMagic
  std::uint8_t version[4];                 // kRecoveryVersion
  std::uint8_t size[4];                    // sizeof(RecoveryRecord)
  char game[kNameBytes];                   // NUL-terminated, not empty
  char player[kNameBytes];                 // NUL-terminated, not empty
  ButtonAssignment panels[kButtonPanels];  // each text NUL-terminated
  std::uint8_t holds[4];                   // only bits of kHoldPanelMask
  std::uint8_t checksum[4];                // CRC-32 of every byte before it
};
static_assert(sizeof(RecoveryRecord) == 2166);

inline constexpr char kRecoveryMagic[8] = {'K', 'E', 'L', 'M', 'K', 'E', 'P', 'T'};

// CRC-32 (the reflected 0xEDB88320 polynomial, as zip files use).
std::uint32_t RecoveryChecksum(const std::uint8_t* bytes, std::size_t size);

// The record for `edits`; false (nothing to keep) without a game and a player whose names fit.
bool BuildRecoveryRecord(const KeptEdits& edits, RecoveryRecord& record);

// The edits of a file's bytes; false, `edits` untouched, unless they are one whole record of this
// version whose checksum matches and whose names and texts end inside their fields.
bool ParseRecoveryRecord(const std::uint8_t* bytes, std::size_t size, KeptEdits& edits);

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
