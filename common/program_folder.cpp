/*
 * Joins a folder and a program name within a length limit.
 */
#include "common/program_folder.h"

std::string ProgramInFolder(std::string_view folder, std::string_view exe, std::size_t maxChars) {
  // The 1 is the backslash: "C:\A" and "b.exe" need 10.
  if (folder.empty() || folder.size() + 1 + exe.size() > maxChars) {
    return {};
  }
  std::string program(folder);
  program += '\\';
  program += exe;
  return program;
}
