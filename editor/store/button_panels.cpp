#include "editor/store/button_panels.h"

static_assert(kFirstPanelAssignment + kButtonPanels <= kAssignments);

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
