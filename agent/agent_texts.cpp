/*
 * Fetches the agent's texts through the platform and cuts them to the space where they are shown.
 * LoadAgentText wraps the platform in a source that lives for one call, so the shared loader
 * chooses the string and the platform only looks up ids. The other helpers work on text already
 * loaded.
 */
#include "agent/agent_texts.h"

#include <cstring>

#include "common/language_text.h"
#include "common/names.h"

std::uint32_t ReadLanguage(AgentPlatform& platform) {
  std::uint32_t value = 0;
  const SettingsRead read = platform.ReadSetting(kValueLanguage, &value, sizeof value);
  // The size is the value's whole size, so a longer value is refused even though its first four
  // bytes were copied.
  if (!read.found || read.type != kRegDword || read.size != sizeof value) {
    return 0;
  }
  return value;
}

namespace {

// The agent platform's string table as a source for the one loader.
class AgentTextSource final : public TextSource {
 public:
  explicit AgentTextSource(AgentPlatform& platform) : platform_(platform) {}
  int Load(std::uint32_t id, char* buffer, int capacity) override {
    return platform_.LoadText(id, buffer, capacity);
  }

 private:
  AgentPlatform& platform_;
};

}  // namespace

void LoadAgentText(AgentPlatform& platform, std::uint32_t language, unsigned base,
                   char (&buffer)[kTextBufferChars]) {
  AgentTextSource source(platform);
  LoadLanguageText(source, language, base, buffer, kTextBufferChars);
}

void MakeTrayTip(const char* text, char (&tip)[kTrayTipMaxChars + 1]) {
  const std::size_t length = strnlen(text, kTrayTipMaxChars);
  std::memcpy(tip, text, length);
  tip[length] = '\0';
}

std::string WithProgramName(const char* text, const char* program, std::size_t maxChars) {
  const std::string whole = text;
  const std::size_t at = whole.find("%s");
  if (at == std::string::npos) {
    return whole.substr(0, maxChars);
  }
  const std::size_t rest = whole.size() - 2;
  std::string name = program;
  if (rest + name.size() > maxChars) {
    // With maxChars 63 and 50 characters around the mark, a 20-character name keeps 13. When the
    // rest alone reaches the limit the name is dropped, as the unsigned subtraction would wrap.
    name.resize(rest < maxChars ? maxChars - rest : 0);
  }
  return (whole.substr(0, at) + name + whole.substr(at + 2)).substr(0, maxChars);
}
