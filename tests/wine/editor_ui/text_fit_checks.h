// The text checks of the editor_ui_texts tests: every translated text of a language measured with
// the platform's own text extent in the font of the control that shows it, at the display scale
// the process runs at, must show whole there, in its own letters. Also run at each scale by the
// editor_ui_dpi test.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

// Each language is measured and shown under the system code page its texts are written for, as a
// user of that language runs the editor. Wine takes a process's code page from the locale it was
// started in, so the languages of other code pages have runs of their own (see CMakeLists.txt):
// each names its language in BRANNOC_TEXT_LANGUAGE and starts under its locale.
struct Language {
  DWORD index;
  const char* code;
  bool ownRun;  // another code page than 1252
};
inline constexpr Language kLanguages[] = {
    {0, "en", false}, {1, "fr", false},     {2, "de", false},      {3, "it", false},
    {4, "es", false}, {5, "ru", true},      {6, "pt", false},      {7, "nl", false},
    {8, "ja", true},  {9, "zh-Hant", true}, {11, "zh-Hans", true}, {12, "pt-12", false}};

inline constexpr char kOnlyLanguageVariable[] = "BRANNOC_TEXT_LANGUAGE";

// (language, base ID, control)
using TextException = std::tuple<DWORD, UINT, std::string>;

// Texts that are fixed and may not be shortened, yet do not fit.
const std::set<TextException>& FixedTextExceptions();

// Checks every text of `language` in a main window of its own and in the Add Game dialog; a text
// that does not fit fails the test unless it is a fixed exception, which is added to
// `exceptionsSeen`. `shot` names a picture of the window at rest (empty: none). For a language of
// another code page, the process must run under its locale.
void CheckLanguageTexts(const Language& language, const std::string& shot,
                        std::vector<TextException>& exceptionsSeen);
