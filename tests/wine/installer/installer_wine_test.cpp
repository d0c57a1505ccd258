// The installer under Wine, in a prefix of its own, as an administrator uses it: a silent install,
// the programs its Run entries start at logon, an upgrade over saved profiles, and the two ways of
// uninstalling. The steps build on each other and run in this order.
#include <windows.h>
#include <tlhelp32.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "common/driver_pipe_name.h"
#include "common/install_limits.h"
#include "common/messages.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "common/win32/published_pipe_name.h"
#include "common/win32/stop_signal_event.h"
#include "driverhost/win32/host_window.h"
#include "installer/users_access.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/installer/installed_system.h"
#include "tests/wine/support/editor_steps.h"
#include "tests/wine/support/wine_test.h"

using namespace installed;

namespace {

constexpr DWORD kSetupMs = 60000;
const std::string kVersion = BRANNOC_VERSION;
// The fixed versions (four numbers) and the texts of a version resource, as VersionOf shows them.
const std::string kVersionShown = kVersion + ".0 " + kVersion + ".0 " + kVersion + " " + kVersion;

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::optional<DWORD> RunSetup() {
  // Not what it starts: the host and the agent stay.
  return RunToEnd(Quoted(wt::InstallPath("setup.exe")) + " /S", kSetupMs, false);
}

std::optional<DWORD> RunUninstaller(const std::string& switches) {
  return RunToEnd(Quoted(InstallPath("uninstall.exe")) + " /S" + switches, kSetupMs, true);
}

const char* const kPrograms[] = {kDriverHostExe, kAgentExe, kEditorExe};

// A saved profile as the editor leaves it: game Doom, player Ann, and the selection.
const std::string kSavedIndex =
    "[Games]\r\nRootTitle=Games\r\nNumber=1\r\n0=Doom\r\n[Doom]\r\nNumber=1\r\n0=Ann\r\n";
std::string SavedProfile() {
  std::string bytes(4888, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(i * 7 + 1);
  }
  return bytes;
}

// Brings notepad to the front, presses button 1 through the host's own controller window (which
// is hidden) until notepad shows "Hello" or 5 s pass, releases it, and returns notepad's text.
std::string ButtonOneTypes(const hostlink::Notepad& notepad) {
  hostlink::BringToFront(notepad);
  HWND host = FindWindowA(kHostWindowClass, nullptr);
  HWND button1 = GetDlgItem(host, 100);
  if (button1 == nullptr) {
    return "<no button 1>";
  }
  auto press = [&](bool down) {
    SendMessageA(button1, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(host, WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(button1));
  };
  press(true);
  std::string text;
  wt::WaitUntil([&] { return (text = hostlink::NotepadText(notepad)).rfind("Hello", 0) == 0; },
                5000);
  press(false);
  return text;
}

// Both the host and the agent of the installation are up; the host answers on its pipe.
bool HostAndAgentRun() {
  return wt::WaitUntil(
      [] {
        return FindWindowA(kHostWindowClass, nullptr) != nullptr &&
               FindWindowA(kAgentWindowClass, nullptr) != nullptr &&
               hostlink::Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 2).out ==
                   Bytes{0x01, 0x00};
      },
      10000, 100);
}

// `userSaved`: the user saved Ann before, so the user's own folder holds what was saved.
void CheckUninstalled(bool profilesKept, bool userSaved = true) {
  for (const char* program : kPrograms) {
    WT_CHECK(!Exists(InstallPath(program)));
  }
  for (const char* file : {"uninstall.exe", "guide", "defaultprofile"}) {
    wt::Case c(file);
    WT_CHECK(!Exists(InstallPath(file)));
  }
  WT_CHECK(!Exists(MenuFolder()));
  WT_CHECK(!ReadString(kRunKey, kRunHost).has_value());
  WT_CHECK(!ReadString(kRunKey, kRunAgent).has_value());
  WT_CHECK(!KeyExists(kUninstallKey));
  WT_CHECK(!KeyExists(kProductKey));
  WT_CHECK(FindWindowA(kHostWindowClass, nullptr) == nullptr);
  WT_CHECK(FindWindowA(kAgentWindowClass, nullptr) == nullptr);
  WT_CHECK_EQ(wt::ReadWholeFile(InstallPath("profile\\Doom\\Ann.vpr")) == SavedProfile(),
              profilesKept);
  WT_CHECK_EQ(wt::ReadWholeFile(InstallPath(kGameIndexFile)) == kSavedIndex, profilesKept);
  WT_CHECK_EQ(Exists(kInstallDir), profilesKept);
  // The user's own folder is the user's: neither uninstall touches it.
  if (userSaved) {
    WT_CHECK(wt::ReadWholeFile(UserFile("profile\\Doom\\Ann.vpr")) == SavedProfile());
    WT_CHECK_EQ(wt::ReadWholeFile(UserFile(kGameIndexFile)).value_or(""), kSavedIndex);
  } else {
    WT_CHECK(Exists(UserFile(kGameIndexFile)));
  }
}

}  // namespace

namespace {

// The program file name of the process that started the running `program`; empty when either is
// not found.
std::string ParentProgramOf(const char* program) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return "";
  }
  std::vector<PROCESSENTRY32> processes;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    processes.push_back(entry);
  }
  CloseHandle(snapshot);
  for (const PROCESSENTRY32& child : processes) {
    if (lstrcmpiA(child.szExeFile, program) != 0) {
      continue;
    }
    for (const PROCESSENTRY32& parent : processes) {
      if (parent.th32ProcessID == child.th32ParentProcessID) {
        return parent.szExeFile;
      }
    }
  }
  return "";
}

}  // namespace

