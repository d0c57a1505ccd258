#include "editor/win32/dialogs/file_dialogs.h"

#include <commdlg.h>

namespace {

constexpr DWORD kFileNameChars = 256;
// One entry: its name, then its pattern; the list ends with an empty entry.
constexpr char kProfileFilter[] = "Profile Name (*.vpr)\0*.vpr\0";
constexpr char kProfileExtension[] = "vpr";

}  // namespace

bool ShowProfileFileDialog(HWND owner, ProfileDialog dialog, const std::string& folder,
                           std::string& path) {
  char file[kFileNameChars] = {};
  OPENFILENAMEA settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = kProfileFilter;
  settings.nFilterIndex = 1;
  settings.lpstrFile = file;
  settings.nMaxFile = kFileNameChars;
  settings.lpstrInitialDir = folder.c_str();
  settings.lpstrTitle = dialog == ProfileDialog::kAddProfile ? "Add Profile" : "Save As";
  settings.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY;
  settings.lpstrDefExt = kProfileExtension;
  const BOOL chosen = dialog == ProfileDialog::kAddProfile ? GetOpenFileNameA(&settings)
                                                           : GetSaveFileNameA(&settings);
  if (!chosen) {
    return false;
  }
  path = file;
  return true;
}

SaveAnswer AskSaveQuestion(HWND owner, const std::string& text, const std::string& caption) {
  switch (MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveAnswer::kYes;
    case IDNO:
      return SaveAnswer::kNo;
    default:
      return SaveAnswer::kCancel;
  }
}
