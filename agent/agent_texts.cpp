#include "agent/agent_texts.h"

#include <cstring>

#include "common/names.h"

std::uint32_t ReadLanguage(AgentPlatform& platform) {
  std::uint32_t value = 0;
  const SettingsRead read = platform.ReadSetting(kValueLanguage, &value, sizeof value);
  if (!read.found || read.type != kRegDword || read.size != sizeof value) {
    return 0;
  }
  return value;
}

std::uint32_t TextLanguage(std::uint32_t language) {
  return (language > 12 || language == 10) ? 0 : language;
}

unsigned TextId(std::uint32_t language, unsigned base) {
  return TextLanguage(language) * 1000 + base;
}

void LoadAgentText(AgentPlatform& platform, std::uint32_t language, unsigned base,
                   char (&buffer)[kTextBufferChars]) {
  if (platform.LoadText(TextId(language, base), buffer, kTextBufferChars) <= 0) {
    buffer[0] = '\0';  // a missing string shows as an empty text
  }
  buffer[kTextBufferChars - 1] = '\0';
}

void MakeTrayTip(const char* text, char (&tip)[kTrayTipMaxChars + 1]) {
  const std::size_t length = strnlen(text, kTrayTipMaxChars);
  std::memcpy(tip, text, length);
  tip[length] = '\0';
}
