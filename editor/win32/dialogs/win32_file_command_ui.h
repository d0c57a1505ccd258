// The file commands' dialogs and file operations over Win32.
#pragma once

#include <windows.h>

#include "editor/files/file_command_ui.h"
#include "editor/store/editor_platform.h"

class Win32FileCommandUi : public FileCommandUi {
 public:
  using Launcher = void (*)();

  // `platform` reads the installation directory for the Add Game dialog; `startCalibration` starts
  // the calibration applet.
  Win32FileCommandUi(EditorPlatform& platform, Launcher startCalibration);
  // Owner of the file dialogs and the question (the main window).
  void SetOwnerWindow(HWND owner) { owner_ = owner; }

  std::string RunAddGameDialog() override;
  bool ChooseProfileFile(ProfileDialog dialog, const std::string& folder,
                         std::string& path) override;
  bool ChooseProgramFile(std::string& path) override;
  SaveAnswer AskToSave(const std::string& text, const std::string& caption) override;
  bool FolderExists(const std::string& path) override;
  bool MakeFolder(const std::string& path) override;
  bool OpenOrCreateFile(const std::string& path, std::uint64_t& size) override;
  void StartCalibration() override;

 private:
  EditorPlatform& platform_;
  Launcher startCalibration_;
  HWND owner_ = nullptr;
};
