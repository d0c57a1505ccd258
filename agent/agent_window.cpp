/*
 * Turns window messages and timer ticks into calls on the map delivery, the foreground follower,
 * the elevation notice and the platform. Start-up reads and converts the map but sends nothing;
 * the timer does that, since the delivery begins with a re-arm pending. The tip is rebuilt from
 * the follower's status and the notice whenever either reports a change. A close message shuts
 * things down, and the quit itself waits for the destroy message.
 */
#include "agent/agent_window.h"

#include <string>

#include "agent/agent_texts.h"
#include "agent/editor_launch.h"
#include "common/messages.h"
#include "common/names.h"

void AgentWindow::OnMessage(unsigned message, std::uintptr_t /*wParam*/, std::intptr_t lParam) {
  switch (message) {
    case kWmInitDialog:
      AddTrayIcon();
      delivery_.ReadButtonMap();
      delivery_.ConvertButtonMap();
      platform_.StartTimer(kAgentTimerPeriodMs);
      break;
    case WM_AGENT_RELOAD:
      delivery_.ReadButtonMap();
      delivery_.ConvertButtonMap();
      delivery_.SendMacroTable();
      // The published table has just replaced any game's table, so the follower forgets its
      // program and the next tick can put the game's table back.
      if (follower_.OnPublishedSent()) {
        UpdateTrayTip();
      }
      break;
    case WM_AGENT_ENABLE:
      if (lParam == 0 || lParam == 1) {
        delivery_.SetMacroEnable(static_cast<std::uint32_t>(lParam));
      }
      break;
    case WM_AGENT_TRAY:
      OnTray(lParam);
      break;
    case kWmClose:
      ShutDown();
      break;
    case kWmDestroy:
      platform_.RemoveTrayIcon();
      platform_.PostQuit(0);
      break;
    default:
      break;
  }
}

void AgentWindow::OnTimer() {
  if (follower_.OnTick()) {
    UpdateTrayTip();
  }
  // Must follow the follower's tick: it uses the program name stored there, and Integrity()
  // describes the process that ForegroundProgram last saw.
  FollowIntegrity();
  // Eight ticks of 124 ms make 992 ms between tries; AddTrayIcon restarts the count whether or not
  // it succeeds.
  if (!trayAdded_ && ++trayWait_ >= kTrayRetryTicks) {
    AddTrayIcon();
  }
  delivery_.AgentTimer();
}

void AgentWindow::FollowIntegrity() {
  const ElevationNotice::Step step =
      notice_.Update(follower_.program(), KeysRefusedInFront(platform_.Integrity()), trayAdded_);
  if (step.tipChanged) {
    UpdateTrayTip();
  }
  if (step.balloon) {
    char name[kTextBufferChars];
    char text[kTextBufferChars];
    LoadAgentText(platform_, language_, kTextTrayTip, name);
    LoadAgentText(platform_, language_, kTextElevatedBalloon, text);
    // The balloon holds 255 characters of text and 63 of title, as many as the tip.
    char title[kTrayTipMaxChars + 1];
    MakeTrayTip(name, title);
    platform_.ShowBalloon(title,
                          WithProgramName(text, notice_.program(), kTextBufferChars - 1).c_str());
  }
}

void AgentWindow::MakeTip(char (&tip)[kTrayTipMaxChars + 1]) {
  char text[kTextBufferChars];
  if (notice_.warning()) {
    LoadAgentText(platform_, language_, kTextElevatedTip, text);
    MakeTrayTip(WithProgramName(text, notice_.program(), kTrayTipMaxChars).c_str(), tip);
    return;
  }
  const FollowStatus& status = follower_.Status();
  LoadAgentText(platform_, language_,
                status.kind == FollowKind::kUnreadable ? kTextProfileUnreadable : kTextTrayTip,
                text);
  std::string shown = text;
  // Game "Quest" with player "P1" gives "Quest: P1 - " and then the loaded text. The names go
  // first, so the cut to 63 characters takes the end of the text before them.
  if (status.kind != FollowKind::kPublished) {
    std::string names = status.game;
    if (status.player[0] != '\0') {
      names = names + ": " + status.player;
    }
    shown = names + " - " + shown;
  }
  MakeTrayTip(shown.c_str(), tip);
}

void AgentWindow::AddTrayIcon() {
  char tip[kTrayTipMaxChars + 1];
  MakeTip(tip);
  trayAdded_ = platform_.AddTrayIcon(tip);
  trayWait_ = 0;
}

void AgentWindow::UpdateTrayTip() {
  if (!trayAdded_) {
    return;  // the icon, when added, gets the tip of that moment
  }
  char tip[kTrayTipMaxChars + 1];
  MakeTip(tip);
  platform_.SetTrayTip(tip);
}

void AgentWindow::OnTray(std::intptr_t mouseMessage) {
  if (mouseMessage == kWmLButtonDblClk) {
    StartEditor(platform_);
  } else if (mouseMessage == kWmRButtonUp) {
    AskExit();
  }
}

void AgentWindow::AskExit() {
  char text[kTextBufferChars];
  char caption[kTextBufferChars];
  LoadAgentText(platform_, language_, kTextExitQuestion, text);
  LoadAgentText(platform_, language_, kTextExitCaption, caption);
  // Yes only posts a close, so this exit runs through the same ShutDown as any other close
  // message.
  if (platform_.AskYesNo(text, caption)) {
    platform_.PostCloseToSelf();
  }
}

void AgentWindow::ShutDown() {
  // The timer stops after the macros are turned off because a later tick with a re-arm pending
  // would enable them again.
  delivery_.SetMacroEnable(0);
  platform_.StopTimer();
  platform_.CloseWindowOfClass(kEditorWindowClass);
  platform_.DestroySelf();
}
