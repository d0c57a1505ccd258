/*
 * Answers the agent from values a test has set and writes most calls down as lines of text, failed
 * ones included. Control payloads are decoded by code, and tables, timed macros and shift sets are
 * also kept whole in their own lists. Texts and the program in front are handed out without a
 * line.
 */
#include "fake_agent_platform.h"

#include <algorithm>
#include <cstring>

#include "common/control_codes.h"
#include "common/timed_macro_control.h"

SettingsRead FakeAgentPlatform::ReadSetting(const char* name, void* buffer,
                                            std::uint32_t capacity) {
  calls.push_back(std::string("read ") + name);
  const auto it = settings.find(name);
  if (it == settings.end()) {
    return {false, 0, 0};
  }
  // Copies what fits but reports the full size, so the caller can tell a cut value: 3000 bytes
  // into 2912 give 2912 copied and 3000 returned.
  const auto& bytes = it->second.bytes;
  std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), capacity));
  return {true, it->second.type, static_cast<std::uint32_t>(bytes.size())};
}

bool FakeAgentPlatform::OwnFolder(char* folder, std::size_t capacity) {
  calls.push_back("own folder");
  // The terminator needs a place too: with a capacity of 256, 255 characters fit and 256 are
  // refused, not cut.
  if (ownFolder.empty() || ownFolder.size() >= capacity) {
    return false;
  }
  std::memcpy(folder, ownFolder.c_str(), ownFolder.size() + 1);
  return true;
}

bool FakeAgentPlatform::ProbeDriver() {
  calls.push_back("probe");
  return driverPresent;
}

bool FakeAgentPlatform::DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) {
  if (!driverPresent) {
    calls.push_back("control failed");
    return false;
  }
  // A refused control is neither decoded nor added to the lists of what was sent.
  if (refusedCodes.count(code) != 0) {
    calls.push_back("control refused " + std::to_string(code));
    return false;
  }
  if (code == IOCTL_SET_MACRO_TABLE && inSize == sizeof(MacroTable)) {
    tablesSent.emplace_back();
    std::memcpy(&tablesSent.back(), in, sizeof(MacroTable));
    calls.push_back("send table");
  } else if (code == IOCTL_SET_TICK_PERIOD && inSize == 4) {
    std::uint32_t value;
    std::memcpy(&value, in, sizeof value);
    calls.push_back("period " + std::to_string(value));
  } else if (code == IOCTL_SET_HOLD_BUTTONS && inSize == 4) {
    std::uint32_t value;
    std::memcpy(&value, in, sizeof value);
    calls.push_back("hold " + std::to_string(value));
  } else if (code == IOCTL_SET_TIMED_MACROS) {
    // The entry is kept even when parsing fails; only the line "timed damaged" tells it apart.
    timedSent.emplace_back();
    std::uint32_t check = 0;
    const bool whole = ParseTimedControl(in, inSize, timedSent.back().set, check);
    timedSent.back().tableCheck = check;
    calls.push_back(whole ? "timed " + std::to_string(timedSent.back().set.present)
                          : "timed damaged");
  } else if (code == IOCTL_SET_SHIFT_SET) {
    shiftSent.emplace_back();
    ShiftSent& sent = shiftSent.back();
    sent.whole = ParseShiftSetControl(in, inSize, sent.modes, sent.shifted, sent.tableCheck);
    // No line is added, so this count is the only trace of the order: 3 means it came after three
    // recorded calls.
    sent.callsBefore = calls.size();
  } else if (code == IOCTL_SET_MACRO_ENABLE && inSize == 4) {
    std::uint32_t value;
    std::memcpy(&value, in, sizeof value);
    calls.push_back("enable " + std::to_string(value));
  } else {
    // A known code with a wrong size can end here as well, and the call still succeeds.
    calls.push_back("unexpected control " + std::to_string(code));
  }
  return true;
}

bool FakeAgentPlatform::PollJoystick(unsigned id) {
  calls.push_back("joystick " + std::to_string(id));
  // The id is tested first, so ids from 2 up fail without reading past the two answers.
  return id < 2 && joystickAnswers[id];
}

int FakeAgentPlatform::LoadText(unsigned id, char* buffer, int capacity) {
  const auto it = texts.find(id);
  if (it == texts.end()) {
    return 0;
  }
  // One place is left for the terminator: 74 characters into a buffer of 64 give 63.
  const int length = std::min<int>(static_cast<int>(it->second.size()), capacity - 1);
  std::memcpy(buffer, it->second.data(), length);
  buffer[length] = '\0';
  return length;
}

bool FakeAgentPlatform::AskYesNo(const char* text, const char* caption) {
  calls.push_back(std::string("ask ") + text + " | " + caption);
  return answerYes;
}

void FakeAgentPlatform::ForegroundProgram(char* name, std::size_t capacity) {
  // A long name is cut, unlike the own folder. Capacity must be at least 1, as the subtraction is
  // unsigned.
  const std::size_t n = std::min(foreground.size(), capacity - 1);
  std::memcpy(name, foreground.data(), n);
  name[n] = '\0';
}