WT_TEST(SilentInstallPutsEverythingInPlace) {
  RemoveLeftovers();
  const auto exitCode = RunSetup();
  WT_REQUIRE(exitCode.has_value());
  WT_REQUIRE(*exitCode == 0u);  // 4 would say that an access list could not be set

  for (const char* program : kPrograms) {
    wt::Case c(program);
    WT_CHECK_EQ(VersionOf(InstallPath(program)), kVersionShown);
  }
  for (const char* built : {"setup.exe", "setup_helper.exe"}) {
    wt::Case c(built);
    WT_CHECK_EQ(VersionOf(wt::InstallPath(built)), kVersionShown);
  }
  WT_CHECK(Exists(InstallPath("uninstall.exe")));
  // The guide as a page that declares its encoding, with the sections the editor's Help menu opens
  // and every picture it shows beside it.
  const std::string page = wt::ReadWholeFile(InstallPath("guide\\user-guide.html")).value_or("");
  WT_CHECK(page.find("<meta charset=\"utf-8\">") != std::string::npos);
  for (const char* section : {"id=\"recording-keys-on-a-button\"", "id=\"calibration\""}) {
    wt::Case c(section);
    WT_CHECK(page.find(section) != std::string::npos);
  }
  int pictures = 0;
  for (std::size_t at = page.find("src=\""); at != std::string::npos;
       at = page.find("src=\"", at + 1)) {
    const std::size_t start = at + 5;
    const std::string picture = page.substr(start, page.find('"', start) - start);
    wt::Case c(picture);
    WT_CHECK(Exists(InstallPath("guide\\" + picture)));
    ++pictures;
  }
  WT_CHECK(pictures > 10);
  WT_CHECK(!Exists(InstallPath("user-guide.md")));
  const auto noGame = wt::ReadWholeFile(InstallPath("defaultprofile\\no.vpr"));
  WT_CHECK(noGame.has_value() && noGame->size() == 4888 && noGame->rfind("NoProfile", 0) == 0);
  WT_CHECK(IsFolder(InstallPath("profile")));
  WT_CHECK_EQ(CountEntries(InstallPath("profile")), 0);
  WT_CHECK_EQ(wt::ReadWholeFile(InstallPath(kGameIndexFile)).value_or(""),
              "[Games]\r\nRootTitle=Games\r\nNumber=0\r\n");

  WT_CHECK_EQ(ReadString(kSettingsKey, kValuePath).value_or(""), kInstallDir);
  // The installer's language is the system's; its index is the programs' own.
  const char* language = std::getenv("BRANNOC_EXPECT_LANGUAGE");
  WT_CHECK_EQ(ReadDword(kSettingsKey, kValueLanguage).value_or(99),
              static_cast<DWORD>(language != nullptr ? std::atoi(language) : 0));
  WT_CHECK(!KeyExists(kSettingsKey, KEY_WOW64_32KEY));

  WT_CHECK_EQ(ReadString(kRunKey, kRunHost).value_or(""), Quoted(InstallPath(kDriverHostExe)));
  WT_CHECK_EQ(ReadString(kRunKey, kRunAgent).value_or(""), Quoted(InstallPath(kAgentExe)));

  // Named in the installation's language.
  const bool german = language != nullptr && std::atoi(language) == 2;
  struct Shortcut {
    const char* name;
    std::string target;
  } const shortcuts[] = {
      {german ? "Kelmar Profil-Editor.lnk" : "Kelmar profile editor.lnk", InstallPath(kEditorExe)},
      {german ? "Benutzerhandbuch.lnk" : "User's guide.lnk", InstallPath("guide\\user-guide.html")},
      {german ? "Brannoc 2 deinstallieren.lnk" : "Uninstall Brannoc 2.lnk",
       InstallPath("uninstall.exe")},
  };
  for (const Shortcut& shortcut : shortcuts) {
    wt::Case c(shortcut.name);
    const std::string target = ShortcutTarget(MenuFolder() + "\\" + shortcut.name);
    WT_CHECK_EQ(Lower(target), Lower(shortcut.target));
  }

  WT_CHECK_EQ(ReadString(kUninstallKey, "DisplayName").value_or(""), "Brannoc 2");
  WT_CHECK_EQ(ReadString(kUninstallKey, "DisplayVersion").value_or(""), kVersion);
  WT_CHECK_EQ(ReadString(kUninstallKey, "Publisher").value_or(""), "Zolvan");
  WT_CHECK_EQ(ReadString(kUninstallKey, "UninstallString").value_or(""),
              Quoted(InstallPath("uninstall.exe")));
  const DWORD sizeKb = ReadDword(kUninstallKey, "EstimatedSize").value_or(0);
  wt::Case c("EstimatedSize " + std::to_string(sizeKb));
  WT_CHECK(sizeKb > 1000 && sizeKb < 100000);

  // Started once at the end of the installation, by the desktop shell (the user's ordinary
  // rights), not by the elevated installer or its helper.
  WT_CHECK(HostAndAgentRun());
  for (const char* program : {kDriverHostExe, kAgentExe}) {
    wt::Case c(program);
    WT_CHECK_EQ(Lower(ParentProgramOf(program)), "explorer.exe");
  }
  // The agent's first start gave the user a folder of their own with the starting index.
  WT_CHECK_EQ(wt::ReadWholeFile(UserFile(kGameIndexFile)).value_or(""),
              "[Games]\r\nRootTitle=Games\r\nNumber=0\r\n");
  WT_CHECK(IsFolder(UserFile("profile")));
}

WT_TEST(SettingsKeyLetsUsersOnlyRead) {
  HKEY key = nullptr;
  WT_REQUIRE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, READ_CONTROL, &key) ==
             ERROR_SUCCESS);
  std::vector<BYTE> stored(4096);
  DWORD size = static_cast<DWORD>(stored.size());
  const LONG read = RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, stored.data(), &size);
  RegCloseKey(key);
  WT_REQUIRE(read == ERROR_SUCCESS);
  PSECURITY_DESCRIPTOR wanted = nullptr;
  WT_REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
      AccessDescriptor(GuardedPlace::kSettingsKey).c_str(), SDDL_REVISION_1, &wanted, nullptr));

  // Entry by entry: kind, inheritance, rights and whom they are for.
  auto entries = [](PSECURITY_DESCRIPTOR descriptor) {
    std::vector<std::string> out;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) || !present || !acl) {
      return out;
    }
    for (DWORD i = 0; i < acl->AceCount; ++i) {
      ACCESS_ALLOWED_ACE* ace = nullptr;
      GetAce(acl, i, reinterpret_cast<void**>(&ace));
      char* sid = nullptr;
      ConvertSidToStringSidA(&ace->SidStart, &sid);
      out.push_back(std::to_string(ace->Header.AceType) + " " +
                    std::to_string(ace->Header.AceFlags) + " " + std::to_string(ace->Mask) + " " +
                    (sid != nullptr ? sid : "?"));
      LocalFree(sid);
    }
    return out;
  };
  const std::vector<std::string> got = entries(stored.data());
  const std::vector<std::string> expected = entries(wanted);
  LocalFree(wanted);
  WT_CHECK_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
    WT_CHECK_EQ(got[i], expected[i]);
  }
  // Users (S-1-5-32-545) may read, not set, values: what they save is in their own hive.
  WT_CHECK(expected.size() == 3 && expected[2] == "0 0 131097 S-1-5-32-545");
}

