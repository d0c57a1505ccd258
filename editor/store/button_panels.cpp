/*
 * Copies keys, texts and modes between the six panels and the profile store, for whichever button
 * set the panels show. Set 0 goes through the profile's assignments, set 1 through the shift set's
 * timed macros, which are converted to records for display and back when stored. ShowButtonSet
 * ties the two directions together: it stores the shown set, switches, then loads the other.
 */
#include "editor/store/button_panels.h"

#include <cstring>

#include "editor/store/profile_store.h"

// These keep every panel index valid both in the assignment array and in the per-button timed
// macros.
static_assert(kFirstPanelAssignment + kButtonPanels <= kAssignments);
static_assert(kButtonPanels == kTimedButtons);

namespace {

bool SameRecord(const PackedRecord& a, const PackedRecord& b) {
  // The steps and their keys; the total beside them is only informational.
  return std::memcmp(a.stepKeys, b.stepKeys, sizeof a.stepKeys) == 0 &&
         std::memcmp(a.keys, b.keys, sizeof a.keys) == 0;
}

// The shift set has no ten-step records: every panel with keys keeps its whole macro, the one
// put beside its record while shown, else its record's steps.
void StoreShiftPanels(const ButtonPanels& panels, TimedMacroSet& shifted) {
  for (int b = 0; b < kButtonPanels; ++b) {
    const auto bit = static_cast<std::uint8_t>(1u << b);
    ButtonAssignment shown{};
    panels.GetAssignment(b, shown);
    // The stored macro is reduced to a record just as LoadShiftPanels does. If the panel still
    // holds that record, the macro stays untouched, because rebuilding it from the record could
    // lose what a record cannot carry.
    if ((shifted.present & bit) != 0) {
      PackedRecord record;
      LegacyRecordOf(shifted.macro[b], record);
      if (SameRecord(record, shown.keys)) {
        continue;
      }
    }
    TimedMacro macro;
    TimedMacroOfRecord(shown.keys, macro);
    // No steps means the panel was emptied: the present bit and the macro are cleared together so
    // they cannot disagree.
    if (macro.stepCount == 0) {
      shifted.present = static_cast<std::uint8_t>(shifted.present & ~bit);
      shifted.macro[b] = TimedMacro{};
    } else {
      shifted.present = static_cast<std::uint8_t>(shifted.present | bit);
      shifted.macro[b] = macro;
    }
  }
}

void LoadShiftPanels(const TimedMacroSet& shifted, const ProfileFile& empty, ButtonPanels& panels) {
  for (int b = 0; b < kButtonPanels; ++b) {
    // A button without a shift macro shows the empty profile's assignment, its text included.
    ButtonAssignment shown = empty.assignment[kFirstPanelAssignment + b];
    if ((shifted.present & (1u << b)) != 0) {
      shown = ButtonAssignment{};
      LegacyRecordOf(shifted.macro[b], shown.keys);
      FitMacroText(shifted.macro[b], panels.Names(), shown.text);
    }
    panels.FitAssignment(b, shown);
  }
  // Repainting waits until all panels are fitted, so none is asked to repaint while a later one
  // still has its old content.
  for (int b = 0; b < kButtonPanels; ++b) {
    panels.Repaint(b);
  }
}

}  // namespace

void StorePanelsInProfile(const ButtonPanels& panels, ProfileFile& profile) {
  for (int i = 0; i < kButtonPanels; ++i) {
    panels.GetAssignment(i, profile.assignment[kFirstPanelAssignment + i]);
  }
}

void LoadPanelsFromProfile(const ProfileFile& profile, ButtonPanels& panels) {
  for (int i = 0; i < kButtonPanels; ++i) {
    panels.FitAssignment(i, profile.assignment[kFirstPanelAssignment + i]);
  }
  for (int i = 0; i < kButtonPanels; ++i) {
    panels.Repaint(i);
  }
}

std::uint32_t PanelHolds(const ButtonPanels& panels) {
  std::uint32_t holds = 0;
  for (int i = 0; i < kButtonPanels; ++i) {
    if (panels.Holds(i)) {
      // Panels 0 and 3 holding give the mask 9.
      holds |= 1u << i;
    }
  }
  return holds;
}

void StorePanels(const ButtonPanels& panels, ProfileStore& store) {
  const int set = panels.ShownSet();
  // Starts from the store's current modes so that the other set's entries survive the write back.
  ButtonModes modes = store.CurrentModes();
  for (int b = 0; b < kButtonPanels; ++b) {
    modes.entry[set][b] = panels.Mode(b);
  }
  store.SetCurrentModes(modes);
  if (set == 0) {
    StorePanelsInProfile(panels, store.CurrentProfile());
    // Called only after the panels' records have been written into the current profile.
    store.KeepMacrosOfRecords();
  } else {
    StoreShiftPanels(panels, store.ShiftMacros());
  }
}

void LoadPanels(const ProfileStore& store, ButtonPanels& panels) {
  const int set = panels.ShownSet();
  // Modes go in before the keys, so each panel already has its new mode when it is fitted and
  // repainted.
  for (int b = 0; b < kButtonPanels; ++b) {
    panels.SetMode(b, store.CurrentModes().entry[set][b]);
  }
  if (set == 0) {
    LoadPanelsFromProfile(store.CurrentProfile(), panels);
  } else {
    LoadShiftPanels(store.ShiftMacros(), store.EmptyProfile(), panels);
  }
}

void ShowButtonSet(int set, ButtonPanels& panels, ProfileStore& store) {
  if (set < 0 || set >= kButtonSets) {
    return;
  }
  // The order matters: StorePanels reads the shown set, so changing it first would write the old
  // set's keys over the new one's.
  StorePanels(panels, store);
  panels.shownSet_ = set;
  LoadPanels(store, panels);
}
