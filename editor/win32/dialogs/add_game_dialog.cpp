#include "editor/win32/dialogs/add_game_dialog.h"

#include <string>

#include "common/win32/own_folder.h"
#include "common/names.h"
#include "editor/files/file_commands.h"
#include "editor/win32/dialogs/dialog_text.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

namespace {

// The window framework's own message for a text over its limit, as every dialog of it shows it.
constexpr char kTooManyCharacters[] = "Please enter no more than %u characters.";

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

}  // namespace

UINT AddGameTemplateId() {
  return LanguageDialogId(IDD_ADD_GAME);
}

CAddGameDialog::CAddGameDialog(EditorPlatform& platform)
    : CDialog(AddGameTemplateId(), nullptr), m_platform(platform) {}

void CAddGameDialog::DoDataExchange(bool saving) {
  CDialog::DoDataExchange(saving);
  BindControl(IDC_GAME_NAME, m_gameNameBox);
}

BOOL CAddGameDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FillGameFolders();
  // The template is not visible by itself and the framework's modal loop does not show it.
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  return TRUE;
}

void CAddGameDialog::FillGameFolders() {
  // The folders are listed again: the list shows what is on disk now.
  const std::string user = m_platform.ReadUserPath();
  if (user.empty()) {
    return;
  }
  const std::string pattern = user + "\\" + kProfileDir + "*.*";
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(SystemPath(pattern).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const std::string name = NarrowToAnsi(entry.cFileName);
    if (name == "." || name == ".." || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      continue;
    }
    SendMessageA(m_gameNameBox.GetSafeHwnd(), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(name.c_str()));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

void CAddGameDialog::OnOK() {
  HWND box = m_gameNameBox.GetSafeHwnd();
  const std::string text = WindowText(box);
  if (text.size() > kLongestNewGameName) {
    char message[64];
    wsprintfA(message, kTooManyCharacters, static_cast<unsigned>(kLongestNewGameName));
    char caption[256];
    LoadLanguageString(IDS_APP_TITLE, caption, sizeof caption);
    MessageBoxA(m_hWnd, message, caption, MB_OK | MB_ICONEXCLAMATION);
    // Back to the field with its text selected, so the user can shorten it.
    SetFocus(box);
    SendMessageA(box, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return;
  }
  m_gameName = text;
  EndDialog(IDOK);
}
