#include "simulator/simulation.h"

#include <cstdio>

#include "agent/map_delivery.h"
#include "driver/driver.h"
#include "driver/driver_start.h"
#include "driver/sim/sim_platform.h"
#include "simulator/pass_format.h"
#include "simulator/sim_agent_platform.h"

namespace {

constexpr std::uint32_t kDevNode = 1;  // the device node the joystick service starts

class Run {
 public:
  Run(const MacroTable& table, const SimOutput& out, std::uint32_t periodMs,
      std::uint32_t holdButtons, bool ownPoll, const TimedMacroSet* timed,
      const ShiftSideData* shift)
      : out_(out),
        periodMs_(periodMs),
        ownPoll_(ownPoll),
        driver_(sim_),
        agent_(driver_, sim_.joystick(),
               [this](unsigned id, std::uint32_t result, const PollRecord& record) {
                 SeePoll(id, result, record);
               }),
        delivery_(agent_) {
    for (int axis = 0; axis < 4; ++axis) {
      sim_.port.SetAxisReads(axis, kAxisRestReads);
    }
    delivery_.UseTable(table, periodMs, holdButtons, timed, shift);
    // The host tells the driver its tick, which the waits of timed macros count in.
    driver_.SetTickPeriod(periodMs);
    // The run moves the driver's clock a millisecond at a time; the ticks do not move it.
    sim_.clock.SetMillisecondsPerTick(0);
    StartLoadedDriver(driver_, sim_.joystick(), kDevNode, nullptr);
  }

  void Apply(const ScriptEvent& event, std::uint32_t ms) {
    if (event.action == ScriptAction::kAxis) {
      sim_.port.SetAxisReads(event.index, event.stuck ? PortModel::kNeverRunsOut : event.reads);
      out_(At(ms) + "axis " + std::to_string(event.index) +
           (event.stuck ? " stuck" : " at " + std::to_string(event.reads) + " reads"));
      return;
    }
    if (event.action == ScriptAction::kShiftDown || event.action == ScriptAction::kShiftUp) {
      const bool down = event.action == ScriptAction::kShiftDown;
      driver_.SetShift(down);
      out_(At(ms) + (down ? "shift down" : "shift up"));
      return;
    }
    const std::uint32_t bit = 1u << (event.index - 1);
    const bool press = event.action == ScriptAction::kPress;
    buttonsDown_ = press ? (buttonsDown_ | bit) : (buttonsDown_ & ~bit);
    sim_.port.SetButtons(buttonsDown_);
    out_(At(ms) + "button " + std::to_string(event.index) + (press ? " pressed" : " released"));
    if (ownPoll_) {
      OwnPoll(ms);
    }
  }

  // One tick of the agent's timer.
  void AgentTimer(std::uint32_t ms) {
    now_ = ms;
    delivery_.AgentTimer();
    DrainAt(ms);  // a poll's release is forced in it
  }

  void Tick() {
    sim_.clock.FireTick();
    Drain();
  }

  void NextMillisecond() { sim_.clock.AdvanceMilliseconds(1); }

 private:
  // The driver host's poll at a change of the buttons: a two-axis poll of joystick 0. A key-up
  // it brings (a held chord let go) is forced in it, before the next tick.
  void OwnPoll(std::uint32_t ms) {
    const JoystickRoutines& joystick = sim_.joystick();
    if (joystick.poll == nullptr) {
      return;
    }
    PollRecord record{};
    now_ = ms;
    const std::uint32_t result = joystick.poll(joystick.context, kPollTwoAxes, &record);
    if (result == 0) {
      SeePoll(0, result, record);
    } else {
      char word[8];
      std::snprintf(word, sizeof word, "%02X", record.buttons & 0xFF);
      out_(At(ms) + "own poll  button word " + word);
    }
    DrainAt(ms);
  }
  // An event is shown with the tick that runs next: in its own ms, or at the end of its period.
  std::string At(std::uint32_t ms) const {
    return FormatWhen((std::uint64_t{ms} + periodMs_ - 1) / periodMs_, ms);
  }

  void SeePoll(unsigned id, std::uint32_t result, const PollRecord& record) {
    const std::string joystick = id == 0 ? "" : "joystick " + std::to_string(id) + " ";
    if (result == 0) {
      out_(At(now_) + joystick + "poll failed: an axis one-shot did not run out");
    } else if (record.buttons != 0) {
      char word[8];
      std::snprintf(word, sizeof word, "%02X", record.buttons & 0xFF);
      out_(At(now_) + joystick + "poll  button word " + word + Records(record.buttons));
    }
  }

  // Records the button word asks for: bit b asks for record b + 4.
  static std::string Records(std::uint32_t word) {
    std::string list;
    int asked = 0;
    for (int b = 0; b < 8; ++b) {
      if ((word & (1u << b)) == 0) {
        continue;
      }
      list += (asked++ == 0 ? " " : ", ") + std::to_string(b + 4);
    }
    return (asked == 1 ? "  asks for record" : "  asks for records") + list;
  }

  // Prints the passes forced since the last call, with the tick each was forced in.
  void Drain() { DrainWith(false, 0); }
  // The same for passes forced outside a tick (a poll's release), shown at their ms with the tick
  // that runs next, as an event is.
  void DrainAt(std::uint32_t ms) { DrainWith(true, ms); }
  void DrainWith(bool atMs, std::uint32_t ms) {
    const auto& order = sim_.keys.order();
    for (; printed_ < order.size(); ++printed_) {
      if (order[printed_]) {
        const auto& m = sim_.keys.mouse()[mousePrinted_++];
        const std::uint64_t tick = atMs ? (std::uint64_t{ms} + periodMs_ - 1) / periodMs_ : m.tick;
        out_(FormatMouse(tick, atMs ? ms : tick * periodMs_, m.action));
        continue;
      }
      const ForcedKeyEntry& e = sim_.keys.entries()[keysPrinted_++];
      const std::uint64_t tick = atMs ? (std::uint64_t{ms} + periodMs_ - 1) / periodMs_ : e.tick;
      out_(FormatPass(tick, atMs ? ms : tick * periodMs_, e.keys, e.count));
    }
  }

  const SimOutput& out_;
  std::uint32_t periodMs_;
  bool ownPoll_;
  SimPlatform sim_;
  JoystickDriver driver_;
  SimAgentPlatform agent_;
  MapDelivery delivery_;
  std::uint32_t buttonsDown_ = 0;
  std::uint32_t now_ = 0;    // the ms of the agent timer tick that runs
  std::size_t printed_ = 0;  // of the recorder's order
  std::size_t keysPrinted_ = 0;
  std::size_t mousePrinted_ = 0;
};

}  // namespace

void RunSimulation(const MacroTable& table, const Script& script, const SimOutput& out,
                   std::uint32_t periodMs, std::uint32_t holdButtons, bool ownPoll,
                   const TimedMacroSet* timed, const ShiftSideData* shift) {
  periodMs = periodMs < kStandardTickMs ? kStandardTickMs : periodMs;
  Run run(table, out, periodMs, holdButtons, ownPoll, timed, shift);
  std::size_t next = 0;
  for (std::uint32_t ms = 0; ms <= script.untilMs; ++ms) {
    if (ms != 0) {
      run.NextMillisecond();
    }
    for (; next < script.events.size() && script.events[next].ms == ms; ++next) {
      run.Apply(script.events[next], ms);
    }
    if (ms != 0 && ms % kAgentTimerPeriodMs == 0) {
      run.AgentTimer(ms);
    }
    if (ms != 0 && ms % periodMs == 0) {
      run.Tick();
    }
  }
}
