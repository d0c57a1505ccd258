// What the agent needs from the system: settings, the driver and joystick links, its window,
// the tray icon, texts, a question box, starting a program, the program in front and the files of
// the profiles. The Win32 front implements it; tests implement it with recorders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "agent/integrity_level.h"
#include "common/profiles/profile_source.h"

// Registry value types, as the platform numbers them.
inline constexpr std::uint32_t kRegString = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct SettingsRead {
  bool found;          // the key opened and the value exists
  std::uint32_t type;  // the value's registry type
  std::uint32_t size;  // the value's whole size in bytes, also when more than was copied
};

class AgentPlatform {
 public:
  virtual ~AgentPlatform() = default;

  // Opens the settings key for reading, reads the named value and closes the key. Copies the
  // first min(size, capacity) bytes of the value into buffer.
  virtual SettingsRead ReadSetting(const char* name, void* buffer, std::uint32_t capacity) = 0;

  // Opens the driver and closes it again; true when it could be opened. A connection kept to the
  // driver host is taken as whole here, without asking the host, until a call on it fails.
  virtual bool ProbeDriver() = 0;
  // Whether a connection kept to the driver broke in a call since the last probe; once.
  virtual bool DriverLostSinceProbe() = 0;
  // Opens the driver, makes one control call with no output and closes it; true when the call
  // succeeded (false also when the driver could not be opened).
  virtual bool DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) = 0;
  // Polls joystick id asking for every value; true when it answered.
  virtual bool PollJoystick(unsigned id) = 0;

  // Texts: copies string `id` into buffer (NUL-terminated); returns its length, 0 when missing.
  virtual int LoadText(unsigned id, char* buffer, int capacity) = 0;

  virtual void StartTimer(unsigned periodMs) = 0;
  virtual void StopTimer() = 0;
  // Adds the tray icon with the given tip (at most 63 characters); false when the notification
  // area did not take it (the taskbar is not up yet at sign-in). True also when it was there.
  virtual bool AddTrayIcon(const char* tip) = 0;
  // A balloon over the tray icon with a warning sign.
  virtual void ShowBalloon(const char* title, const char* text) = 0;
  // Changes the tip of the icon added before.
  virtual void SetTrayTip(const char* tip) = 0;
  virtual void RemoveTrayIcon() = 0;
  // Shows the exit question over the agent window; true when the answer was Yes.
  virtual bool AskYesNo(const char* text, const char* caption) = 0;
  virtual void PostCloseToSelf() = 0;
  // If a window of the class exists, posts it WM_CLOSE: its owner may ask a question first, or
  // hang, and the agent does not wait for either.
  virtual void CloseWindowOfClass(const char* windowClass) = 0;
  virtual void DestroySelf() = 0;
  virtual void PostQuit(int exitCode) = 0;
  // Starts the program (a full file name, run with no arguments) and does not wait for it. It
  // never gets more than the signed-in user's ordinary rights: an elevated agent has the desktop
  // shell start it, or starts nothing.
  virtual void StartProgram(const char* program) = 0;
  // Copies the folder of the agent's own program file, NUL-terminated; false when it cannot be
  // told or does not fit.
  virtual bool OwnFolder(char* folder, std::size_t capacity) = 0;
  // The user's own folder, which holds the game index and "profile\"
  // (common/profiles/user_profiles.h); at the first call of a run, a folder with no index yet gets
  // the installation's copied in. Empty when it cannot be told.
  virtual std::string UserFolder() = 0;

  // The file name (no folder) of the program that owns the foreground window, NUL-terminated and
  // cut to fit; empty when no window is in front or its program cannot be told. Called on every
  // tick, so it is cheap while the same window stays in front.
  virtual void ForegroundProgram(char* name, std::size_t capacity) = 0;
  // The integrity levels of the process ForegroundProgram last saw in front, of the driver host
  // and of the agent; read when another process comes to the front, so cheap on every tick.
  virtual IntegrityView Integrity() = 0;
  // The game index and the profiles: the user's own and the installation's default profiles.
  virtual ProfileSource& Profiles() = 0;
};
