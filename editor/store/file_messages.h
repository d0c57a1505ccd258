// The editor's file error box: text, a blank, the path, " !"; caption and icon as the caller says.
#pragma once

#include <string>

#include "editor/store/editor_platform.h"

void ShowFileError(EditorPlatform& platform, int textId, const std::string& path, int captionId,
                   MessageIcon icon);
