// What the agent's hidden window does with each message it answers. The Win32 dialog procedure
// hands every message here and returns 0.
#pragma once

#include <cstdint>

#include "agent/agent_platform.h"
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
  // Timer 1.
  void OnTimer() { delivery_.AgentTimer(); }
  // The shell restarted: its notification area has lost our icon.
  void OnTaskbarCreated() { AddTrayIcon(); }

  const MapDelivery& delivery() const { return delivery_; }

 private:
  void AddTrayIcon();
  void OnTray(std::intptr_t mouseMessage);
  void AskExit();
  void ShutDown();

  AgentPlatform& platform_;
  std::uint32_t language_;
  MapDelivery delivery_;
};