WT_TEST(RunEntriesStartTheHostAndTheAgent) {
  // Closed as at log-off: the installer's own start is not what is tested here.
  for (const char* windowClass : {kAgentWindowClass, kHostWindowClass}) {
    HANDLE process = OpenProcessOfWindow(windowClass);
    WT_REQUIRE(process != nullptr);
    PostMessageA(FindWindowA(windowClass, nullptr), WM_CLOSE, 0, 0);
    WT_CHECK(WaitForSingleObject(process, 10000) == WAIT_OBJECT_0);
    CloseHandle(process);
  }
  WT_REQUIRE(hostlink::PublishHello());
  hostlink::Notepad notepad = hostlink::StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  for (const char* entry : {kRunHost, kRunAgent}) {
    WT_REQUIRE(StartDetached(ReadString(kRunKey, entry).value_or("")));
  }
  WT_REQUIRE(HostAndAgentRun());
  Sleep(500);  // the agent's first timer tick hands the host the table and switches output on
  const std::string text = ButtonOneTypes(notepad);
  wt::Case c("notepad text '" + text + "'");
  WT_CHECK(text.rfind("Hello", 0) == 0);
  hostlink::EndNotepad(notepad);
}

WT_TEST(UpgradeStopsTheProgramsAndKeepsTheProfiles) {
  // As an earlier version left them: the games and players shared in the installation folder.
  WT_REQUIRE(CreateDirectoryA(InstallPath("profile\\Doom").c_str(), nullptr));
  WT_REQUIRE(wt::WriteWholeFile(InstallPath("profile\\Doom\\Ann.vpr"), SavedProfile()));
  WT_REQUIRE(wt::WriteWholeFile(InstallPath(kGameIndexFile), kSavedIndex));
  // The user's own selection, where the editor keeps it.
  WT_REQUIRE(WriteString(kSettingsKey, kValueCurrentGame, "Doom", HKEY_CURRENT_USER));
  WT_REQUIRE(WriteString(kSettingsKey, kValueCurrentPlayer, "Ann", HKEY_CURRENT_USER));
  WT_REQUIRE(WriteDword(kSettingsKey, kValueLanguage, 2));
  const auto buttonMap = [] {
    HKEY key = nullptr;
    std::string bytes(1274, '\0');
    DWORD size = 1274;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
      if (RegQueryValueExA(key, kValueButtonMap, nullptr, nullptr,
                           reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS) {
        bytes.clear();
      }
      RegCloseKey(key);
    }
    return bytes;
  };
  const std::string savedMap = buttonMap();
  WT_REQUIRE(savedMap.size() == 1274 && savedMap != std::string(1274, '\0'));

  // The editor runs too, started from the Start menu's shortcut target.
  WT_REQUIRE(StartDetached(Quoted(InstallPath(kEditorExe))));
  WT_REQUIRE(wt::WaitForWindow(kEditorWindowClass, 10000) != nullptr);
  HANDLE running[3] = {OpenProcessOfWindow(kEditorWindowClass),
                       OpenProcessOfWindow(kAgentWindowClass),
                       OpenProcessOfWindow(kHostWindowClass)};
  for (HANDLE process : running) {
    WT_REQUIRE(process != nullptr);
  }
  // A user who never started this version has no folder of their own yet (the programs running
  // now made theirs at their start). Removed once the editor is up and has read its index: taken
  // away during its start, the editor would say it cannot open the index and wait for an answer.
  HWND editorWindow = FindWindowA(kEditorWindowClass, nullptr);
  WT_REQUIRE(wt::WaitUntil([&] { return IsWindowVisible(editorWindow) != 0; }, 10000));
  WaitForInputIdle(running[0], 10000);
  Sleep(500);
  WT_REQUIRE(RemoveUserFolder());
  // An old time on a program: the upgrade puts the new file, with the build's time, in its place.
  HANDLE host = CreateFileA(InstallPath(kDriverHostExe).c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  FILETIME old{0x2A69C000, 0x01C0A33C};  // early 2001
  WT_CHECK(host != INVALID_HANDLE_VALUE && SetFileTime(host, nullptr, nullptr, &old));
  CloseHandle(host);

  const auto exitCode = RunSetup();
  WT_REQUIRE(exitCode.has_value());
  WT_CHECK_EQ(*exitCode, 0u);
  const char* names[3] = {"editor", "agent", "driver host"};
  for (int i = 0; i < 3; ++i) {
    wt::Case c(names[i]);
    DWORD code = 1;
    WT_CHECK(WaitForSingleObject(running[i], 0) == WAIT_OBJECT_0);
    WT_CHECK(GetExitCodeProcess(running[i], &code) && code == 0);  // ended, not killed
    CloseHandle(running[i]);
  }
  WIN32_FILE_ATTRIBUTE_DATA replaced{};
  WT_CHECK(
      GetFileAttributesExA(InstallPath(kDriverHostExe).c_str(), GetFileExInfoStandard, &replaced) &&
      CompareFileTime(&replaced.ftLastWriteTime, &old) > 0);

  WT_CHECK(wt::ReadWholeFile(InstallPath("profile\\Doom\\Ann.vpr")) == SavedProfile());
  WT_CHECK_EQ(wt::ReadWholeFile(InstallPath(kGameIndexFile)).value_or(""), kSavedIndex);
  // The user finds them in their own folder, copied at the first start after the upgrade (the
  // agent the installer started).
  WT_CHECK(wt::WaitUntil(
      [] { return wt::ReadWholeFile(UserFile(kGameIndexFile)).value_or("") == kSavedIndex; }, 10000,
      100));
  WT_CHECK(wt::ReadWholeFile(UserFile("profile\\Doom\\Ann.vpr")) == SavedProfile());
  WT_CHECK_EQ(ReadString(kSettingsKey, kValueCurrentGame, HKEY_CURRENT_USER).value_or(""), "Doom");
  WT_CHECK_EQ(ReadString(kSettingsKey, kValueCurrentPlayer, HKEY_CURRENT_USER).value_or(""), "Ann");
  WT_CHECK_EQ(ReadDword(kSettingsKey, kValueLanguage).value_or(99), 2u);
  WT_CHECK(buttonMap() == savedMap);
  WT_CHECK(HostAndAgentRun());
  WT_CHECK(FindWindowA(kEditorWindowClass, nullptr) == nullptr);
}

WT_TEST(UninstallKeepsTheProfiles) {
  const auto exitCode = RunUninstaller("");
  WT_REQUIRE(exitCode.has_value());
  WT_CHECK_EQ(*exitCode, 0u);
  CheckUninstalled(true);
}

WT_TEST(UninstallWithTheBoxTickedRemovesTheProfiles) {
  // Installed again over the kept profiles, which it takes up as they are.
  const auto installed = RunSetup();
  WT_REQUIRE(installed.has_value() && *installed == 0u);
  WT_CHECK_EQ(wt::ReadWholeFile(InstallPath(kGameIndexFile)).value_or(""), kSavedIndex);
  WT_CHECK(HostAndAgentRun());

  const auto exitCode = RunUninstaller(" /REMOVEPROFILES");
  WT_REQUIRE(exitCode.has_value());
  WT_CHECK_EQ(*exitCode, 0u);
  CheckUninstalled(false);
  WT_CHECK(!Exists("C:\\Program Files\\Zolvan"));
}

namespace {

// C:\Игры\Brannoc: none of its letters but the drive's are in the Western code page.
const std::wstring kFolderOutsideTheCodePage = L"C:\\\u0418\u0433\u0440\u044b\\Brannoc";

// The full program file of the process behind a window class; empty when none runs.
std::wstring ProgramOfWindow(const char* windowClass) {
  HANDLE process = OpenProcessOfWindow(windowClass);
  if (process == nullptr) {
    return L"";
  }
  wchar_t name[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const bool got = QueryFullProcessImageNameW(process, 0, name, &size) != 0;
  CloseHandle(process);
  return got ? std::wstring(name, size) : L"";
}

// A message box (dialog class) of the process behind a window class is up.
bool ShowsAMessage(const char* windowClass) {
  HWND window = FindWindowA(windowClass, nullptr);
  DWORD owner = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &owner) == 0) {
    return false;
  }
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box != nullptr;
       box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(box, &process);
    if (process == owner && IsWindowVisible(box)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Installed into a folder whose name the ANSI code page cannot hold, everything works from there:
// the access lists are set, the host and the agent start from it, a button types, the editor
// opens its index (and shows no "cannot open" box), and the uninstaller removes it.
WT_TEST(AnyFolderWorks) {
  WT_REQUIRE(GetACP() == 1252);
  RemoveLeftovers(kFolderOutsideTheCodePage);
  const std::wstring folder = kFolderOutsideTheCodePage;
  const auto exitCode =
      RunToEnd(L"\"" + Wide(wt::InstallPath("setup.exe")) + L"\" /S /D=" + folder, kSetupMs, false);
  WT_REQUIRE(exitCode.has_value());
  WT_CHECK_EQ(*exitCode, 0u);  // 4 would say that the helper could not set an access list
  WT_REQUIRE(GetFileAttributesW((folder + L"\\ProfileIndex.dat").c_str()) !=
             INVALID_FILE_ATTRIBUTES);
  wchar_t path[MAX_PATH] = {};
  DWORD size = sizeof path;
  WT_CHECK(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", L"Path",
                        RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, path,
                        &size) == ERROR_SUCCESS &&
           path == folder);

  WT_REQUIRE(HostAndAgentRun());
  WT_CHECK(ProgramOfWindow(kAgentWindowClass) == folder + L"\\pindle.exe");
  WT_CHECK(ProgramOfWindow(kHostWindowClass) == folder + L"\\t63joy.exe");

  WT_REQUIRE(hostlink::PublishHello());
  hostlink::Notepad notepad = hostlink::StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  PostMessageA(FindWindowA(kAgentWindowClass, nullptr), WM_AGENT_RELOAD, 0, 0);
  Sleep(500);
  {
    const std::string text = ButtonOneTypes(notepad);
    wt::Case c("notepad text '" + text + "'");
    WT_CHECK(text.rfind("Hello", 0) == 0);
  }
  hostlink::EndNotepad(notepad);

  WT_REQUIRE(StartDetached(L"\"" + folder + L"\\kelmar.exe\""));
  WT_REQUIRE(wt::WaitForWindow(kEditorWindowClass, 10000) != nullptr);
  Sleep(1500);  // a file error would show its box by now
  WT_CHECK(!ShowsAMessage(kEditorWindowClass));
  wt::TakeScreenshot("any-folder-editor");
  WT_CHECK(ProgramOfWindow(kEditorWindowClass) == folder + L"\\kelmar.exe");

  const auto removed =
      RunToEnd(L"\"" + folder + L"\\uninstall.exe\" /S /REMOVEPROFILES", kSetupMs, true);
  WT_REQUIRE(removed.has_value());
  WT_CHECK_EQ(*removed, 0u);
  WT_CHECK(GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES);
  RemoveDirectoryW(L"C:\\\u0418\u0433\u0440\u044b");
}

// A folder longer than the programs take is refused before anything changes (exit code 3).
WT_TEST(OnlyAFolderTooLongIsRefused) {
  RemoveLeftovers();
  const std::string tooLong = "C:\\" + std::string(kMaxInstallFolderChars - 2, 'f');
  const auto refused =
      RunToEnd(Quoted(wt::InstallPath("setup.exe")) + " /S /D=" + tooLong, kSetupMs, false);
  WT_REQUIRE(refused.has_value());
  WT_CHECK_EQ(*refused, 3u);
  WT_CHECK(!Exists(tooLong));
  WT_CHECK(!KeyExists(kSettingsKey));
}

namespace {

// Every running process of the installation's three programs, opened to wait on.
std::vector<HANDLE> OpenTheirProcesses() {
  std::vector<HANDLE> processes;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    for (const char* program : kPrograms) {
      if (lstrcmpiA(entry.szExeFile, program) == 0) {
        if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                         entry.th32ProcessID)) {
          char image[MAX_PATH] = {};
          DWORD size = MAX_PATH;
          QueryFullProcessImageNameA(process, 0, image, &size);
          std::printf("running: %s\n", image);
          processes.push_back(process);
        }
      }
    }
  }
  CloseHandle(snapshot);
  return processes;
}

