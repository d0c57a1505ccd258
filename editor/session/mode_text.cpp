#include "editor/session/mode_text.h"

#include <string_view>

#include "editor/store/filled_text.h"

namespace {

// Between the help and the mode's name: plain ASCII, in every code page alike.
constexpr std::string_view kDash = " - ";

// The text cut to at most `maxBytes` bytes at a blank (the blanks there dropped), or empty.
std::string CutAtBlank(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  const std::size_t blank = text.rfind(' ', maxBytes);
  std::string kept = blank == std::string::npos ? std::string() : text.substr(0, blank);
  while (!kept.empty() && kept.back() == ' ') {
    kept.pop_back();
  }
  return kept;
}

// The text of `mode` among the four (hold, repeat, toggle hold, toggle repeat), filled.
std::string Pick(const ButtonModeEntry& mode, const std::string& hold, const std::string& repeat,
                 const std::string& toggleHold, const std::string& toggleRepeat) {
  switch (ModeOf(mode)) {
    case ButtonMode::kHold:
      return hold;
    case ButtonMode::kRepeat:
      return FilledText(repeat, {std::to_string(IntervalMsOf(mode))});
    case ButtonMode::kToggleHold:
      return toggleHold;
    case ButtonMode::kToggleRepeat:
      return FilledText(toggleRepeat, {std::to_string(IntervalMsOf(mode))});
    case ButtonMode::kTap:
      break;
  }
  return {};
}

}  // namespace

std::string ModeMark(const ButtonModeEntry& mode, const ModeTexts& texts) {
  return Pick(mode, texts.holdMark, texts.repeatMark, texts.toggleMark, texts.toggleRepeatMark);
}

std::string ModeName(const ButtonModeEntry& mode, const ModeTexts& texts) {
  return Pick(mode, texts.holdName, texts.repeatName, texts.toggleHoldName, texts.toggleRepeatName);
}

std::string ModeHoverText(const std::string& help, const ButtonModeEntry& mode,
                          const ModeTexts& texts, std::size_t maxBytes) {
  const std::string name = ModeName(mode, texts);
  if (name.empty()) {
    return CutAtBlank(help, maxBytes);
  }
  if (name.size() >= maxBytes) {
    return CutAtBlank(name, maxBytes);
  }
  // Room for the help and the dash before the name.
  std::string kept = CutAtBlank(help, maxBytes - name.size() - kDash.size());
  while (!kept.empty() && kept.back() == ' ') {
    kept.pop_back();
  }
  return kept.empty() ? name : kept + std::string(kDash) + name;
}
