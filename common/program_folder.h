// The installation folder is where the program's own file lies: every program finds the others,
// the game index and the profiles there, whatever the settings say, so that no value a user can
// write decides which program runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The folder of a program from its full file name: everything before the last backslash. Empty
// when the name holds no backslash.
template <class Char>
std::basic_string<Char> FolderOfProgram(std::basic_string_view<Char> programFile) {
  const std::size_t slash = programFile.rfind(Char('\\'));
  return slash == std::basic_string_view<Char>::npos
             ? std::basic_string<Char>()
             : std::basic_string<Char>(programFile.substr(0, slash));
}

// The full name of the program `exe` beside the others in `folder`. Empty when the folder is
// empty or the name would be longer than `maxChars`: a cut name could name another file.
std::string ProgramInFolder(std::string_view folder, std::string_view exe, std::size_t maxChars);

// Where the part of `path` inside `folder` begins: folder.size() when the path is the folder or
// lies in it (the folder followed by a backslash), else npos. The cores hold the folder in the
// ANSI code page, where a character it cannot hold reads '?'; the Win32 layer puts the folder's
// full name back in front of what follows.
template <class Char>
std::size_t PartInsideFolder(std::basic_string_view<Char> path,
                             std::basic_string_view<Char> folder) {
  if (folder.empty() || path.substr(0, folder.size()) != folder) {
    return std::basic_string_view<Char>::npos;
  }
  if (path.size() == folder.size() || path[folder.size()] == Char('\\')) {
    return folder.size();
  }
  return std::basic_string_view<Char>::npos;
}
