// The shift set and the button modes in the driver. A press takes its set and its mode when it is
// first seen down: with the shift input held then, the button plays the shift set's macro for as
// long as that press lasts, whatever the shift does meanwhile, so nothing a press holds is left
// down at its release. The shift input is no button of the port: the host hands its state to the
// driver beside each controller change, before the poll that change runs (SetShift).
//
//   Tap:           today's rules (once per press, repeats after the repeat delay while held).
//   Hold:          the last chord stays down until the release (driver/hold_state.h).
//   Repeat:        plays at the press, then again every interval while held.
//   Toggle hold:   one press plays and keeps the last chord down until the next press.
//   Toggle repeat: one press starts the plays every interval until the next press.
// The next press of a toggled button, shifted or not, only ends the toggle. A repeat's plays are
// placed at the interval's multiples from its first play's take-up, in the platform's
// milliseconds (a tick's length is the platform's, and the host's ticks run late under load):
// each is played at the tick nearest to its place, so the plays do not drift with the ticks; a
// play still running at the next place delays that one to its end. Every toggle and repeat ends,
// with what it holds let go, on a new table, output off, a lost controller and the driver's stop.
//
// Kept beside the driver's state record, whose layout stays the original's.
#pragma once

#include <cstdint>

#include "common/button_modes.h"
#include "common/macro_side_data.h"
#include "driver/hold_state.h"

struct ModeState {
  // IOCTL_SET_SHIFT_SET, waiting for its table, then the table in use's.
  ButtonModes stagedModes{};
  TimedMacroSet stagedShifted{};
  std::uint32_t stagedCheck = 0;
  bool stagedValid = false;
  bool modesActive = false;  // the table in use came with modes; else they are the hold choices
  ButtonModes modes{};
  TimedMacroSet shifted{};

  bool shiftDown = false;          // the shift input, as the host last said
  bool pendingShifted = false;     // pendingRecord plays the shift set
  bool playingShifted = false;     // currentRecord plays the shift set
  std::uint32_t pressShifted = 0;  // bit b: button b's press began with the shift held
  std::uint32_t pressHold = 0;     // bit b: its press holds the last chord while down
  std::uint32_t noRepeat = 0;      // bit b: its press does not repeat at the polls
  std::uint32_t toggleHeld = 0;    // bit b: a toggle hold is on
  std::uint32_t toggleRepeat = 0;  // bit b: a toggle repeat is on
  std::uint32_t repeating = 0;     // bit b: plays again every interval
  std::uint32_t due = 0;           // bit b: a repeat's play is due and not yet queued
  std::uint32_t placed = 0;        // bit b: its first play was taken up and its places are set
  std::uint32_t nextPlaceMs[kHoldButtons] = {};  // the platform's ms of its next play's place
  std::uint32_t intervalMs[kHoldButtons] = {};
};