// A second driver host of the installation, as if in session 7. The helper's WM_CLOSE reaches
// one window of each class on its own desktop, as on Windows it reaches none of another
// session's: this host is as far out of its reach as another user's. Started by the folder's
// 8.3 name, which the helper must see as the installation's.
bool StartHostOfAnotherSession() {
  char shortPath[MAX_PATH] = {};
  const std::string program = InstallPath(kDriverHostExe);
  if (GetShortPathNameA(program.c_str(), shortPath, MAX_PATH) == 0) {
    return false;
  }
  std::printf("another session's host started as %s\n", shortPath);
  SetEnvironmentVariableA(kTestSessionVariable, "7");
  const bool started = StartDetached(Quoted(shortPath));
  SetEnvironmentVariableA(kTestSessionVariable, nullptr);
  const std::string pipe = DriverPipeName(7);
  return started && wt::WaitUntil([&] { return WaitNamedPipeA(pipe.c_str(), 0) != 0; }, 10000, 50);
}

// Ends every program in `running` within the setup's time: true when all ended.
bool AllEnded(const std::vector<HANDLE>& running) {
  bool all = true;
  for (HANDLE process : running) {
    DWORD code = STILL_ACTIVE;
    all = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && all;
    GetExitCodeProcess(process, &code);
    std::printf("ended with %lu\n", code);
    CloseHandle(process);
  }
  return all;
}

