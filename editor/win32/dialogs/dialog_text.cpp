#include "editor/win32/dialogs/dialog_text.h"

#include "common/language_id.h"
#include "editor/win32/controls/language_text.h"

UINT LanguageDialogId(UINT baseId) {
  const std::uint16_t localized = LanguageResourceId16(ReadLanguageIndex(), baseId);
  if (FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(localized),
                    MAKEINTRESOURCEA(5) /* RT_DIALOG */) != nullptr) {
    return localized;
  }
  return baseId;
}

std::string LanguageText(UINT baseId) {
  char text[256] = {};
  LoadLanguageString(baseId, text, sizeof text);
  return text;
}

std::string Filled(std::string text, std::initializer_list<std::uint32_t> values) {
  int mark = 1;
  for (const std::uint32_t value : values) {
    std::string tag(1, '%');
    tag += std::to_string(mark++);
    const std::size_t at = text.find(tag);
    if (at != std::string::npos) {
      text.replace(at, tag.size(), std::to_string(value));
    }
  }
  return text;
}
