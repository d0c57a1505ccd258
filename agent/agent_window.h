// What the agent's hidden window does with each message it answers. The Win32 dialog procedure
// hands every message here and returns 0.
#pragma once

#include <cstdint>

#include "agent/agent_platform.h"
#include "agent/agent_texts.h"
#include "agent/foreground_profile.h"
#include "agent/map_delivery.h"

// The system's message numbers the agent answers.
inline constexpr unsigned kWmDestroy = 0x0002;
inline constexpr unsigned kWmClose = 0x0010;
inline constexpr unsigned kWmInitDialog = 0x0110;
inline constexpr unsigned kWmLButtonDblClk = 0x0203;
inline constexpr unsigned kWmRButtonUp = 0x0205;

inline constexpr unsigned kTrayIconId = 103;

class AgentWindow {
 public:
  AgentWindow(AgentPlatform& platform, std::uint32_t language)
      : platform_(platform), language_(language), delivery_(platform) {}

  void OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Timer 1: the table follows the program in front, then the driver watch and joystick poll.
  void OnTimer();
  // The shell restarted: its notification area has lost our icon.
  void OnTaskbarCreated() { AddTrayIcon(); }

  const MapDelivery& delivery() const { return delivery_; }
  const ForegroundProfile& follower() const { return follower_; }

  // The tray tip: the agent's name while the published map is in use; else the game, its player
  // and the agent's name, or that the game's profile could not be read. Cut to 63 characters.
  void MakeTip(char (&tip)[kTrayTipMaxChars + 1]);

 private:
  void AddTrayIcon();
  void UpdateTrayTip();
  void OnTray(std::intptr_t mouseMessage);
  void AskExit();
  void ShutDown();

  AgentPlatform& platform_;
  std::uint32_t language_;
  MapDelivery delivery_;
  ForegroundProfile follower_{platform_, delivery_};
};
