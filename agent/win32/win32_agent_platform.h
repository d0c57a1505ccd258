// The agent platform on Win32: the settings key, the driver and joystick links, the agent window,
// its tray icon, timer 1, texts, the exit question, starting the editor from its own folder, the
// program in front and the profile files. The device is opened for each call; the driver host's
// pipe is reached over one connection kept while the agent runs.
#pragma once

#include <windows.h>

#include "agent/agent_platform.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "common/win32/link_pipe_client.h"
#include "common/win32/win32_profile_files.h"

class Win32AgentPlatform : public AgentPlatform {
 public:
  Win32AgentPlatform(HINSTANCE instance, TIMERPROC timerRoutine)
      : instance_(instance), timerRoutine_(timerRoutine) {}
  void SetWindow(HWND window) { window_ = window; }

  SettingsRead ReadSetting(const char* name, void* buffer, std::uint32_t capacity) override;
  bool ProbeDriver() override;
  bool DriverLostSinceProbe() override { return host_.TakeLoss(); }
  bool DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) override;
  bool PollJoystick(unsigned id) override;
  int LoadText(unsigned id, char* buffer, int capacity) override;
  void StartTimer(unsigned periodMs) override;
  void StopTimer() override;
  bool AddTrayIcon(const char* tip) override;
  void ShowBalloon(const char* title, const char* text) override;
  void RemoveTrayIcon() override;
  bool AskYesNo(const char* text, const char* caption) override;
  void PostCloseToSelf() override;
  void CloseWindowOfClass(const char* windowClass) override;
  void DestroySelf() override;
  void PostQuit(int exitCode) override;
  void StartProgram(const char* program) override;
  bool OwnFolder(char* folder, std::size_t capacity) override;
  std::string UserFolder() override;
  void SetTrayTip(const char* tip) override;
  void ForegroundProgram(char* name, std::size_t capacity) override;
  IntegrityView Integrity() override { return integrity_; }
  ProfileSource& Profiles() override { return files_; }

 private:
  HINSTANCE instance_;
  TIMERPROC timerRoutine_;
  HWND window_ = nullptr;
  LinkPipeConnection host_{SessionDriverPipeName()};
  Win32ProfileFiles files_;
  // The process of the last foreground window and its program's file name: a process is asked for
  // its name only when another one comes to the front.
  HWND foregroundWindow_ = nullptr;  // in front at the last tick, with its process below
  DWORD foregroundProcess_ = 0;
  char foregroundName_[MAX_PATH] = {};
  // Its integrity level, the driver host's and our own, read with the name.
  IntegrityView integrity_;
};
