// Which set of six the panels show: the "Shifted" switch above them and the controller's own shift
// input while the editor listens to the controller. Looking at the other set changes nothing: only
// what is then recorded or edited there does.
//
// A recording running when the set changes ends first (what it took stays on its panel), as a
// click on the tree or the list ends one; the selected panel stays selected, now in the set shown,
// so that a copy in one set pastes into the same button of the other. Another tree item keeps the
// set shown.
#pragma once

#include <cstdint>

#include "common/input_mapping.h"
#include "common/macro_side_data.h"
#include "editor/store/button_panels.h"

class ProfileStore;

inline constexpr int kPressedSet = 0;
inline constexpr int kShiftedSet = 1;

// The text IDs of the switch and of what the message area says of it.
inline constexpr int kTextShifted = 213;            // "Shifted"
inline constexpr int kTextShiftedInput = 214;       // "Shifted (%1)": the shift input's name
inline constexpr int kTextShiftHoverInput = 215;    // over the switch, a shift input chosen
inline constexpr int kTextShiftHoverNoInput = 216;  // over it with none: where to choose one
inline constexpr int kTextShiftShownInput = 217;    // the shift set just shown, an input chosen
inline constexpr int kTextShiftShownNoInput = 218;  // the shift set just shown, none chosen

struct ShiftSwitchLook {
  bool shown;       // with the panels: hidden while they are (no driver)
  bool on;          // the panels show the shift set
  int textId;       // kTextShifted, or kTextShiftedInput with the input's name for "%1"
  int hoverTextId;  // the message area while the pointer rests on the switch
  int shownLineId;  // the message area once the set shown changes to it: 0 for the line at rest
};
ShiftSwitchLook LookOfShiftSwitch(bool panelsShown, int shownSet, bool shiftChosen);

// The timed macros of the set the panels show: what recording, waits, mouse steps, the edit
// commands and the hover help work on.
TimedMacroSet& ShownMacros(const ButtonPanels& panels, ProfileStore& store);
const TimedMacroSet& ShownMacros(const ButtonPanels& panels, const ProfileStore& store);

// The set a click on the switch shows: the other one.
int SetOfSwitchClick(int shownSet);

// The programmable buttons (bit i = button i + 1) whose input is the shift input itself: their
// press is the shift's, so it selects no panel.
std::uint32_t ButtonsOfShiftInput(const InputSet& inputs, const InputDescriptor& shift);

// What a reading of the controller asks of the panels, in this order: show a set, then select a
// panel of the set then shown.
struct ControllerPanelStep {
  int showSet;  // -1: the set shown stays
  int panel;    // 1-6: as a click on that panel; 0: none
};

// The shift input followed while the editor listens: pressed shows the shift set, let go shows the
// first; between its changes the switch may show either. Only a change counts, so a set chosen
// with the switch stays until the shift is pressed or let go.
class ControllerShiftFollower {
 public:
  // Listening starts (again): the shift counts as up, so a shift already held shows the shift set
  // at the first reading.
  void Restart() { down_ = false; }
  // `shiftDown`: the shift input now (false without a shift input or a reading); `buttons`: the
  // programmable buttons down (bit i = button i + 1); `shiftButtons` those ButtonsOfShiftInput
  // names.
  ControllerPanelStep Follow(bool shiftDown, std::uint32_t buttons, std::uint32_t shiftButtons);

 private:
  bool down_ = false;
};
