/*
 * Writes the new content beside the target, under its path plus ".tmp", then moves it over, so a
 * failed write never touches the target.
 */
#include "editor/store/safe_write.h"

std::string TemporaryPathFor(const std::string& path) {
  return path + ".tmp";
}

bool ReplaceFileContents(EditorPlatform& platform, const std::string& path, const void* data,
                         std::size_t size) {
  const std::string temporary = TemporaryPathFor(path);
  if (platform.WriteWholeFile(temporary, data, size) && platform.MoveOver(temporary, path)) {
    return true;
  }
  platform.RemoveFile(temporary);
  return false;
}
