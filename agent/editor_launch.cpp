/*
 * Finds the agent's own folder and starts the editor from it, giving up silently when either path
 * cannot be had.
 */
#include "agent/editor_launch.h"

#include <cstring>

#include "common/names.h"
#include "common/program_folder.h"

bool InstallFolder(AgentPlatform& platform, char (&folder)[kInstallFolderChars + 1]) {
  std::memset(folder, 0, sizeof folder);
  if (!platform.OwnFolder(folder, sizeof folder)) {
    // A failed call may have left part of a path behind.
    folder[0] = '\0';
    return false;
  }
  return folder[0] != '\0';
}

void StartEditor(AgentPlatform& platform) {
  char folder[kInstallFolderChars + 1];
  if (!InstallFolder(platform, folder)) {
    return;
  }
  const std::string editor = ProgramInFolder(folder, kEditorExe, kProgramPathChars);
  if (!editor.empty()) {
    platform.StartProgram(editor.c_str());
  }
}
