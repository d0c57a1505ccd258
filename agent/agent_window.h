// What the agent's hidden window does with each message it answers. The Win32 dialog procedure
// hands every message here and returns 0.
#pragma once

#include <cstdint>

#include "agent/agent_platform.h"
#include "agent/agent_texts.h"
#include "agent/elevation_notice.h"
#include "agent/foreground_profile.h"
#include "agent/map_delivery.h"

// The system's message numbers the agent answers.
inline constexpr unsigned kWmDestroy = 0x0002;
inline constexpr unsigned kWmClose = 0x0010;
inline constexpr unsigned kWmInitDialog = 0x0110;
inline constexpr unsigned kWmLButtonDblClk = 0x0203;
inline constexpr unsigned kWmRButtonUp = 0x0205;

inline constexpr unsigned kTrayIconId = 103;
// While the tray icon could not be added, it is tried again every this many timer ticks (about a
// second).
inline constexpr unsigned kTrayRetryTicks = 8;

class AgentWindow {
 public:
  AgentWindow(AgentPlatform& platform, std::uint32_t language)
      : platform_(platform), language_(language), delivery_(platform) {}

  void OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Timer 1: the table follows the program in front, the warning follows its integrity level, a
  // tray icon not added yet is tried again, then the driver watch and joystick poll.
  void OnTimer();
  // The shell restarted: its notification area has lost our icon.
  void OnTaskbarCreated() { AddTrayIcon(); }
  bool trayAdded() const { return trayAdded_; }
  const ElevationNotice& notice() const { return notice_; }

  const MapDelivery& delivery() const { return delivery_; }
  const ForegroundProfile& follower() const { return follower_; }

  // The tray tip: that the buttons cannot type into the program in front while it runs at a
  // higher level; else the agent's name while the published map is in use; else the game, its
  // player and the agent's name, or that the game's profile could not be read. Cut to 63
  // characters.
  void MakeTip(char (&tip)[kTrayTipMaxChars + 1]);

 private:
  void AddTrayIcon();
  void UpdateTrayTip();
  void FollowIntegrity();
  void OnTray(std::intptr_t mouseMessage);
  void AskExit();
  void ShutDown();

  AgentPlatform& platform_;
  std::uint32_t language_;
  MapDelivery delivery_;
  ForegroundProfile follower_{platform_, delivery_};
  ElevationNotice notice_;
  bool trayAdded_ = false;
  unsigned trayWait_ = 0;  // timer ticks since the last try, while the icon is not there
};
