// The recovery file (editor/session/recovery_record.h): the unsaved edits of a window that the
// system's end of the session, an update or the agent closes, kept in the user's folder, and
// offered back at the next start.
#include <windows.h>

#include <cstring>
#include <string>

#include "common/win32/own_folder.h"
#include "common/win32/user_folder.h"
#include "editor/session/recovery_record.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/editor_messages.h"
#include "editor/win32/res/resource.h"

namespace {

std::wstring RecoveryPath() {
  const std::wstring folder = UserFolderWide();
  return folder.empty() ? std::wstring() : folder + L"\\" + WidenAnsi(kRecoveryFile);
}

// Written whole or not at all: a temporary file of this process, then renamed over the old one.
bool WriteRecoveryFile(const std::uint8_t* bytes, DWORD size) {
  const std::wstring path = RecoveryPath();
  if (path.empty()) {
    return false;
  }
  const std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId());
  // A link planted at the temporary name is replaced, not followed.
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  bool done = WriteFile(file, bytes, size, &written, nullptr) != 0 && written == size &&
              FlushFileBuffers(file) != 0;
  CloseHandle(file);
  done = done && MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!done) {
    DeleteFileW(temporary.c_str());
  }
  return done;
}

// The kept edits; false when there is no file or it is not one whole, undamaged record.
bool ReadRecoveryFile(KeptEdits& edits, bool& present) {
  present = false;
  const std::wstring path = RecoveryPath();
  if (path.empty()) {
    return false;
  }
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  present = true;
  // One byte more than the largest file: a longer one is no recovery file either.
  static std::uint8_t bytes[kRecoveryFileMaxBytes + 1];
  DWORD read = 0;
  const bool got = ReadFile(file, bytes, sizeof bytes, &read, nullptr) != 0;
  CloseHandle(file);
  return got && ParseRecoveryFile(bytes, read, edits);
}

void RemoveRecoveryFile() {
  const std::wstring path = RecoveryPath();
  if (!path.empty()) {
    DeleteFileW(path.c_str());
  }
}

// "%1" the game and "%2" the player, once each.
std::string Fill(std::string text, const char* game, const char* player) {
  const std::size_t first = text.find("%1");
  if (first != std::string::npos) {
    text.replace(first, 2, game);
  }
  const std::size_t second = text.find("%2");
  if (second != std::string::npos) {
    text.replace(second, 2, player);
  }
  return text;
}

}  // namespace

void CMainDialog::OnEndRequest(EndRequest request) {
  const EndSteps steps =
      StepsOnEndRequest(request, m_session.Changed(), PlayerSelected(), m_editsKept);
  if (steps.keep) {
    // Both sets and every mode, from the store once it has what the panels show.
    StorePanels(m_panels, m_store);
    static KeptEdits edits;
    KeptEditsOfStore(m_store, edits);
    static std::uint8_t bytes[kRecoveryFileMaxBytes];
    const std::size_t size = BuildRecoveryFile(edits, bytes);
    m_editsKept = size != 0 && WriteRecoveryFile(bytes, static_cast<DWORD>(size));
  }
  if (steps.drop) {
    RemoveRecoveryFile();
    m_editsKept = false;
  }
  if (steps.end) {
    EndDialog(IDCANCEL);
  }
}

void CMainDialog::OfferKeptEdits() {
  static KeptEdits edits;
  bool present = false;
  const bool readable = ReadRecoveryFile(edits, present);
  if (!present) {
    return;
  }
  // Shown on the player they belong to; a player gone from the index since (deleted, or another
  // program's Save) has nothing to show them on, and a damaged file holds nothing.
  if (readable) {
    m_gameTree.SelectByNames(edits.game, edits.player);
  }
  if (!readable || lstrcmpiA(m_store.CurrentGame(), edits.game) != 0 ||
      lstrcmpiA(m_store.CurrentPlayer(), edits.player) != 0) {
    RemoveRecoveryFile();
    return;
  }
  const std::string text = Fill(m_platform.LoadText(IDS_RECOVERY_OFFER), edits.game, edits.player);
  const std::string caption = m_platform.LoadText(IDS_SETTINGS_CAPTION);
  const int answer = MessageBoxW(m_hWnd, ShownText(text).c_str(), WidenAnsi(caption).c_str(),
                                 MB_YESNO | MB_ICONQUESTION);
  // Asked once: the file goes with the answer (an editor ended while asking asks again next time).
  RemoveRecoveryFile();
  if (answer != IDYES) {
    return;
  }
  PutKeptEditsInStore(edits, m_store);
  LoadPanels(m_store, m_panels);
  m_session.SetChanged();
  UpdateEditCommands();
  ShowRestLine();
}
