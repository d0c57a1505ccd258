// Replacing a file only once its new content is whole on disk.
#pragma once

#include <cstddef>
#include <string>

#include "editor/store/editor_platform.h"

// The name the new content is written under before it replaces `path`.
std::string TemporaryPathFor(const std::string& path);

// Writes the bytes to the temporary file, then moves it over `path`. On any failure the temporary
// file is removed and `path` keeps its previous content (or stays absent).
bool ReplaceFileContents(EditorPlatform& platform, const std::string& path, const void* data,
                         std::size_t size);
