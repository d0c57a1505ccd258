// The folder of this process's own program file: the installation folder (common/program_folder.h).
#pragma once

#include <string>
#include <string_view>

// The folder in full, as the system names it (UTF-16); empty when it cannot be told.
std::wstring OwnFolderWide();

// The same in the ANSI code page, the form the cores join names to; a character the code page
// cannot hold becomes '?', which no real path holds.
std::string OwnFolderAnsi();

// A path the cores built, as the system takes it: the own folder's or the user's folder's
// (user_folder.h) ANSI form at its start becomes the folder's full name, the rest is converted from
// the ANSI code page.
std::wstring SystemPath(const std::string& path);

// A path the system gave (a file dialog's choice), in the cores' form: the inverse of SystemPath.
std::string CorePath(const std::wstring& path);

// A message for the user: each mention of either folder's ANSI form shows the folder whole.
std::wstring ShownText(const std::string& text);

// Conversions with the ANSI code page (no best fit: a character it cannot hold becomes '?').
std::wstring WidenAnsi(std::string_view text);
std::string NarrowToAnsi(std::wstring_view text);