// A pipe made first under the host's plain name. Wine runs every process as one user in one
// session, so the client's check of the server passes for any (it is tested natively): this one
// stands in as a server that holds the name and never answers the link's protocol.
class PipeSquatter {
 public:
  explicit PipeSquatter(const char* name) {
    pipe_ = CreateNamedPipeA(
        name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    overlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pipe_ != INVALID_HANDLE_VALUE) {
      ConnectNamedPipe(pipe_, &overlapped_);
    }
  }
  ~PipeSquatter() {
    if (pipe_ != INVALID_HANDLE_VALUE) {
      CancelIo(pipe_);
      CloseHandle(pipe_);
    }
    CloseHandle(overlapped_.hEvent);
  }
  bool holds() const { return pipe_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
};

std::uint32_t OwnSession() {
  std::uint32_t session = 0;
  PlainPipeSession(SessionDriverPipeName(), &session);
  return session;
}

// A button of the host the installer started types into notepad.
std::string AButtonTypes() {
  hostlink::Notepad notepad = hostlink::StartNotepad();
  if (notepad.window == nullptr) {
    return "<no notepad>";
  }
  PostMessageA(FindWindowA(kAgentWindowClass, nullptr), WM_AGENT_RELOAD, 0, 0);
  Sleep(500);
  const std::string text = ButtonOneTypes(notepad);
  hostlink::EndNotepad(notepad);
  return text;
}

}  // namespace

// A user made the stop signal's name first, so no program obeys the helper's signal, a host of
// another session does not get its WM_CLOSE, and a server holds the host's plain pipe name: the
// installation's host comes up under a name of its own and a button types, and the upgrade and
// the uninstall still end every program of the installation and end with 0.
WT_TEST(NoUserCanBlockAnUpgradeOrTheUninstall) {
  RemoveLeftovers();
  WithdrawPipeName(OwnSession(), {});
  PipeSquatter pipeSquatter(SessionDriverPipeName());
  WT_REQUIRE(pipeSquatter.holds());
  WT_REQUIRE(hostlink::PublishHello());
  const auto installed = RunSetup();
  WT_REQUIRE(installed.has_value() && *installed == 0u);
  WT_REQUIRE(HostAndAgentRun());
  std::string published = ReadPublishedPipeName(OwnSession());
  WT_CHECK(!published.empty());
  {
    const std::string text = AButtonTypes();
    wt::Case c("installed: notepad text '" + text + "'");
    WT_CHECK(text.rfind("Hello", 0) == 0);
  }

  const std::string sddl = "O:" + [] {
    char sid[kSidTextCapacity] = {};
    ProcessUserSid(GetCurrentProcess(), sid);
    return std::string(sid);
  }() + "D:P(A;;0x1f0003;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  WT_REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                                  &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE squatted = CreateEventA(&attributes, TRUE, FALSE, kStopSignalName);
  LocalFree(descriptor);
  WT_REQUIRE(squatted != nullptr);
  WT_REQUIRE(MakeStopSignal() == nullptr);  // the helper cannot have it

  for (const char* step : {"upgrade", "uninstall"}) {
    wt::Case c(step);
    WT_REQUIRE(StartHostOfAnotherSession());
    WT_REQUIRE(StartDetached(Quoted(InstallPath(kEditorExe))));
    WT_REQUIRE(wt::WaitForWindow(kEditorWindowClass, 10000) != nullptr);
    const std::vector<HANDLE> running = OpenTheirProcesses();
    WT_CHECK_EQ(running.size(), 4u);  // the editor, the agent and two hosts
    const bool upgrade = std::string(step) == "upgrade";
    const auto exitCode = upgrade ? RunSetup() : RunUninstaller(" /REMOVEPROFILES");
    WT_REQUIRE(exitCode.has_value());
    WT_CHECK_EQ(*exitCode, 0u);
    WT_CHECK(AllEnded(running));
    if (upgrade) {
      // The new version's, started by the installer, again under a name of its own.
      WT_CHECK(HostAndAgentRun());
      const std::string name = ReadPublishedPipeName(OwnSession());
      WT_CHECK(!name.empty() && name != published);  // a new one: nobody can know it beforehand
      published = name;
      const std::string text = AButtonTypes();
      wt::Case t("upgraded: notepad text '" + text + "'");
      WT_CHECK(text.rfind("Hello", 0) == 0);
    } else {
      CheckUninstalled(false, false);
      // Taken back by a host that ended its own way; one the helper had to end leaves a name
      // that leads nowhere until sign-out (the key is volatile).
      const std::string left = ReadPublishedPipeName(OwnSession());
      WT_CHECK(left.empty() || !WaitNamedPipeA(left.c_str(), 0));
    }
  }
  CloseHandle(squatted);
}

