// The six button panels of the main window, as the core sees them, and the copying between them
// and a profile: panel i (button i + 1) edits assignment 4 + i of the first set (the buttons as
// pressed), or the timed macro of button i + 1 of the shift set (the buttons with the shift input
// held), whichever set the panels show.
#pragma once

#include <cstdint>

#include "common/button_modes.h"
#include "common/profile_file.h"
#include "editor/store/macro_text.h"

inline constexpr int kButtonPanels = 6;

class ButtonPanels {
 public:
  virtual ~ButtonPanels() = default;
  virtual void FitAssignment(int panel, const ButtonAssignment& assignment) = 0;
  virtual void GetAssignment(int panel, ButtonAssignment& assignment) const = 0;
  // Asks the panel to repaint without erasing its background.
  virtual void Repaint(int panel) = 0;
  // What the panel's button does while pressed (the panel shows it); it travels with the panel's
  // keys wherever they go.
  virtual ButtonModeEntry Mode(int panel) const = 0;
  virtual void SetMode(int panel, const ButtonModeEntry& mode) = 0;
  // The names the panels' texts are made of.
  virtual const MacroNames& Names() const = 0;

  bool Holds(int panel) const { return ModeOf(Mode(panel)) == ButtonMode::kHold; }
  // 0: the buttons as pressed; 1: with the shift input held. Changed by ShowButtonSet only.
  int ShownSet() const { return shownSet_; }

 private:
  friend void ShowButtonSet(int set, class ButtonPanels& panels, class ProfileStore& store);
  int shownSet_ = 0;
};

// Copies the panels into assignments 4 to 9; the other assignments and the name stay.
void StorePanelsInProfile(const ButtonPanels& panels, ProfileFile& profile);
// Hands assignments 4 to 9 to the panels, button 1 first, then repaints each.
void LoadPanelsFromProfile(const ProfileFile& profile, ButtonPanels& panels);
// The panels' hold choices as a mask: bit i = panel i (button i + 1) holds.
std::uint32_t PanelHolds(const ButtonPanels& panels);

class ProfileStore;
// The shown set's keys, timed macros and modes into the store's current profile, and back.
void StorePanels(const ButtonPanels& panels, ProfileStore& store);
void LoadPanels(const ProfileStore& store, ButtonPanels& panels);
// Keeps what the panels show in the store, then shows `set` (0 or 1; another value is ignored).
void ShowButtonSet(int set, ButtonPanels& panels, ProfileStore& store);
