/*
 * Turns script text into a list of timed events and an end time, stopping at the first error. Each
 * line is cut into words, and a LineParser made for that line checks them one by one, leaving a
 * message when a check fails. ParseScript adds the line number to that message and keeps the rules
 * that span lines: times do not go back, and 'until' comes at most once and not before the last
 * event.
 */
#include "simulator/script.h"

#include <cstddef>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // Without a '#', find gives npos and substr keeps the whole line. Reading by words also drops a
  // carriage return at the end of the line.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// Whole decimal number up to `max`; no sign, no exponent, no trailing text.
bool ParseNumber(const std::string& word, std::uint32_t max, std::uint32_t& value) {
  // Ten digits at most keep the sum below far inside 64 bits, so it cannot wrap before it is
  // compared with `max`. Leading zeros count towards the ten.
  if (word.empty() || word.size() > 10) {
    return false;
  }
  std::uint64_t v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') {
      return false;
    }
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > max) {
    return false;
  }
  value = static_cast<std::uint32_t>(v);
  return true;
}

// Checks the words of one line by position. Each check returns false with `error` set, so checks
// chain with && and the first failure's message stands. `words` is a reference and must outlive
// the parser.
struct LineParser {
  const std::vector<std::string>& words;
  std::string error;

  bool Fail(const std::string& message) {
    error = message;
    return false;
  }

  bool Time(std::size_t at, std::uint32_t& ms) {
    if (at >= words.size()) {
      return Fail("missing time in ms");
    }
    if (!ParseNumber(words[at], kMaxScriptMs, ms)) {
      return Fail("time '" + words[at] + "' is not a whole number of ms from 0 to " +
                  std::to_string(kMaxScriptMs));
    }
    return true;
  }

  bool Index(std::size_t at, const char* what, std::uint32_t low, std::uint32_t high, int& out) {
    std::uint32_t v = 0;
    if (at >= words.size() || !ParseNumber(words[at], high, v) || v < low) {
      return Fail(std::string(what) + " must be " + std::to_string(low) + " to " +
                  std::to_string(high));
    }
    out = static_cast<int>(v);
    return true;
  }

  // `count` is how many words the command takes; words[count] is then the first one too many.
  bool End(std::size_t count) {
    if (words.size() > count) {
      return Fail("unexpected '" + words[count] + "' at the end");
    }
    return true;
  }

  bool Event(ScriptEvent& event) {
    if (!Time(1, event.ms)) {
      return false;
    }
    if (words.size() < 3) {
      return Fail("missing action: press, release, axis or shift");
    }
    const std::string& action = words[2];
    if (action == "press" || action == "release") {
      event.action = action == "press" ? ScriptAction::kPress : ScriptAction::kRelease;
      return Index(3, "button", 1, 4, event.index) && End(4);
    }
    if (action == "shift") {
      if (words.size() < 4 || (words[3] != "down" && words[3] != "up")) {
        return Fail("shift takes 'down' or 'up'");
      }
      event.action = words[3] == "down" ? ScriptAction::kShiftDown : ScriptAction::kShiftUp;
      return End(4);
    }
    if (action == "axis") {
      event.action = ScriptAction::kAxis;
      if (!Index(3, "axis", 0, 3, event.index)) {
        return false;
      }
      if (words.size() < 5) {
        return Fail("missing axis length in reads (or 'stuck')");
      }
      if (words[4] == "stuck") {
        event.stuck = true;
      } else if (!ParseNumber(words[4], kMaxAxisReads, event.reads)) {
        return Fail("axis length '" + words[4] + "' must be 0 to " + std::to_string(kMaxAxisReads) +
                    " reads, or 'stuck'");
      }
      return End(5);
    }
    return Fail("unknown action '" + action + "': expected press, release, axis or shift");
  }
};

}  // namespace

ScriptResult ParseScript(const std::string& text) {
  ScriptResult result;
  bool haveUntil = false;
  int untilLine = 0;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
      continue;
    }
    LineParser parser{words, {}};
    // Returns a copy of `result` with `ok` still false; the events read before the bad line are
    // still in it.
    auto fail = [&](const std::string& message) {
      result.error = "line " + std::to_string(lineNumber) + ": " + message;
      return result;
    };
    if (words[0] == "at") {
      ScriptEvent event;
      event.line = lineNumber;
      if (!parser.Event(event)) {
        return fail(parser.error);
      }
      // Equal times pass and keep their written order. The simulation walks the events with a
      // single index, so an event out of order would hold up those behind it.
      if (!result.script.events.empty() && event.ms < result.script.events.back().ms) {
        return fail("time " + std::to_string(event.ms) + " comes before the previous event's " +
                    std::to_string(result.script.events.back().ms));
      }
      result.script.events.push_back(event);
    } else if (words[0] == "until") {
      if (haveUntil) {
        return fail("second 'until' (first on line " + std::to_string(untilLine) + ")");
      }
      if (!parser.Time(1, result.script.untilMs) || !parser.End(2)) {
        return fail(parser.error);
      }
      haveUntil = true;
      untilLine = lineNumber;
    } else {
      return fail("unknown command '" + words[0] + "': expected 'at' or 'until'");
    }
  }
  // Checked after the loop because 'until' may stand before later events. Without one, a last
  // event at 1440 ms ends the run at 1940. A script with no events counts from 0.
  const std::uint32_t last = result.script.events.empty() ? 0 : result.script.events.back().ms;
  if (haveUntil && result.script.untilMs < last) {
    result.error = "line " + std::to_string(untilLine) + ": 'until " +
                   std::to_string(result.script.untilMs) + "' ends the run before the event at " +
                   std::to_string(last);
    return result;
  }
  if (!haveUntil) {
    result.script.untilMs = last + kDefaultRunOnMs;  // cannot overflow: last <= kMaxScriptMs
  }
  result.ok = true;
  return result;
}