namespace {

// Wine keeps no owner of a file and no list as set: it keeps the unix mode, and reads back a list
// made from it, owned by the one Wine user, with Everyone as the mode's other bits say. What a
// user could do to a folder on Windows is therefore shown here by Everyone's entry: full control
// (mode 0777) stands for a folder a user made, read and run (0755) for one nobody else shaped.
bool SetEveryone(const std::wstring& folder, const char* rights) {
  char user[kSidTextCapacity] = {};
  ProcessUserSid(GetCurrentProcess(), user);
  const std::string sddl = std::string("D:(A;OICI;FA;;;") + user + ")(A;OICI;" + rights + ";;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return false;
  }
  BOOL present = FALSE, defaulted = FALSE;
  PACL list = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
  const bool set = SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT,
                                         DACL_SECURITY_INFORMATION, nullptr, nullptr, list,
                                         nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return set;
}

// Everyone's rights on the folder as the system reads them back (0: no entry).
DWORD EveryoneMay(const std::wstring& folder) {
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD mask = 0;
  PSID everyone = nullptr;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (GetAce(list, i, reinterpret_cast<void**>(&ace)) &&
        ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(&ace->SidStart, everyone)) {
      mask |= ace->Mask;
    }
  }
  FreeSid(everyone);
  LocalFree(descriptor);
  return mask;
}

constexpr DWORD kAnyChange = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE;

bool WideExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<DWORD> RunSetupInto(const std::wstring& folder) {
  return RunToEnd(L"\"" + Wide(wt::InstallPath("setup.exe")) + L"\" /S /D=" + folder, kSetupMs,
                  false);
}

}  // namespace

// A folder someone else shaped is refused with exit code 5 and nothing changed: a user-made one
// holding the libraries the driver host imports (they stay as they were, no program is put beside
// them), a clean one holding them, and a new one under a parent others may change.
WT_TEST(RefusesAFolderOthersShaped) {
  const std::string folderName = "C:\\Games\\Brannoc";  // ASCII: the file calls take it as is
  const std::wstring games = L"C:\\Games";
  const std::wstring folder = Wide(folderName);
  RemoveLeftovers(games);
  const std::string planted = "not a library: whoever loads it runs what a user put here";
  struct Step {
    const char* name;
    const char* parentEveryone;  // Everyone's rights on C:\Games
    const char* folderEveryone;  // on C:\Games\Brannoc; null: it does not exist
    bool libraries;
  } const steps[] = {
      {"user-made, with libraries", "0x1200a9", "FA", true},
      {"clean, with libraries", "0x1200a9", "0x1200a9", true},
      {"new, under a parent others may change", "FA", nullptr, false},
  };
  for (const Step& step : steps) {
    wt::Case c(step.name);
    RemoveLeftovers(games);
    WT_REQUIRE(CreateDirectoryW(games.c_str(), nullptr));
    WT_REQUIRE(SetEveryone(games, step.parentEveryone));
    if (step.folderEveryone != nullptr) {
      WT_REQUIRE(CreateDirectoryW(folder.c_str(), nullptr));
      WT_REQUIRE(SetEveryone(folder, step.folderEveryone));
      WT_REQUIRE(((EveryoneMay(folder) & kAnyChange) != 0) ==
                 (std::string(step.folderEveryone) == "FA"));
    }
    WT_REQUIRE(((EveryoneMay(games) & kAnyChange) != 0) ==
               (std::string(step.parentEveryone) == "FA"));
    if (step.libraries) {
      for (const char* library : {"\\dinput8.dll", "\\winmm.dll"}) {
        WT_REQUIRE(wt::WriteWholeFile(folderName + library, planted));
      }
    }
    const auto exitCode = RunSetupInto(folder);
    WT_REQUIRE(exitCode.has_value());
    WT_CHECK_EQ(*exitCode, 5u);
    WT_CHECK(!WideExists(folder + L"\\t63joy.exe"));
    WT_CHECK(!WideExists(folder + L"\\uninstall.exe"));
    WT_CHECK_EQ(WideExists(folder), step.folderEveryone != nullptr);
    if (step.libraries) {
      for (const char* library : {"\\dinput8.dll", "\\winmm.dll"}) {
        WT_CHECK_EQ(wt::ReadWholeFile(folderName + library).value_or(""), planted);
      }
    }
    WT_CHECK(!KeyExists(kSettingsKey));
    WT_CHECK(!ReadString(kRunKey, kRunHost).has_value());
    WT_CHECK(!Exists(MenuFolder()));
  }
  // The same folder, clean and emptied of what was planted, is taken.
  RemoveLeftovers(games);
  WT_REQUIRE(CreateDirectoryW(games.c_str(), nullptr));
  WT_REQUIRE(SetEveryone(games, "0x1200a9"));
  const auto taken = RunSetupInto(folder);
  WT_REQUIRE(taken.has_value());
  WT_CHECK_EQ(*taken, 0u);
  WT_CHECK(WideExists(folder + L"\\t63joy.exe"));
  const auto removed = RunToEnd(L"\"" + folder + L"\\uninstall.exe\" /S", kSetupMs, true);
  WT_CHECK(removed.has_value() && *removed == 0u);
  RemoveLeftovers(games);
}

// A new installation's uninstall takes everything it put in its folder, the starting index and
// the empty profile\ too, and leaves no folder; the user's own folder stays.
WT_TEST(UninstallOfAFreshInstallationLeavesNothing) {
  RemoveLeftovers();
  const auto installed = RunSetup();
  WT_REQUIRE(installed.has_value() && *installed == 0u);
  WT_REQUIRE(HostAndAgentRun());
  WT_REQUIRE(wt::WaitUntil([] { return Exists(UserFile(kGameIndexFile)); }, 10000, 100));
  const auto removed = RunUninstaller("");
  WT_REQUIRE(removed.has_value());
  WT_CHECK_EQ(*removed, 0u);
  for (const char* left : {kGameIndexFile, "profile", "uninstall.exe"}) {
    wt::Case c(left);
    WT_CHECK(!Exists(InstallPath(left)));
  }
  WT_CHECK(!Exists(kInstallDir));
  WT_CHECK(!Exists("C:\\Program Files\\Zolvan"));
  WT_CHECK(!Exists(MenuFolder()));
  WT_CHECK(Exists(UserFile(kGameIndexFile)));
  WT_CHECK(IsFolder(UserFile("profile")));
}

