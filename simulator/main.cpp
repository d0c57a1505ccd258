// t63sim: shows what a macro table or a published button map types, and when.
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/button_modes.h"
#include "common/macro_side_data.h"
#include "simulator/script.h"
#include "simulator/simulation.h"
#include "simulator/table_file.h"
#include "simulator/table_summary.h"
#include "simulator/timeline_format.h"

namespace {

// --help prints this text whole to standard output; a usage error prints only its own message and
// a hint to ask for help. The limits in it are typed by hand, not built from constants such as
// kMaxTickMs or kMaxRepeatMs, so a change to one of those needs a change here too.
constexpr const char kUsage[] =
    "usage: t63sim [--period MS] [--hold BUTTONS] [--own-poll] [--table | --map] FILE\n"
    "              [--macros SIDEFILE] [--mode [s]BUTTON=MODE[:MS]]... [SCRIPT]\n"
    "       t63sim [--period MS] [--hold BUTTONS] [--own-poll] --example [SCRIPT]\n"
    "\n"
    "Plays a script of controller events against the joystick driver on a simulated platform and\n"
    "prints every key pass the driver forces, with its tick and the millisecond it runs in, e.g.\n"
    "  tick 124  124 ms  down  1D 2E   Ctrl C\n"
    "  tick 132  132 ms  up    9D AE   Ctrl C\n"
    "The agent's timer polls joystick 0 every 124 ms; at its first tick it switches macro output\n"
    "on and sends the table.\n"
    "\n"
    "FILE     a 2912-byte macro table (the driver's form), or a published button map: whole\n"
    "         91-byte packed records, at most 32 (the editor writes 14, 1274 bytes)\n"
    "--table  read FILE as a macro table\n"
    "--map    read FILE as a button map (needed for a 2912-byte map)\n"
    "--example  use a built-in table: Ctrl+C (1D 2E) on button 1 (record 4)\n"
    "--period MS  the tick period, 1 to 50 ms (default 1). A game's key timing sets it:\n"
    "         Standard 1, 60 frames a second 7, 30 frames a second 13. A chord is held 8 ticks\n"
    "         and the keys are up 3 ticks between two chords, whatever the period.\n"
    "--hold BUTTONS  buttons that hold their keys while held, e.g. 1 or 1,3 (1-8): the macro\n"
    "         plays as usual and its last chord stays down until a poll sees the button up\n"
    "--macros SIDEFILE  timed macros written beside FILE (a player's \".vpm\" beside the map's\n"
    "         bytes, or the \"ButtonMacros\" value beside \"ButtonMap\"): each button's timeline\n"
    "         is printed, and the buttons play them; side data that is damaged or written beside\n"
    "         other bytes is refused, as the agent would read it as none. The shift set's\n"
    "         macros and the buttons' modes written there are printed and played too\n"
    "--mode [s]BUTTON=MODE[:MS]  a button's mode, over what SIDEFILE and --hold say: MODE is\n"
    "         tap, hold, repeat, toggle-hold or toggle-repeat, MS a repeat's interval (25 to\n"
    "         5000, default 100); 's' before the button (1-6) names the shift set's, e.g.\n"
    "         --mode 1=repeat:100 --mode s2=toggle-hold\n"
    "--own-poll  poll at each press and release at once, as the driver host does; without it\n"
    "         only the agent's 124 ms polls see the buttons\n"
    "SCRIPT   script file, or - for standard input. Without it: --example presses button 1 for\n"
    "         one poll; a FILE gets each of the six buttons pressed in turn.\n"
    "\n"
    "Script lines ('#' starts a comment):\n"
    "  at <ms> press <button 1-4>\n"
    "  at <ms> release <button 1-4>\n"
    "  at <ms> shift down|up           the shift input: a press while it is down plays the\n"
    "                                shift set's macro (a table without one plays as before)\n"
    "  at <ms> axis <0-3> <reads>    one-shot length in port reads (0-65535), or 'stuck'\n"
    "  until <ms>                    last ms of the run (default: last event + 500)\n"
    "Events come in time order. Every axis rests at 1000 reads; the first poll takes axes 2 and 3\n"
    "as their centres. Axis 3 below half its centre is button 5, above one and a half times it\n"
    "button 6.\n";

// The agent's polls fall at 124, 248 and 372 ms. Button 1 is down from 0 to 200 ms, so just the
// poll at 124 sees it, and the one at 248 finds it up.
constexpr const char kExampleScript[] =
    "at 0 press 1\n"
    "at 200 release 1\n"
    "until 400\n";

// Each button held across exactly one poll, two polls apart; buttons 5 and 6 by moving axis 3.
constexpr const char kTourScript[] =
    "at 100 press 1\n"
    "at 200 release 1\n"
    "at 348 press 2\n"
    "at 448 release 2\n"
    "at 596 press 3\n"
    "at 696 release 3\n"
    "at 844 press 4\n"
    "at 944 release 4\n"
    "at 1092 axis 3 400\n"
    "at 1192 axis 3 1000\n"
    "at 1340 axis 3 1600\n"
    "at 1440 axis 3 1000\n"
    "until 1588\n";

// "1" or "1,3,5": bit b - 1 for each button b of 1 to 8. False for anything else.
bool ParseButtons(const std::string& text, std::uint32_t* buttons) {
  *buttons = 0;
  // True when the last character read was a button number. It lets a number follow only the start
  // or a comma, and a comma only a number, so "12" and "1,,3" are refused.
  bool digit = false;
  for (const char c : text) {
    if (c >= '1' && c <= '8' && !digit) {
      *buttons |= 1u << (c - '1');
      digit = true;
    } else if (c == ',' && digit) {
      digit = false;
    } else {
      return false;
    }
  }
  // Still false after an empty text or a trailing comma, so "" and "1," are refused as well. A
  // repeated button, as in "1,1", just sets its bit twice.
  return digit;
}

// "1=repeat:100" or "s2=toggle-hold" into `modes` (set 1 for "s"). False for anything else.
bool ParseMode(const std::string& text, ButtonModes& modes) {
  std::size_t at = 0;
  int set = 0;
  if (at < text.size() && text[at] == 's') {
    set = 1;
    ++at;
  }
  // The length test comes first, so that both the button and the '=' exist before they are read:
  // for "s" alone, `at` is 1 and 3 > 1 refuses it.
  if (at + 2 > text.size() || text[at] < '1' || text[at] > '6' || text[at + 1] != '=') {
    return false;
  }
  const int button = text[at] - '1';
  const std::string rest = text.substr(at + 2);
  // Without a colon this is npos, and the substr below then takes the whole rest as the name. "1="
  // gives an empty name, which matches no entry and is refused after the loop.
  const std::size_t colon = rest.find(':');
  const std::string name = rest.substr(0, colon);
  static const struct {
    const char* name;
    ButtonMode mode;
  } kNames[] = {{"tap", ButtonMode::kTap},
                {"hold", ButtonMode::kHold},
                {"repeat", ButtonMode::kRepeat},
                {"toggle-hold", ButtonMode::kToggleHold},
                {"toggle-repeat", ButtonMode::kToggleRepeat}};
  for (const auto& n : kNames) {
    if (name != n.name) {
      continue;
    }
    // Stays 0 when no ":MS" was given, and MakeModeEntry then gets 0 as the interval.
    std::uint32_t interval = 0;
    if (colon != std::string::npos) {
      const std::string ms = rest.substr(colon + 1);
      char* end = nullptr;
      const unsigned long v = std::strtoul(ms.c_str(), &end, 10);
      // strtoul skips blanks and takes a sign, so the first character must be a digit, or "-100"
      // would wrap to a huge number. Text after the number leaves *end nonzero, so "repeat:100:5"
      // fails. A number too large for it comes back as its maximum and fails the upper limit. A
      // mode that does not repeat takes no interval at all.
      if (!ModeRepeats(n.mode) || ms.empty() || ms[0] < '0' || ms[0] > '9' || *end != '\0' ||
          v < kMinRepeatMs || v > kMaxRepeatMs) {
        return false;
      }
      interval = static_cast<std::uint32_t>(v);
    }
    // The only write to `modes`: a refused text leaves it as it was, and an accepted one changes a
    // single button of a single set.
    modes.entry[set][button] = MakeModeEntry(n.mode, interval);
    return true;
  }
  return false;
}

// For the printout only: these names have blanks where ParseMode's have hyphens, so they cannot be
// pasted back into --mode. The switch has no default, which lets a compiler warn when a new mode
// lacks a name here.
const char* ModeName(const ButtonModeEntry& e) {
  switch (ModeOf(e)) {
    case ButtonMode::kTap:
      return "tap";
    case ButtonMode::kHold:
      return "hold";
    case ButtonMode::kRepeat:
      return "repeat";
    case ButtonMode::kToggleHold:
      return "toggle hold";
    case ButtonMode::kToggleRepeat:
      return "toggle repeat";
  }
  return "?";
}

// Hands `code` back so that main can report and leave in one return statement.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "t63sim: %s\n", message.c_str());
  return code;
}

