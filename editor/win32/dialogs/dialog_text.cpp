/*
 * Finds the dialog template for the current language among the program's own resources, and turns
 * numbers into decimal text for a message's placeholders.
 */
#include "editor/win32/dialogs/dialog_text.h"

#include <vector>

#include "common/language_id.h"
#include "editor/store/filled_text.h"
#include "editor/win32/controls/language_text.h"

UINT LanguageDialogId(UINT baseId) {
  const std::uint16_t localized = LanguageResourceId16(ReadLanguageIndex(), baseId);
  // The localized id is only computed, so it is looked up before a dialog is created from it.
  if (FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(localized),
                    MAKEINTRESOURCEA(5) /* RT_DIALOG */) != nullptr) {
    return localized;
  }
  return baseId;
}

std::string Filled(std::string text, std::initializer_list<std::uint32_t> values) {
  std::vector<std::string> shown;
  for (const std::uint32_t value : values) {
    shown.push_back(std::to_string(value));
  }
  return FilledText(text, shown);
}
