// The six button panels of the main window, as the core sees them, and the copying between them
// and a profile: panel i (button i + 1) edits assignment 4 + i.
#pragma once

#include <cstdint>

#include "common/profile_file.h"

inline constexpr int kButtonPanels = 6;

class ButtonPanels {
 public:
  virtual ~ButtonPanels() = default;
  virtual void FitAssignment(int panel, const ButtonAssignment& assignment) = 0;
  virtual void GetAssignment(int panel, ButtonAssignment& assignment) const = 0;
  // Asks the panel to repaint without erasing its background.
  virtual void Repaint(int panel) = 0;
  // Whether the panel's keys are held while its button is held (the panel shows it); it travels
  // with the panel's keys wherever they go.
  virtual bool Holds(int panel) const = 0;
  virtual void SetHolds(int panel, bool holds) = 0;
};

// Copies the panels into assignments 4 to 9; the other assignments and the name stay.
void StorePanelsInProfile(const ButtonPanels& panels, ProfileFile& profile);
// Hands assignments 4 to 9 to the panels, button 1 first, then repaints each.
void LoadPanelsFromProfile(const ProfileFile& profile, ButtonPanels& panels);
// The panels' hold choices as a mask: bit i = panel i (button i + 1).
std::uint32_t PanelHolds(const ButtonPanels& panels);
// Sets each panel's hold choice from the mask (before the panels repaint).
void SetPanelHolds(std::uint32_t holds, ButtonPanels& panels);

class ProfileStore;
// The panels' keys and hold choices into the store's current profile, and back.
void StorePanels(const ButtonPanels& panels, ProfileStore& store);
void LoadPanels(const ProfileStore& store, ButtonPanels& panels);
