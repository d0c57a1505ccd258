#include "editor/win32/controls/mode_texts.h"

#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

ModeTexts LanguageModeTexts() {
  // Panels measure their text at every fit and paint: the strings are loaded once per language,
  // not eight resource loads each time.
  static std::uint32_t cachedLanguage = 0xFFFFFFFF;
  static ModeTexts cached;
  const std::uint32_t language = ReadLanguageIndex();
  if (language == cachedLanguage) {
    return cached;
  }
  ModeTexts texts;
  texts.holdMark = LanguageText(IDS_HOLD_MARK);
  texts.repeatMark = LanguageText(IDS_MODE_MARK_REPEAT);
  texts.toggleMark = LanguageText(IDS_MODE_MARK_TOGGLE);
  texts.toggleRepeatMark = LanguageText(IDS_MODE_MARK_TOGGLE_REPEAT);
  texts.holdName = LanguageText(IDS_MODE_NAME_HOLD);
  texts.repeatName = LanguageText(IDS_MODE_NAME_REPEAT);
  texts.toggleHoldName = LanguageText(IDS_MODE_NAME_TOGGLE_HOLD);
  texts.toggleRepeatName = LanguageText(IDS_MODE_NAME_TOGGLE_REPEAT);
  cached = texts;
  cachedLanguage = language;
  return texts;
}
