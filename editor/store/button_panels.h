// The six button panels of the main window, as the core sees them, and the copying between them
// and a profile: panel i (button i + 1) edits assignment 4 + i.
#pragma once

#include "common/profile_file.h"

inline constexpr int kButtonPanels = 6;

class ButtonPanels {
 public:
  virtual ~ButtonPanels() = default;
  virtual void FitAssignment(int panel, const ButtonAssignment& assignment) = 0;
  virtual void GetAssignment(int panel, ButtonAssignment& assignment) const = 0;
  // Asks the panel to repaint without erasing its background.
  virtual void Repaint(int panel) = 0;
};

// Copies the panels into assignments 4 to 9; the other assignments and the name stay.
void StorePanelsInProfile(const ButtonPanels& panels, ProfileFile& profile);
// Hands assignments 4 to 9 to the panels, button 1 first, then repaints each.
void LoadPanelsFromProfile(const ProfileFile& profile, ButtonPanels& panels);
