#include "agent/editor_launch.h"

#include <cstring>

#include "common/names.h"

bool MakeEditorCommandLine(const char* path, char (&commandLine)[kCommandLineChars + 1]) {
  commandLine[0] = '\0';
  const std::size_t pathLength = std::strlen(path);
  const std::size_t exeLength = std::strlen(kEditorExe);
  const std::size_t total = 1 + pathLength + 1 + exeLength + 1;  // quote, path, \, exe, quote
  if (pathLength == 0 || total > kCommandLineChars) {
    return false;
  }
  char* out = commandLine;
  *out++ = '"';
  std::memcpy(out, path, pathLength);
  out += pathLength;
  *out++ = '\\';
  std::memcpy(out, kEditorExe, exeLength);
  out += exeLength;
  *out++ = '"';
  *out = '\0';
  return true;
}

bool ReadInstallPath(AgentPlatform& platform, char (&path)[kPathValueBytes + 1]) {
  std::memset(path, 0, sizeof path);
  const SettingsRead read = platform.ReadSetting(kValuePath, path, kPathValueBytes);
  if (!read.found || read.type != kRegString || read.size > kPathValueBytes) {
    path[0] = '\0';
    return false;
  }
  path[kPathValueBytes] = '\0';  // the stored string need not end in NUL
  return path[0] != '\0';
}

void StartEditor(AgentPlatform& platform) {
  char path[kPathValueBytes + 1];
  if (!ReadInstallPath(platform, path)) {
    return;
  }
  char commandLine[kCommandLineChars + 1];
  if (MakeEditorCommandLine(path, commandLine)) {
    platform.StartProcess(commandLine);
  }
}
