#include "editor/win32/controls/language_text.h"

#include "common/win32/settings_reader.h"
#include "editor/skin/language_id.h"

std::uint32_t ReadLanguageIndex() {
  return ReadSettings().language;
}

int LoadLanguageString(UINT baseId, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    return 0;
  }
  buffer[0] = '\0';
  HINSTANCE module = GetModuleHandleA(nullptr);
  const std::uint32_t language = ReadLanguageIndex();
  int length = LoadStringA(module, LocalizedId(language, baseId), buffer, size);
  if (length == 0 && language != 0) {
    length = LoadStringA(module, baseId, buffer, size);
  }
  return length;
}

bool LoadLanguageMenu(CMenu& menu, UINT baseId) {
  const std::uint32_t language = ReadLanguageIndex();
  if (menu.Load(LocalizedResourceId(language, baseId))) {
    return true;
  }
  return language != 0 && menu.Load(baseId);
}