// A silent install over an installation keeps its language, unless /LANG= names another; the
// Start menu's entries are in the installation's language and those of the earlier one go.
WT_TEST(SilentReinstallKeepsItsLanguage) {
  RemoveLeftovers();
  const std::vector<std::string> german = {"Kelmar Profil-Editor.lnk", "Benutzerhandbuch.lnk",
                                           "Brannoc 2 deinstallieren.lnk"};
  const std::vector<std::string> english = {"Kelmar profile editor.lnk", "User's guide.lnk",
                                            "Uninstall Brannoc 2.lnk"};
  struct Step {
    const char* switches;
    DWORD language;
    const std::vector<std::string>* entries;
    const std::vector<std::string>* gone;
  } const steps[] = {
      {" /LANG=1031", 2, &german, &english},  // German asked for
      {"", 2, &german, &english},             // kept
      {" /LANG=1033", 0, &english, &german},  // English asked for
      {" /LANG=1234", 0, &english, &german},  // not one of ours: kept
  };
  for (const Step& step : steps) {
    wt::Case c(std::string("setup /S") + step.switches);
    const auto exitCode =
        RunToEnd(Quoted(wt::InstallPath("setup.exe")) + " /S" + step.switches, kSetupMs, false);
    WT_REQUIRE(exitCode.has_value() && *exitCode == 0u);
    WT_CHECK_EQ(ReadDword(kSettingsKey, kValueLanguage).value_or(99), step.language);
    for (const std::string& entry : *step.entries) {
      wt::Case e(entry);
      WT_CHECK(!ShortcutTarget(MenuFolder() + "\\" + entry).empty());
    }
    for (const std::string& entry : *step.gone) {
      wt::Case e(entry);
      WT_CHECK(!Exists(MenuFolder() + "\\" + entry));
    }
    WT_CHECK_EQ(CountEntries(MenuFolder()), 3);
  }
  const auto removed = RunUninstaller(" /REMOVEPROFILES");
  WT_CHECK(removed.has_value() && *removed == 0u);
  WT_CHECK(!Exists(MenuFolder()));
}

