// An agent platform that records every call as one line of text, in order, and answers from
// settings, texts, driver/joystick presence, the program in front and the files the test sets up.
// Asking for the program in front and reading files are not recorded as calls.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/shift_set_control.h"

#include "agent/agent_platform.h"
#include "common/macro_side_data.h"
#include "common/macro_table.h"
#include "common/shift_set_control.h"
#include "tests/support/memory_profile_files.h"

struct StoredSetting {
  std::uint32_t type;
  std::vector<std::uint8_t> bytes;
};

class FakeAgentPlatform : public AgentPlatform {
 public:
  std::map<std::string, StoredSetting> settings;
  std::map<unsigned, std::string> texts;
  bool driverPresent = false;
  bool lostInCalls = false;  // a kept connection broke in this tick's calls (taken once)
  std::set<std::uint32_t> refusedCodes;  // control codes a present driver answers with a failure
  bool joystickAnswers[2] = {true, true};
  bool answerYes = false;
  std::vector<std::string> calls;
  std::vector<MacroTable> tablesSent;  // every table the driver took, in order
  struct TimedSent {
    TimedMacroSet set;
    std::uint32_t tableCheck;  // the table it names (ByteCheck)
  };
  std::vector<TimedSent> timedSent;  // every set of timed macros sent, in order
  // Every shift set control sent, in order; kept out of `calls`, so that those read as they did
  // for a host without the control, with where in them it came.
  struct ShiftSent {
    ButtonModes modes;
    TimedMacroSet shifted;
    std::uint32_t tableCheck;
    bool whole;
    std::size_t callsBefore;  // calls.size() when it came
  };
  std::vector<ShiftSent> shiftSent;
  std::string foreground;   // the program in front
  IntegrityView integrity;  // the levels Integrity() answers
  bool trayAccepts = true;  // AddTrayIcon succeeds
  MemoryProfileFiles profiles;

  void SetBinary(const std::string& name, std::vector<std::uint8_t> bytes) {
    settings[name] = {kRegBinary, std::move(bytes)};
  }
  void SetDword(const std::string& name, std::uint32_t value) {
    settings[name] = {
        kRegDword,
        {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
  }
  void SetString(const std::string& name, const std::string& text) {
    settings[name] = {kRegString, std::vector<std::uint8_t>(text.begin(), text.end())};
    settings[name].bytes.push_back(0);
  }

  SettingsRead ReadSetting(const char* name, void* buffer, std::uint32_t capacity) override;
  bool ProbeDriver() override;
  bool DriverLostSinceProbe() override { return std::exchange(lostInCalls, false); }
  bool DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) override;
  bool PollJoystick(unsigned id) override;
  int LoadText(unsigned id, char* buffer, int capacity) override;
  void StartTimer(unsigned periodMs) override {
    calls.push_back("timer " + std::to_string(periodMs));
  }
  void StopTimer() override { calls.push_back("stop timer"); }
  bool AddTrayIcon(const char* tip) override {
    calls.push_back(std::string(trayAccepts ? "tray " : "tray refused ") + tip);
    return trayAccepts;
  }
  void ShowBalloon(const char* title, const char* text) override {
    calls.push_back(std::string("balloon ") + title + " | " + text);
  }
  void SetTrayTip(const char* tip) override { calls.push_back(std::string("tip ") + tip); }
  void RemoveTrayIcon() override { calls.push_back("remove tray"); }
  bool AskYesNo(const char* text, const char* caption) override;
  void PostCloseToSelf() override { calls.push_back("post close"); }
  void CloseWindowOfClass(const char* windowClass) override {
    calls.push_back(std::string("close ") + windowClass);
  }
  void DestroySelf() override { calls.push_back("destroy"); }
  void PostQuit(int exitCode) override { calls.push_back("quit " + std::to_string(exitCode)); }
  void StartProgram(const char* program) override {
    calls.push_back(std::string("start ") + program);
  }
  // The folder of the agent's own program; unknown when empty.
  std::string ownFolder = "C:\\Zolvan";
  bool OwnFolder(char* folder, std::size_t capacity) override;
  // The user's own folder; the own folder when empty.
  std::string userFolder;
  std::string UserFolder() override { return userFolder.empty() ? ownFolder : userFolder; }
  void ForegroundProgram(char* name, std::size_t capacity) override;
  IntegrityView Integrity() override { return integrity; }
  ProfileSource& Profiles() override { return profiles; }
};
