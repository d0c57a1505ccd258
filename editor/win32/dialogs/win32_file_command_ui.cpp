/*
 * Carries out the file commands' requests through Win32: questions and file choices go to the
 * dialog helpers, while folder and file operations call the system directly. Paths pass through
 * SystemPath for the wide-character calls. SetOwnerWindow has to come before the file dialogs and
 * the save question, which otherwise open without an owner.
 */
#include "common/win32/own_folder.h"
#include "editor/win32/dialogs/win32_file_command_ui.h"

#include "editor/files/file_string_ids.h"
#include "editor/store/string_ids.h"
#include "editor/win32/dialogs/add_game_dialog.h"
#include "editor/win32/dialogs/file_dialogs.h"
#include "editor/win32/res/resource.h"

// The file commands and the resources number these texts separately; a mismatch stops the build
// instead of showing the wrong text.
static_assert(kTextSaveQuestion == IDS_SAVE_QUESTION);
static_assert(kTextSettingsCaption == IDS_SETTINGS_CAPTION);
static_assert(kTextFileNotInGame == IDS_FILE_NOT_IN_GAME);
static_assert(kTextListFull == IDS_LIST_FULL);

Win32FileCommandUi::Win32FileCommandUi(EditorPlatform& platform, Launcher startCalibration)
    : platform_(platform), startCalibration_(startCalibration) {}

std::string Win32FileCommandUi::RunAddGameDialog() {
  CAddGameDialog dialog(platform_);
  dialog.DoModal();  // Cancel leaves the name empty; nothing else is looked at
  return dialog.m_gameName;
}

bool Win32FileCommandUi::ChooseProfileFile(ProfileDialog dialog, const std::string& folder,
                                           std::string& path) {
  return ShowProfileFileDialog(owner_, dialog, folder, path);
}

bool Win32FileCommandUi::ChooseProgramFile(std::string& path) {
  return ShowProgramFileDialog(owner_, platform_.LoadText(kTextProgramDialogTitle),
                               platform_.LoadText(kTextProgramFilter), path);
}

SaveAnswer Win32FileCommandUi::AskToSave(const std::string& text, const std::string& caption) {
  return AskSaveQuestion(owner_, text, caption);
}

bool Win32FileCommandUi::FolderExists(const std::string& path) {
  // The failure value has every bit set, the directory bit included, so it must be ruled out first
  // or a missing path would count as a folder.
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates the last folder of the path only: false if its parent is missing or the folder already
// exists.
bool Win32FileCommandUi::MakeFolder(const std::string& path) {
  return CreateDirectoryW(SystemPath(path).c_str(), nullptr) != 0;
}

bool Win32FileCommandUi::OpenOrCreateFile(const std::string& path, std::uint64_t& size) {
  // OPEN_ALWAYS keeps an existing file's contents and creates a missing one, which then reports
  // size 0.
  HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  // A file whose size cannot be read counts as unopened: taken for new, it would be overwritten.
  LARGE_INTEGER bytes{};
  const bool sized = GetFileSizeEx(file, &bytes) != 0;
  CloseHandle(file);
  size = static_cast<std::uint64_t>(bytes.QuadPart);
  return sized;
}

void Win32FileCommandUi::StartCalibration() {
  if (startCalibration_ != nullptr) {
    startCalibration_();
  }
}
