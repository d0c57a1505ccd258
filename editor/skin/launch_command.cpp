#include "editor/skin/launch_command.h"

#include <cstdio>
#include <cstring>

namespace {

bool StartsWith(const char* text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

int BuildHelpCommand(const char* installDir, const char* helpFile,
                     char (&command)[kLaunchBufferBytes]) {
  command[0] = '\0';
  const std::size_t dir = std::strlen(installDir);
  const std::size_t file = std::strlen(helpFile);
  const std::size_t viewer = sizeof kHelpViewer - 1;
  const std::size_t path = dir + 1 + file;
  if (viewer + path >= kLaunchBufferBytes) {  // the command holds the path
    return 0;
  }
  std::snprintf(command, kLaunchBufferBytes, "%s%s\\%s", kHelpViewer, installDir, helpFile);
  return 1;
}

const char* ChooseWebAddress(const char* configured) {
  if (configured == nullptr) {
    return kDefaultWebAddress;
  }
  const std::size_t length = strnlen(configured, kLaunchBufferBytes);
  if (length >= kLaunchBufferBytes) {
    return kDefaultWebAddress;
  }
  if (!StartsWith(configured, "http://") && !StartsWith(configured, "https://")) {
    return kDefaultWebAddress;
  }
  // Blanks or quotes would let the shell read more than an address.
  for (std::size_t i = 0; i < length; ++i) {
    const char c = configured[i];
    if (c <= ' ' || c == '"') {
      return kDefaultWebAddress;
    }
  }
  return configured;
}