namespace {

// The NSIS window with this caption once its page has been drawn; nullptr after 20 s.
HWND WaitForPage(const char* caption) {
  HWND window = nullptr;
  wt::WaitUntil([&] { return (window = FindWindowA("#32770", caption)) != nullptr; }, 20000);
  Sleep(700);
  return window;
}

// The texts of every window inside `top` (the wizard and its page), each on a line.
std::string TextsInside(HWND top) {
  std::string texts;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM into) {
        char text[2048] = {};
        GetWindowTextA(child, text, sizeof text);
        if (IsWindowVisible(child) && text[0] != '\0') {
          *reinterpret_cast<std::string*>(into) += std::string(text) + "\n";
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

HWND ButtonWithText(HWND top, const char* wanted) {
  struct Search {
    const char* wanted;
    HWND found;
  } search{wanted, nullptr};
  EnumChildWindows(
      top,
      [](HWND child, LPARAM into) {
        auto* search = reinterpret_cast<Search*>(into);
        char text[256] = {};
        char kind[32] = {};
        GetWindowTextA(child, text, sizeof text);
        GetClassNameA(child, kind, sizeof kind);
        if (lstrcmpiA(kind, "Button") == 0 && std::string(text) == search->wanted) {
          search->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The language dialog and the pages up to the finish page, clicked through with the wizard's
// Next; the wizard, or nullptr when a page did not come. `shot` names the pictures.
HWND ClickToTheFinishPage(const std::string& shot, std::string* welcomeText) {
  HWND language = WaitForPage("Installer Language");
  if (language == nullptr) {
    return nullptr;
  }
  PostMessageA(language, WM_COMMAND, IDOK, 0);
  HWND wizard = WaitForPage("Brannoc 2 Setup");
  if (wizard == nullptr) {
    return nullptr;
  }
  *welcomeText = TextsInside(wizard);
  ShootWindow(shot + "-welcome", wizard);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);  // to the folder
  Sleep(700);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);  // install
  // The finish page, once the host and the agent the installation starts are up.
  if (!wt::WaitUntil([&] { return ButtonWithText(wizard, "Start the editor") != nullptr; }, 60000,
                     200)) {
    return nullptr;
  }
  Sleep(700);
  ShootWindow(shot + "-finish", wizard);
  return wizard;
}

}  // namespace

// Clicked through as an administrator would: the finish page's "Start the editor" (ticked) starts
// the editor through the desktop shell, as the user and not elevated; "Open the user's guide" is
// offered unticked. Run again over it, the first and the last page say which version it updates
// to which.
WT_TEST(FinishPageAndUpgradeAsClicked) {
  RemoveLeftovers();
  WT_REQUIRE(StartDetached(Quoted(wt::InstallPath("setup.exe"))));
  std::string welcome;
  HWND wizard = ClickToTheFinishPage("install", &welcome);
  WT_REQUIRE(wizard != nullptr);
  WT_CHECK(welcome.find("from version") == std::string::npos);
  HWND run = ButtonWithText(wizard, "Start the editor");
  HWND guide = ButtonWithText(wizard, "Open the user's guide");
  WT_REQUIRE(run != nullptr && guide != nullptr);
  WT_CHECK(SendMessageA(run, BM_GETCHECK, 0, 0) == BST_CHECKED);
  WT_CHECK(SendMessageA(guide, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
  WT_CHECK(TextsInside(wizard).find("has been installed") != std::string::npos);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);  // Finish
  WT_CHECK(wt::WaitForWindow(kEditorWindowClass, 15000) != nullptr);
  WT_CHECK_EQ(Lower(ParentProgramOf(kEditorExe)), "explorer.exe");
  WT_CHECK(wt::WaitUntil([] { return FindWindowA("#32770", "Brannoc 2 Setup") == nullptr; }, 5000));
  if (HWND editor = FindWindowA(kEditorWindowClass, nullptr)) {
    HANDLE process = OpenProcessOfWindow(kEditorWindowClass);
    PostMessageA(editor, WM_CLOSE, 0, 0);
    if (process != nullptr) {
      WT_CHECK(WaitForSingleObject(process, 10000) == WAIT_OBJECT_0);
      CloseHandle(process);
    }
  }

  // As if the installation were of an earlier version.
  WT_REQUIRE(WriteString(kUninstallKey, "DisplayVersion", "0.9.0"));
  WT_REQUIRE(StartDetached(Quoted(wt::InstallPath("setup.exe"))));
  wizard = ClickToTheFinishPage("upgrade", &welcome);
  WT_REQUIRE(wizard != nullptr);
  {
    wt::Case c("welcome: " + welcome);
    WT_CHECK(welcome.find("from version 0.9.0 to version " + kVersion) != std::string::npos);
  }
  const std::string finish = TextsInside(wizard);
  {
    wt::Case c("finish: " + finish);
    WT_CHECK(finish.find("has been updated from version 0.9.0 to version " + kVersion) !=
             std::string::npos);
  }
  // Untick "Start the editor": nothing starts.
  SendMessageA(ButtonWithText(wizard, "Start the editor"), BM_SETCHECK, BST_UNCHECKED, 0);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
  WT_CHECK(wt::WaitUntil([] { return FindWindowA("#32770", "Brannoc 2 Setup") == nullptr; }, 5000));
  Sleep(2000);
  WT_CHECK(FindWindowA(kEditorWindowClass, nullptr) == nullptr);
  WT_CHECK_EQ(ReadString(kUninstallKey, "DisplayVersion").value_or(""), kVersion);
  const auto removed = RunUninstaller(" /REMOVEPROFILES");
  WT_CHECK(removed.has_value() && *removed == 0u);
}

namespace {

// A top-level dialog whose caption holds `part` and that `owner` owns (nullptr: any).
HWND FindDialog(const char* part, HWND owner) {
  struct Search {
    const char* part;
    HWND owner;
    HWND found;
  } search{part, owner, nullptr};
  EnumWindows(
      [](HWND window, LPARAM into) {
        auto* search = reinterpret_cast<Search*>(into);
        char caption[256] = {};
        char kind[32] = {};
        GetWindowTextA(window, caption, sizeof caption);
        GetClassNameA(window, kind, sizeof kind);
        if (std::string(kind) == "#32770" && IsWindowVisible(window) &&
            std::string(caption).find(search->part) != std::string::npos &&
            (search->owner == nullptr || GetWindow(window, GW_OWNER) == search->owner)) {
          search->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForDialog(const char* part, HWND owner) {
  HWND found = nullptr;
  wt::WaitUntil([&] { return (found = FindDialog(part, owner)) != nullptr; }, 20000, 100);
  Sleep(700);
  return found;
}

// The first edit control inside `top` (the folder page's folder).
HWND EditInside(HWND top) {
  HWND found = nullptr;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM into) {
        char kind[32] = {};
        GetClassNameA(child, kind, sizeof kind);
        if (lstrcmpiA(kind, "Edit") == 0 && IsWindowVisible(child)) {
          *reinterpret_cast<HWND*>(into) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

// In German, clicked through: a folder a user made is refused on the folder page with the reason
// in German and the page stays; the finish page and the uninstaller's page read as German, the
// latter saying where each user's own games and players stay.
WT_TEST(GermanPagesAsClicked) {
  const std::string userMade = "C:\\Games\\Brannoc";
  RemoveLeftovers(L"C:\\Games");
  WT_REQUIRE(CreateDirectoryA("C:\\Games", nullptr) && CreateDirectoryA(userMade.c_str(), nullptr));
  WT_REQUIRE(SetEveryone(Wide(userMade), "FA"));
  WT_REQUIRE(wt::WriteWholeFile(userMade + "\\dinput8.dll", "planted"));

  WT_REQUIRE(StartDetached(Quoted(wt::InstallPath("setup.exe")) + " /LANG=1031"));
  HWND wizard = WaitForDialog("Brannoc 2", nullptr);
  WT_REQUIRE(wizard != nullptr);
  ShootWindow("german-welcome", wizard);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
  Sleep(1000);
  HWND folder = EditInside(wizard);
  WT_REQUIRE(folder != nullptr);
  SendMessageA(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(userMade.c_str()));
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
  HWND refused = WaitForDialog("Brannoc 2", wizard);
  WT_REQUIRE(refused != nullptr);
  ShootWindow("german-refused", refused);
  const std::string reason = TextsInside(refused);
  {
    wt::Case c(reason);
    WT_CHECK(reason.find("In " + userMade + " kann nicht installiert werden.") !=
             std::string::npos);
  }
  PostMessageA(refused, WM_COMMAND, IDOK, 0);
  Sleep(1000);
  // Still the folder page, with the folder as given; nothing put there.
  WT_CHECK(EditInside(wizard) == folder);
  WT_CHECK(!Exists(userMade + "\\t63joy.exe"));
  SendMessageA(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kInstallDir));
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
  WT_REQUIRE(wt::WaitUntil([&] { return ButtonWithText(wizard, "Editor starten") != nullptr; },
                           60000, 200));
  Sleep(700);
  ShootWindow("german-finish", wizard);
  WT_CHECK(ButtonWithText(wizard,
                          "Benutzerhandbuch \xf6"
                          "ffnen") != nullptr);
  SendMessageA(ButtonWithText(wizard, "Editor starten"), BM_SETCHECK, BST_UNCHECKED, 0);
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(wizard); }, 5000));
  WT_CHECK_EQ(ReadDword(kSettingsKey, kValueLanguage).value_or(99), 2u);

  WT_REQUIRE(StartDetached(Quoted(InstallPath("uninstall.exe"))));
  HWND uninstaller = WaitForDialog("Brannoc 2", nullptr);
  WT_REQUIRE(uninstaller != nullptr);
  ShootWindow("german-uninstall", uninstaller);
  const std::string page = TextsInside(uninstaller);
  {
    wt::Case c(page);
    WT_CHECK(page.find("Die eigenen Spiele und Spieler jedes Benutzers bleiben in dessen Ordner "
                       "%APPDATA%\\Zolvan\\Brannoc 2") != std::string::npos);
    WT_CHECK(page.find("HKEY_CURRENT_USER\\Software\\Zolvan\\Brannoc 2") != std::string::npos);
  }
  PostMessageA(uninstaller, WM_COMMAND, IDOK, 0);
  WT_CHECK(wt::WaitUntil([] { return !Exists(kInstallDir); }, 30000, 200));
  Sleep(1000);
  if (HWND done = FindDialog("Brannoc 2", nullptr)) {
    PostMessageA(done, WM_COMMAND, IDOK, 0);
  }
  WT_CHECK_EQ(wt::ReadWholeFile(userMade + "\\dinput8.dll").value_or(""), "planted");
  RemoveLeftovers(L"C:\\Games");
}
