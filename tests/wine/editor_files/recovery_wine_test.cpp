// The installed editor with an unsaved recording, ended as an update ends it (the installer's stop
// helper, and the stop signal it sets), as the session's end does (WM_QUERYENDSESSION and
// WM_ENDSESSION) and as the Restart Manager does: each time its edits are in the recovery file of
// the user's folder, and the next start offers them back. Yes shows them on the panels again
// (Save then writes them), No drops them; the user's own close and a damaged file leave nothing
// to offer.
#include <windows.h>

#include <cstring>
#include <string>

#include "common/names.h"
#include "common/profile_file.h"
#include "common/win32/stop_signal_event.h"
#include "editor/session/recovery_record.h"
#include "tests/wine/editor_files/real_editor.h"
#include "tests/wine/support/editor_steps.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

constexpr int kGameTree = 314;
constexpr int kPanel2 = 318;
constexpr UINT kExitCommand = 578;  // File, Exit

std::string RecoveryFile() {
  return wt::UserPath(kRecoveryFile);
}

bool RecoveryFilePresent() {
  return GetFileAttributesA(RecoveryFile().c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The box the editor shows in front of itself, once it is there.
HWND WaitForBox(HWND editor, DWORD timeoutMs) {
  HWND box = nullptr;
  wt::WaitUntil(
      [&] {
        box = GetLastActivePopup(editor);
        return box != nullptr && box != editor && IsWindowVisible(box);
      },
      timeoutMs);
  return box != editor ? box : nullptr;
}

std::string BoxText(HWND box) {
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

// Ann's button 2 as saved in her file: its first key byte (0 when it has none).
int SavedButton2Key() {
  const std::string ann = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr")).value_or("");
  if (ann.size() != sizeof(ProfileFile)) {
    return -1;
  }
  ProfileFile profile;
  std::memcpy(&profile, ann.data(), sizeof profile);
  return profile.assignment[kFirstPanelAssignment + 1].keys.keys[0];
}

// The editor started and up, with no box in front of it.
HWND StartEditor(wt::Process& process) {
  process = wt::Process::Start(kEditorExe);
  HWND editor = wt::WaitForWindow(kEditorWindowClass, 20000);
  if (editor != nullptr) {
    SetWindowPos(editor, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    wt::WaitUntil([&] { return GetForegroundWindow() == editor; }, 5000);
    Sleep(600);
  }
  return editor;
}

// Ann (above the remembered Bob) selected, A recorded on button 2 and not saved.
bool RecordOnAnnsButton2(HWND editor) {
  bool done = ClickControl(editor, kGameTree, 6);
  done = wt::Xdotool({"key", "Up"}) && done;
  Sleep(600);
  done = ClickControl(editor, kPanel2) && done;
  Sleep(400);
  done = wt::Xdotool({"key", "a"}) && done;
  Sleep(250);
  done = wt::Xdotool({"key", "Pause"}) && done;
  Sleep(3000);  // the recording's idle stop gives the keyboard back
  return done;
}

enum class Ending { kSetupHelper, kStopSignal, kSessionEnd, kRestartManager, kUserExit };

// "setup_helper.exe stop DIR", as the installer runs it before it replaces the programs: 0 once
// none of them runs from DIR any more.
bool RunStopHelper() {
  std::string line =
      "\"" + wt::InstallPath("setup_helper.exe") + "\" stop \"" + wt::InstallDir() + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION helper{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &helper)) {
    return false;
  }
  DWORD code = 1;
  const bool ended = WaitForSingleObject(helper.hProcess, 60000) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(helper.hProcess, &code) != 0;
  CloseHandle(helper.hThread);
  CloseHandle(helper.hProcess);
  return ended && code == 0;
}

// Ends the editor as `ending` does; true when it ended.
bool EndEditor(Ending ending, HWND editor, wt::Process& process) {
  HANDLE signal = nullptr;
  switch (ending) {
    case Ending::kSetupHelper:
      if (!RunStopHelper()) {
        return false;
      }
      break;
    case Ending::kStopSignal:
      // What the installer's helper does: the signal set, the programs close their windows.
      signal = MakeStopSignal();
      if (signal == nullptr || !SetEvent(signal)) {
        return false;
      }
      break;
    case Ending::kSessionEnd:
    case Ending::kRestartManager: {
      const LPARAM reason = ending == Ending::kSessionEnd ? ENDSESSION_LOGOFF : ENDSESSION_CLOSEAPP;
      DWORD_PTR answer = 0;
      if (!SendMessageTimeoutA(editor, WM_QUERYENDSESSION, 0, reason, SMTO_ABORTIFHUNG, 5000,
                               &answer) ||
          answer == 0) {
        return false;  // the session's end was refused or not answered at once
      }
      SendMessageTimeoutA(editor, WM_ENDSESSION, TRUE, reason, SMTO_ABORTIFHUNG, 5000, &answer);
      break;
    }
    case Ending::kUserExit: {
      PostMessageA(editor, WM_COMMAND, kExitCommand, 0);
      HWND question = WaitForBox(editor, 5000);
      if (question == nullptr) {
        return false;
      }
      PostMessageA(question, WM_COMMAND, IDNO, 0);  // do not save
      break;
    }
  }
  DWORD code = 0;
  const bool ended = process.Wait(15000, &code);
  if (signal != nullptr) {
    ResetEvent(signal);  // else the next editor would close at once
    CloseHandle(signal);
  }
  return ended;
}

}  // namespace

WT_TEST(EditsEndedFromOutsideAreOfferedBack) {
  WT_REQUIRE(ImportSettings());
  FakeDriver driver;  // no warning at start-up
  WT_REQUIRE(driver.Start());
  WT_REQUIRE(SavedButton2Key() == 0);

  const struct {
    const char* label;
    Ending ending;
    bool kept;
    bool takeBack;  // Yes to the offer, else No
  } cases[] = {
      {"the installer's stop helper, taken back", Ending::kSetupHelper, true, true},
      {"an update's stop signal, taken back", Ending::kStopSignal, true, true},
      {"the session's end, taken back", Ending::kSessionEnd, true, true},
      {"the Restart Manager, dropped", Ending::kRestartManager, true, false},
      {"the user's Exit answered No", Ending::kUserExit, false, false},
  };
  for (const auto& c : cases) {
    wt::Case step(c.label);
    // Bob remembered again, as the sample's settings say: the last case's Save remembered Ann.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueCurrentGame);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueCurrentPlayer);
    DeleteFileA(wt::UserPath("profile\\Doom\\Ann.vpr").c_str());
    CopyFileA(wt::InstallPath("profile\\Doom\\Ann.vpr").c_str(),
              wt::UserPath("profile\\Doom\\Ann.vpr").c_str(), FALSE);
    wt::Process process;
    HWND editor = StartEditor(process);
    WT_REQUIRE(editor != nullptr);
    WT_CHECK(RecordOnAnnsButton2(editor));
    WT_REQUIRE(EndEditor(c.ending, editor, process));
    WT_CHECK_EQ(RecoveryFilePresent(), c.kept);
    if (!c.kept) {
      continue;
    }
    // What the file holds: Ann of Doom, A (scan code 0x1E) on button 2.
    const std::string bytes = wt::ReadWholeFile(RecoveryFile()).value_or("");
    KeptEdits edits{};
    WT_CHECK(ParseRecoveryFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                               edits));
    WT_CHECK(edits.hasMacros);
    WT_CHECK_EQ(std::string(edits.game), std::string("Doom"));
    WT_CHECK_EQ(std::string(edits.player), std::string("Ann"));
    WT_CHECK_EQ(static_cast<int>(edits.panels[1].keys.keys[0]), 0x1E);

    editor = StartEditor(process);
    WT_REQUIRE(editor != nullptr);
    HWND offer = WaitForBox(editor, 10000);
    WT_REQUIRE(offer != nullptr);
    const std::string text = BoxText(offer);
    WT_CHECK(text.find("Ann in Doom") != std::string::npos);
    if (c.ending == Ending::kStopSignal) {
      ShootWindow("editor-recovery-offer", editor, offer);
    }
    // Kept while the question is open: an editor ended now asks again at its next start.
    WT_CHECK(RecoveryFilePresent());
    if (c.takeBack) {
      WT_CHECK(wt::Xdotool({"key", "Return"}));  // Yes, the box's first button
    } else {
      PostMessageA(offer, WM_COMMAND, IDNO, 0);
    }
    WT_CHECK(wt::WaitUntil([&] { return GetLastActivePopup(editor) == editor; }, 5000));
    // Asked once: the file is gone whatever the answer.
    WT_CHECK(wt::WaitUntil([] { return !RecoveryFilePresent(); }, 3000));
    Sleep(500);
    if (c.takeBack) {
      ShootWindow("recovery-taken-back-" + std::to_string(&c - cases), editor);
    }
    // Save writes what the panels show: A on button 2 when taken back, nothing changed otherwise.
    WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
    Sleep(800);
    WT_CHECK_EQ(SavedButton2Key(), c.takeBack ? 0x1E : 0);
    PostMessageA(editor, WM_CLOSE, 0, 0);  // nothing unsaved: nothing kept
    DWORD code = 0;
    WT_CHECK(process.Wait(10000, &code));
    WT_CHECK(!RecoveryFilePresent());
  }
}

WT_TEST(DamagedRecoveryFileIsNoOffer) {
  WT_REQUIRE(ImportSettings());
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  wt::UserDir();
  // A file of the right size with one byte changed after it was sealed.
  KeptEdits edits{};
  std::strcpy(edits.game, "Doom");
  std::strcpy(edits.player, "Ann");
  std::string bytes(kRecoveryFileMaxBytes, '\0');
  bytes.resize(BuildRecoveryFile(edits, reinterpret_cast<std::uint8_t*>(bytes.data())));
  WT_REQUIRE(!bytes.empty());
  bytes[100] ^= 1;
  WT_REQUIRE(wt::WriteWholeFile(RecoveryFile(), bytes));
  wt::Process process;
  HWND editor = StartEditor(process);
  WT_REQUIRE(editor != nullptr);
  Sleep(1500);
  WT_CHECK(GetLastActivePopup(editor) == editor);
  WT_CHECK(!RecoveryFilePresent());
  PostMessageA(editor, WM_CLOSE, 0, 0);
  DWORD code = 0;
  WT_CHECK(process.Wait(10000, &code));
}
