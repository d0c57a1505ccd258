/*
 * Loads strings and menus in the language the settings name. Each load reads the language index
 * first, so a changed setting applies from the next load on without any notice to this code.
 * Strings leave the choice of language to LoadResourceText, while menus make their own second
 * attempt in English.
 */
#include "editor/win32/controls/language_text.h"

#include "common/language_id.h"
#include "common/names.h"
#include "common/win32/settings_reader.h"
#include "common/win32/resource_text.h"
#include "editor/store/string_ids.h"
#include "editor/win32/res/resource.h"

// The resource script and the loaders must agree on the language rule, and the store's text IDs
// must name the strings the resource header gives those numbers.
static_assert(EDITOR_LANGUAGE_ID_STEP == kLanguageIdStep);
static_assert(kTextWarningCaption == IDS_WARNING_CAPTION);
static_assert(kTextCannotOpen == IDS_CANNOT_OPEN);
static_assert(kTextErrorCaption == IDS_ERROR_CAPTION);
static_assert(kTextCannotCreate == IDS_CANNOT_CREATE);
static_assert(kTextNone == IDS_NONE);
static_assert(kTextKeptEntries == IDS_KEPT_ENTRIES);
static_assert(kTextKeptEmptyName == IDS_KEPT_EMPTY_NAME);
static_assert(kTextKeptReservedName == IDS_KEPT_RESERVED_NAME);
static_assert(kTextKeptNotAFileName == IDS_KEPT_NOT_A_FILE_NAME);
static_assert(kTextKeptSamePlayer == IDS_KEPT_SAME_PLAYER);
static_assert(kTextKeptTooManyPlayers == IDS_KEPT_TOO_MANY_PLAYERS);
static_assert(kTextKeptSameGame == IDS_KEPT_SAME_GAME);
static_assert(kTextKeptTooManyGames == IDS_KEPT_TOO_MANY_GAMES);
static_assert(kTextGameProgramHint == IDS_HINT_GAME_PROGRAM);
static_assert(kTextProgramDialogTitle == IDS_PROGRAM_DIALOG_TITLE);
static_assert(kTextProgramFilter == IDS_PROGRAM_FILTER);
static_assert(kTextOtherAccount == IDS_OTHER_ACCOUNT);
static_assert(kTextOtherAccountAdvice == IDS_OTHER_ACCOUNT_ADVICE);

std::uint32_t ReadLanguageIndex() {
  return ReadSettings().language;
}

int LoadLanguageString(UINT baseId, char* buffer, int size) {
  // A null module name means the running program, whose resources hold the strings.
  return LoadResourceText(GetModuleHandleA(nullptr), ReadLanguageIndex(), baseId, buffer, size);
}

std::string LanguageText(UINT baseId) {
  // Starts zeroed, so the result is an empty string if nothing is written.
  char text[256] = {};
  LoadLanguageString(baseId, text, sizeof text);
  return text;
}

bool LoadLanguageMenu(CMenu& menu, UINT baseId) {
  const std::uint32_t language = ReadLanguageIndex();
  if (menu.Load(LanguageResourceId16(language, baseId))) {
    return true;
  }
  // English is tried only if the index did not already resolve to it; otherwise this would repeat
  // the load that just failed. False means neither menu could be loaded.
  return ResourceLanguage(language) != kEnglish &&
         menu.Load(LanguageResourceId16(kEnglish, baseId));
}
