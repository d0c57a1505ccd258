// When the host polls for an absent game. On systems where a game's joystick reads never reach
// the host, only the agent's slow poll would bring a press to the playback; so the host runs the
// driver's poll itself whenever the controller changes in a way that poll would notice: a change
// of the button word a two-axis poll computes (a button down or up, axis 3 crossing a threshold of
// the half rule). Any other change (an axis moving inside its band, a stick's jitter) polls
// nothing, so a held button repeats only at the polls of others, as it always has.
#pragma once

#include <cstdint>

#include "common/driver_link_protocol.h"

// What of the driver's state the two-axis poll's button word depends on.
struct PollView {
  std::uint32_t centreAxis3;
  bool captureCentre3;  // the next two-axis poll takes axis 3's count as its centre
  bool macroEnable;
};

// The button word a two-axis poll computes with the host's port model set to `state`. False when
// that poll's sample would time out (an axis 0, 1 or 3 that runs too long), which raises nothing.
bool PollButtonWord(const ControllerState& state, const PollView& driver, std::uint32_t* word);

// True when the change from `before` to `after` calls for the host's own poll: macro output is on
// and the poll would now compute another button word. A sample that times out counts as no button
// down: a change into one polls when a button was down (the failing poll lets go of held keys).
bool ChangeNeedsPoll(const ControllerState& before, const ControllerState& after,
                     const PollView& driver);
