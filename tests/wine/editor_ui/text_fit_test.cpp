// Every translated text of every language, measured in the font of the control that shows it with
// the platform's own text extent, must show whole there, in its own letters (text_fit_checks.h).
// The pictures of the main window at rest, one per language, are taken on the way
// (tests/wine/editor_ui/make_language_sheet.sh).
#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/editor_ui/text_fit_checks.h"
#include "tests/wine/support/wine_test.h"

WT_TEST(EveryTranslatedTextFitsItsControl) {
  char only[32] = {};
  const bool oneLanguage = GetEnvironmentVariableA(kOnlyLanguageVariable, only, sizeof only) != 0;
  std::vector<TextException> exceptionsSeen;
  std::printf("language, string, control, measured (wrapped) size in the room it has:\n");
  for (const Language& language : kLanguages) {
    if (oneLanguage ? std::string(only) != language.code : language.ownRun) {
      continue;
    }
    // The window at rest, for the sheet of languages.
    CheckLanguageTexts(language, std::string("editor-main-") + language.code, exceptionsSeen);
  }
  SetLanguage(0);
  if (oneLanguage) {
    return;
  }
  // The list of fixed texts that do not fit holds exactly those: none is stale.
  for (const auto& exception : FixedTextExceptions()) {
    bool seen = false;
    for (const auto& s : exceptionsSeen) {
      seen = seen || s == exception;
    }
    wt::Case c("exception: language " + std::to_string(std::get<0>(exception)) + ", string " +
               std::to_string(std::get<1>(exception)));
    WT_CHECK(seen);
  }
}
