#include "editor/store/button_panels.h"

#include "editor/store/profile_store.h"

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

std::uint32_t PanelHolds(const ButtonPanels& panels) {
  std::uint32_t holds = 0;
  for (int i = 0; i < kButtonPanels; ++i) {
    if (panels.Holds(i)) {
      holds |= 1u << i;
    }
  }
  return holds;
}

void SetPanelHolds(std::uint32_t holds, ButtonPanels& panels) {
  for (int i = 0; i < kButtonPanels; ++i) {
    panels.SetHolds(i, (holds & (1u << i)) != 0);
  }
}

void StorePanels(const ButtonPanels& panels, ProfileStore& store) {
  StorePanelsInProfile(panels, store.CurrentProfile());
  store.SetCurrentHolds(PanelHolds(panels));
  store.KeepMacrosOfRecords();
}

void LoadPanels(const ProfileStore& store, ButtonPanels& panels) {
  SetPanelHolds(store.CurrentHolds(), panels);
  LoadPanelsFromProfile(store.CurrentProfile(), panels);
}