// Code 2 marks a wrong command line, as against 1 for a file that cannot be read or used.
int UsageError(const std::string& message) {
  return Fail(message + "\ntry 't63sim --help'", 2);
}

// Reads a whole file ("-" = standard input). Returns false when it cannot be read.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const bool stdinput = path == "-";
  std::FILE* f = stdinput ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return false;
  }
  std::uint8_t chunk[4096];
  // Chunks are added to the end of `bytes`, which is not cleared first, so callers pass an empty
  // vector. fread returns 0 both at the end of the file and on an error.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  // Tells a read error from the end of the file. It has to be asked before fclose, after which `f`
  // may not be used.
  const bool ok = std::ferror(f) == 0;
  if (!stdinput) {
    std::fclose(f);
  }
  return ok;
}

}  // namespace

// Goes through options, table, side data, script and modes in that order, then prints the summary
// and runs the simulation. Each refusal returns before the first line of the summary, so a failed
// run leaves no partial result on standard output.
int main(int argc, char** argv) {
  bool example = false;
  std::uint32_t periodMs = kStandardTickMs;
  std::uint32_t holdButtons = 0;
  bool ownPoll = false;
  TableFormat format = TableFormat::kGuess;
  std::string macrosPath;
  std::vector<std::string> modeArgs;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Acts as soon as it is reached, so what follows it is not checked, while a bad option before
    // it is reported instead.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--example") {
      example = true;
    } else if (arg == "--period") {
      char* end = nullptr;
      // A missing value becomes an empty text, which the digit test below refuses along with signs
      // and blanks.
      const char* value = i + 1 < argc ? argv[++i] : "";
      const unsigned long ms = std::strtoul(value, &end, 10);
      if (*value < '0' || *value > '9' || *end != '\0' || ms < kStandardTickMs || ms > kMaxTickMs) {
        return UsageError("--period takes a whole number of ms from 1 to 50");
      }
      periodMs = static_cast<std::uint32_t>(ms);
    } else if (arg == "--hold") {
      // ParseButtons starts from 0, so a second --hold replaces the first rather than adding to
      // it.
      if (!ParseButtons(i + 1 < argc ? argv[++i] : "", &holdButtons)) {
        return UsageError("--hold takes button numbers 1 to 8, separated by commas");
      }
    } else if (arg == "--macros") {
      if (i + 1 >= argc) {
        return UsageError("--macros takes a file");
      }
      macrosPath = argv[++i];
    } else if (arg == "--mode") {
      // Parsed into a throwaway here just to refuse a bad text early. The text itself is kept and
      // applied once the side data is loaded, because these modes go over the ones written there.
      ButtonModes check{};
      if (i + 1 >= argc || !ParseMode(argv[i + 1], check)) {
        return UsageError("--mode takes [s]BUTTON=MODE[:MS], e.g. 1=repeat:100 or s2=toggle-hold");
      }
      modeArgs.push_back(argv[++i]);
    } else if (arg == "--own-poll") {
      ownPoll = true;
    } else if (arg == "--table") {
      // --table and --map set the same variable, so the last one given wins.
      format = TableFormat::kMacroTable;
    } else if (arg == "--map") {
      format = TableFormat::kButtonMap;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else {
      positional.push_back(arg);
    }
  }
  if (example && format != TableFormat::kGuess) {
    return UsageError("--example takes no --table or --map");
  }
  // With --example the only positional argument is SCRIPT; otherwise FILE comes first and SCRIPT
  // may follow.
  const std::size_t maxPositional = example ? 1 : 2;
  if ((!example && positional.empty()) || positional.size() > maxPositional) {
    return UsageError(example ? "--example takes at most a SCRIPT"
                              : "give a FILE (and optionally a SCRIPT), or --example");
  }

  if (example && !macrosPath.empty()) {
    return UsageError("--macros belong with a FILE, not --example");
  }

  MacroTable table;
  // These stay empty without --macros, and are handed to the simulation either way.
  TimedMacroSet timed{};
  ShiftSideData shift{};
  std::string source;
  if (example) {
    table = ExampleTable();
    source = "built-in example";
  } else {
    const std::string& path = positional[0];
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
      return Fail(path + ": cannot read: " + std::strerror(errno), 1);
    }
    const TableResult loaded = LoadTable(bytes.data(), bytes.size(), format);
    if (!loaded.ok) {
      return Fail(path + ": " + loaded.error, 1);
    }
    table = loaded.table;
    if (!macrosPath.empty()) {
      std::vector<std::uint8_t> side;
      if (!ReadFile(macrosPath, side)) {
        return Fail(macrosPath + ": cannot read: " + std::strerror(errno), 1);
      }
      // The side data is checked against FILE's bytes as they were read, not against the table
      // converted from them, so `bytes` must still be unchanged here.
      if (!ParseSideData(side.data(), side.size(), bytes.data(), bytes.size(), timed, shift)) {
        return Fail(macrosPath + ": no timed macros for " + path +
                        " (damaged, or written beside other bytes)",
                    1);
      }
    }
    // Uses the format LoadTable settled on, not the one asked for, so the user sees how a guessed
    // FILE was read.
    source = path + (loaded.format == TableFormat::kMacroTable ? " (macro table)"
                                                               : " (button map, converted)");
  }

  std::string scriptText = example ? kExampleScript : kTourScript;
  std::string scriptName = "built-in script";
  // SCRIPT was given when the count reaches its maximum, and it is then the last argument: the
  // first of one with --example, the second of two with a FILE.
  if (positional.size() == (example ? 1u : 2u)) {
    scriptName = positional.back() == "-" ? "standard input" : positional.back();
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(positional.back(), bytes)) {
      return Fail(scriptName + ": cannot read: " + std::strerror(errno), 1);
    }
    scriptText.assign(bytes.begin(), bytes.end());
  }
  const ScriptResult parsed = ParseScript(scriptText);
  if (!parsed.ok) {
    return Fail(scriptName + ": " + parsed.error, 1);
  }

  // As the agent sends them: modes written beside the table win over the hold choices; the
  // command line's over both.
  if (!modeArgs.empty()) {
    // Without modes from the side data, start from the hold choices. Setting hasModes alone would
    // make the line that picks `modes` below pass over --hold.
    if (!shift.hasModes) {
      shift.modes = ModesFromHoldButtons(holdButtons);
      shift.hasModes = true;
    }
    for (const std::string& m : modeArgs) {
      // The result can be ignored, since the same text already passed ParseMode when the options
      // were read. Modes apply in command-line order, so the later of two for one button wins.
      ParseMode(m, shift.modes);
    }
  }
  // One source is taken whole, not merged: once the side data or --mode brings modes, --hold
  // counts only as far as it was copied in above. This copy serves the printout; the simulation
  // gets `shift` and `holdButtons`.
  const ButtonModes modes = shift.hasModes ? shift.modes : ModesFromHoldButtons(holdButtons);

  std::printf("table: %s\n", source.c_str());
  for (const std::string& line : SummariseTable(table)) {
    std::printf("  %s\n", line.c_str());
  }
  for (int set = 0; set < kButtonSets; ++set) {
    const TimedMacroSet& macros = set == 0 ? timed : shift.shifted;
    for (int b = 0; b < kTimedButtons; ++b) {
      // Bit b stands for button b + 1, so a set with `present` 5 prints buttons 1 and 3.
      if ((macros.present & (1u << b)) == 0) {
        continue;
      }
      const ButtonModeEntry& mode = modes.entry[set][b];
      // A tap is left unnamed as the plain case. A button that repeats at 100 ms ends its heading
      // with ", repeat every 100 ms".
      std::string how = ModeOf(mode) == ButtonMode::kTap ? "" : std::string(", ") + ModeName(mode);
      if (ModeRepeats(ModeOf(mode))) {
        how += " every " + std::to_string(IntervalMsOf(mode)) + " ms";
      }
      std::printf("timed macro of %sbutton %d, %u steps, at %u ms a tick%s:\n",
                  set == 0 ? "" : "the shift set's ", b + 1, macros.macro[b].stepCount, periodMs,
                  how.c_str());
      for (const std::string& line : FormatTimeline(macros.macro[b], periodMs, mode)) {
        std::printf("  %s\n", line.c_str());
      }
    }
  }
  // Printed only when the modes come from the side data or --mode. Buttons that tap are left out
  // and the shift set's carry an "s", for example "1 repeat 100 ms, s2 toggle hold".
  if (shift.hasModes) {
    std::string list;
    for (int set = 0; set < kButtonSets; ++set) {
      for (int b = 0; b < kTimedButtons; ++b) {
        const ButtonModeEntry& mode = modes.entry[set][b];
        if (ModeOf(mode) == ButtonMode::kTap) {
          continue;
        }
        list += std::string(list.empty() ? "" : ", ") + (set == 0 ? "" : "s") +
                std::to_string(b + 1) + " " + ModeName(mode);
        if (ModeRepeats(ModeOf(mode))) {
          list += " " + std::to_string(IntervalMsOf(mode)) + " ms";
        }
      }
    }
    std::printf("modes: %s\n", list.empty() ? "every button taps" : list.c_str());
  }
  std::printf("script: %s, until %u ms; a tick every %u ms\n", scriptName.c_str(),
              parsed.script.untilMs, periodMs);
  // Shows --hold as it was given, even where a mode overrides it.
  if (holdButtons != 0) {
    std::string list;
    for (int b = 0; b < 8; ++b) {
      if ((holdButtons & (1u << b)) != 0) {
        list += (list.empty() ? "" : ", ") + std::to_string(b + 1);
      }
    }
    // Each button is one digit, so a list longer than one character names at least two: mask 1
    // gives "1", mask 5 gives "1, 3".
    std::printf("holding: button%s %s\n", list.size() > 1 ? "s" : "", list.c_str());
  }
  // The callback, `timed` and `shift` are passed by reference or pointer and need to last only
  // until this call returns. `shift` already carries the --mode changes, which is how they reach
  // the simulated driver.
  RunSimulation(
      table, parsed.script, [](const std::string& line) { std::printf("%s\n", line.c_str()); },
      periodMs, holdButtons, ownPoll, &timed, &shift);
  return 0;
}
