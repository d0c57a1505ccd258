/*
 * Builds the error box's text from a language text and the path, then shows it.
 */
#include "editor/store/file_messages.h"

void ShowFileError(EditorPlatform& platform, int textId, const std::string& path, int captionId,
                   MessageIcon icon) {
  platform.ShowMessage(platform.LoadText(textId) + " " + path + " !", platform.LoadText(captionId),
                       icon);
}
