#include "editor/win32/dialogs/file_dialogs.h"

#include <commdlg.h>

#include <string>

#include "common/win32/own_folder.h"

namespace {

constexpr DWORD kFileNameChars = 256;
// One entry: its name, then its pattern; the list ends with an empty entry.
constexpr wchar_t kProfileFilter[] = L"Profile Name (*.vpr)\0*.vpr\0";
constexpr wchar_t kProfileExtension[] = L"vpr";

}  // namespace

bool ShowProfileFileDialog(HWND owner, ProfileDialog dialog, const std::string& folder,
                           std::string& path) {
  // The W dialog: the installation folder may hold characters the code page cannot; the choice
  // comes back in the cores' form (common/win32/own_folder.h).
  wchar_t file[kFileNameChars] = {};
  const std::wstring initial = SystemPath(folder);
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = kProfileFilter;
  settings.nFilterIndex = 1;
  settings.lpstrFile = file;
  settings.nMaxFile = kFileNameChars;
  settings.lpstrInitialDir = initial.c_str();
  settings.lpstrTitle = dialog == ProfileDialog::kAddProfile ? L"Add Profile" : L"Save As";
  // The current folder stays: one picked here (Downloads) is no place to look for anything in.
  settings.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  settings.lpstrDefExt = kProfileExtension;
  const BOOL chosen = dialog == ProfileDialog::kAddProfile ? GetOpenFileNameW(&settings)
                                                           : GetSaveFileNameW(&settings);
  if (!chosen) {
    return false;
  }
  path = CorePath(file);
  return true;
}

bool ShowProgramFileDialog(HWND owner, const std::string& title, const std::string& filterName,
                           std::string& path) {
  // One entry: its name, then its pattern; the list ends with an empty entry.
  std::string filter = filterName;
  filter.append(1, '\0').append("*.exe").append(2, '\0');
  char file[kFileNameChars] = {};
  OPENFILENAMEA settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = filter.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = file;
  settings.nMaxFile = kFileNameChars;
  settings.lpstrTitle = title.c_str();
  settings.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  settings.lpstrDefExt = "exe";
  if (!GetOpenFileNameA(&settings)) {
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
