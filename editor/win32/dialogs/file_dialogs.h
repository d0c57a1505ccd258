// The platform's common file dialogs for Add Profile (open), Save As (save) and a game's program
// (open), and the save question box.
#pragma once

#include <windows.h>

#include <string>

#include "editor/files/file_command_ui.h"

// Shows the dialog opening in `folder`, listing ".vpr" files; asks before a file that does not
// exist is created. False when cancelled; else the chosen full path.
bool ShowProfileFileDialog(HWND owner, ProfileDialog dialog, const std::string& folder,
                           std::string& path);

// The open dialog for a program: ".exe" files listed under `filterName`, the file must exist. It
// does not change the editor's current folder. False when cancelled; else the chosen full path.
bool ShowProgramFileDialog(HWND owner, const std::string& title, const std::string& filterName,
                           std::string& path);

// Yes / No / Cancel with the question icon.
SaveAnswer AskSaveQuestion(HWND owner, const std::string& text, const std::string& caption);
