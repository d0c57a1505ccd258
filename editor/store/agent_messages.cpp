/*
 * Delivers a message to the agent by lookup and post, tried at most twice; a lookup that finds no
 * window ends it at once.
 */
#include "editor/store/agent_messages.h"

#include "common/names.h"

bool PostToAgent(EditorPlatform& platform, unsigned message, std::intptr_t lParam) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const WindowRef agent = platform.FindWindowByClass(kAgentWindowClass);
    if (agent == 0) {
      return false;
    }
    if (platform.PostToWindow(agent, message, 0, lParam)) {
      return true;
    }
  }
  return false;
}
