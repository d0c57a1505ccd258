// The agent's platform in the simulator: its driver link calls the simulated driver directly and
// its joystick polls run the driver's poll routine, so the simulator runs the agent's own
// map-delivery core. The simulated agent has no settings, window, tray, texts, processes, program
// in front or profile files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "agent/agent_platform.h"
#include "driver/driver.h"

class SimAgentPlatform final : public AgentPlatform {
 public:
  // `poll` sees each joystick poll's id, its result and the record it filled.
  using PollSeen = std::function<void(unsigned id, std::uint32_t result, const PollRecord& record)>;

  SimAgentPlatform(JoystickDriver& driver, const JoystickRoutines& registered, PollSeen poll)
      : driver_(driver), registered_(registered), poll_(std::move(poll)) {}

  SettingsRead ReadSetting(const char* name, void* buffer, std::uint32_t capacity) override;
  bool ProbeDriver() override { return true; }
  bool DriverLostSinceProbe() override { return false; }  // the simulated driver stays
  bool DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) override;
  bool PollJoystick(unsigned id) override;
  int LoadText(unsigned id, char* buffer, int capacity) override;
  void StartTimer(unsigned /*periodMs*/) override {}
  void StopTimer() override {}
  bool AddTrayIcon(const char* /*tip*/) override { return true; }
  void ShowBalloon(const char* /*title*/, const char* /*text*/) override {}
  void RemoveTrayIcon() override {}
  bool AskYesNo(const char* /*text*/, const char* /*caption*/) override { return false; }
  void PostCloseToSelf() override {}
  void CloseWindowOfClass(const char* /*windowClass*/) override {}
  void DestroySelf() override {}
  void PostQuit(int /*exitCode*/) override {}
  void StartProgram(const char* /*program*/) override {}
  bool OwnFolder(char* folder, std::size_t /*capacity*/) override {
    folder[0] = '\0';
    return false;
  }
  std::string UserFolder() override { return {}; }
  void SetTrayTip(const char* /*tip*/) override {}
  void ForegroundProgram(char* name, std::size_t /*capacity*/) override { name[0] = '\0'; }
  IntegrityView Integrity() override { return {}; }
  ProfileSource& Profiles() override { return noFiles_; }

 private:
  JoystickDriver& driver_;
  const JoystickRoutines& registered_;
  PollSeen poll_;
  NoProfileFiles noFiles_;
};
