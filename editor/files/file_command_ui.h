// The dialogs and file operations the file commands use besides the profile store's platform: the
// Add Game dialog, the open and save file dialogs, the program dialog, the save question, folders,
// the profile file's size, and the calibration applet.
#pragma once

#include <cstdint>
#include <string>

enum class ProfileDialog {
  kAddProfile,  // the open dialog
  kSaveAs,      // the save dialog
};

enum class SaveAnswer { kYes, kNo, kCancel };

class FileCommandUi {
 public:
  virtual ~FileCommandUi() = default;

  // Runs the Add Game dialog; the entered name, empty when it was cancelled or left empty.
  virtual std::string RunAddGameDialog() = 0;
  // Shows the file dialog opening in `folder`; false when it was cancelled, else the chosen path.
  virtual bool ChooseProfileFile(ProfileDialog dialog, const std::string& folder,
                                 std::string& path) = 0;
  // Shows the open dialog for ".exe" files; false when it was cancelled, else the chosen path.
  virtual bool ChooseProgramFile(std::string& path) = 0;
  // Yes / No / Cancel question with the question icon.
  virtual SaveAnswer AskToSave(const std::string& text, const std::string& caption) = 0;

  virtual bool FolderExists(const std::string& path) = 0;
  virtual bool MakeFolder(const std::string& path) = 0;
  // Opens the file for reading and writing, creating it when it does not exist, and gives its size.
  // False when it can be neither opened nor created.
  virtual bool OpenOrCreateFile(const std::string& path, std::uint64_t& size) = 0;

  // Starts the system's game-controller calibration.
  virtual void StartCalibration() = 0;
};
