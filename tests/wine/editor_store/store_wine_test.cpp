// The profile store against the system's private-profile functions, registry and files.
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "common/win32/own_folder.h"
#include "common/win32/user_folder.h"
#include "common/win32/utf8_text.h"
#include "editor/store/profile_store.h"
#include "editor/store/publish.h"
#include "tests/wine/support/installed_editor_platform.h"
#include "tests/wine/support/wine_test.h"

namespace {

// The real platform, with message boxes noted instead of shown.
class TestPlatform : public InstalledEditorPlatform {
 public:
  TestPlatform() : InstalledEditorPlatform(GetModuleHandleA(nullptr)) {}
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
    // Caption and text go into one string, such as "Zolvan Game Controller Settings Error | Cann't
    // create ...", so one comparison in a test covers both. The icon is dropped here; the last
    // test checks it on a real box.
    messages.push_back(caption + " | " + text);
  }
  // Grows with each message box. Tests that count messages clear it after LoadGameIndex, which
  // already notes the entry that is not shown.
  std::vector<std::string> messages;
};

// A file that cannot be read gives "<missing>", so it never compares equal to an empty file, which
// gives "".
std::string ReadFileBytes(const std::string& path) {
  return wt::ReadWholeFile(path).value_or("<missing>");
}

// Every file and folder under `root`, as relative paths.
void ListTree(const std::string& root, const std::string& relative, std::set<std::string>& out) {
  WIN32_FIND_DATAA found;
  // `relative` is either empty or ends with a backslash, so adding "*" lists the content of that
  // folder and not its siblings.
  HANDLE search = FindFirstFileA((root + "\\" + relative + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const std::string name = found.cFileName;
    // Following these two entries would make the recursion below run without end.
    if (name == "." || name == "..") {
      continue;
    }
    // A folder is listed itself as well as its content: "profile", then "profile\Quake", then
    // "profile\Quake\Bob.vpr". An empty folder left behind therefore also shows up in a
    // comparison.
    out.insert(relative + name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ListTree(root, relative + name + "\\", out);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// The user's own folder, where the store reads and writes.
std::set<std::string> Tree() {
  std::set<std::string> tree;
  ListTree(wt::UserDir(), "", tree);
  return tree;
}

// The value's raw bytes, with the terminating null that a REG_SZ is stored with: "Quake" comes
// back as 6 bytes. A missing key or value gives a marker text instead, and without the key `type`
// is left as the caller set it.
std::string RegistryValue(const char* name, DWORD* type) {
  HKEY key = nullptr;
  // What the editor saves is the user's own, in their hive.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return "<no key>";
  }
  char data[2048];
  // In: the room in the buffer; out: the bytes stored. The 1274 bytes of the button map fit, while
  // a value above 2048 bytes would make the query fail and read as "<no value>".
  DWORD size = sizeof data;
  const LONG status =
      RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(data, size) : "<no value>";
}

// A profile whose every byte depends on its position and the seed, cut to 8 bits: seed 7 gives 3,
// 10, 17 and so on, seed 9 gives 3, 12, 21. Shifted, missing or stale bytes then show in a
// comparison. The text fields get no proper terminators, so such a profile is for comparing as
// bytes, not for reading as strings.
ProfileFile Patterned(int seed) {
  ProfileFile p;
  auto* bytes = reinterpret_cast<unsigned char*>(&p);
  for (std::size_t i = 0; i < sizeof p; ++i) {
    bytes[i] = static_cast<unsigned char>(i * seed + 3);
  }
  return p;
}

// The length is passed along, so zero bytes inside the profile do not end the string early.
std::string Bytes(const ProfileFile& p) {
  return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

const std::string kIndexPath = wt::UserPath("ProfileIndex.dat");

// Takes a wide path because the first-start tests use a folder name outside the ANSI code page. An
// existing file is replaced, and a write that stores fewer bytes than asked counts as failed.
bool WriteWide(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  return ok;
}

std::string ReadWide(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return "<missing>";
  }
  // At most 256 bytes are read, enough for the short texts these tests write; a longer file would
  // come back cut.
  char buffer[256];
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

// The direct content of one folder, without descending. A folder that does not exist gives an
// empty set, the same as an empty one.
std::set<std::wstring> Names(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..") {
      names.insert(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// A symbolic link of the file system under the prefix (Wine shows it as a reparse point): `link`
// made to lead to `target`, by the system's own ln.
bool MakeUnixLink(const std::wstring& target, const std::wstring& link) {
  using UnixName = char* (*)(const wchar_t*);
  // Wine's kernel32 exports this function and Windows' own does not, so outside Wine the helper
  // returns false and makes no link.
  const auto unixName = reinterpret_cast<UnixName>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
  if (unixName == nullptr) {
    return false;
  }
  // Both results are allocated on the process heap and belong to the caller. They are freed as
  // soon as the command line has copied them.
  char* from = unixName(target.c_str());
  char* to = unixName(link.c_str());
  // ln takes the target first and the link second. The quotes keep a path with a space, such as
  // "Brannoc 2", one argument.
  std::string line = std::string("ln -s \"") + (from ? from : "") + "\" \"" + (to ? to : "") + "\"";
  HeapFree(GetProcessHeap(), 0, from);
  HeapFree(GetProcessHeap(), 0, to);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Z: is the drive under which Wine shows the root of the Unix file system. CreateProcess asks
  // for a writable command line, hence `line` is not const.
  if (!CreateProcessA("Z:\\bin\\ln", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // The handle of a program of the file system may end before the program does.
  return wt::WaitUntil(
      [&] {
        const DWORD attributes = GetFileAttributesW(link.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set, the reparse bit among them, so without the
        // first test a link that does not exist yet would pass for a finished one.
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      },
      5000);
}

}  // namespace

// The first-start copy with a link on the way, on either side: nothing is written through it and
// no index is copied, so the copy is not taken for done.
WT_TEST(FirstStartCopyFollowsNoLink) {
  const std::wstring root = WidenAnsi(wt::InstallDir()) + L"\\first-start-links";
  // Each case puts its link at a different depth: inside the user's folder, at the user's folder
  // itself, and inside the installation. The label is also the name of the case's own folder, so
  // the cases share no files.
  const struct {
    const wchar_t* label;
    const wchar_t* link;  // made in the case's folder, leading to its "elsewhere"
  } cases[] = {
      {L"user", L"user\\profile"},                  // the user's profile folder
      {L"user-folder", L"user-folder\\Brannoc 2"},  // the user's folder itself
      {L"install", L"install\\profile\\Quake"},     // a game folder of the installation
  };
  // Fails if the folder already exists, so the test needs an installation without leftovers of an
  // earlier run.
  WT_REQUIRE(CreateDirectoryW(root.c_str(), nullptr));
  for (const auto& c : cases) {
    wt::Case step(WideToUtf8(c.label));
    const std::wstring base = root + L"\\" + c.label;
    const std::wstring install = base + L"\\install";
    // When the user's folder is itself the link, it needs a real parent to stand in: "user-folder"
    // is that parent and "Brannoc 2" the link. The other two cases use a plain "user" folder.
    const std::wstring user =
        base + L"\\" +
        (std::wstring(c.label) == L"user-folder" ? L"user-folder\\Brannoc 2" : L"user");
    const std::wstring elsewhere = base + L"\\elsewhere";
    WT_REQUIRE(SHCreateDirectoryExW(nullptr, (install + L"\\profile\\Doom").c_str(), nullptr) ==
               ERROR_SUCCESS);
    WT_REQUIRE(CreateDirectoryW(elsewhere.c_str(), nullptr));
    WT_REQUIRE(WriteWide(install + L"\\ProfileIndex.dat", "shared index"));
    WT_REQUIRE(WriteWide(install + L"\\profile\\Doom\\Ann.vpr", "shared ann"));
    const std::wstring link = base + L"\\" + c.link;
    // Makes the folder the link will stand in. The result is not checked because in the "install"
    // case that folder, "install\profile", was already made above and the call reports it as
    // existing; a real failure shows when the link is made.
    SHCreateDirectoryExW(nullptr, link.substr(0, link.find_last_of(L'\\')).c_str(), nullptr);
    WT_REQUIRE(MakeUnixLink(elsewhere, link));

    // What lies behind the installation's link is not read either.
    WT_REQUIRE(WriteWide(elsewhere + L"\\Mallory.vpr", "planted"));

    WT_CHECK_EQ(CopyInstallationProfiles(install, user), FirstStart::kLinked);
    // Exactly the planted file and nothing else: a copy that went through the link would have left
    // an index, a "profile" or "Doom" folder, or a profile here.
    WT_CHECK(Names(elsewhere) == (std::set<std::wstring>{L"Mallory.vpr"}));
    // In the "user-folder" case this path itself leads through the link, so the check looks into
    // "elsewhere" once more. In the "install" case it shows that the linked game folder was not
    // recreated on the user's side.
    WT_CHECK(GetFileAttributesW((user + L"\\profile\\Quake").c_str()) == INVALID_FILE_ATTRIBUTES);
    // The index marks a copy as complete. Had it been written here, the next start would answer
    // kHasIndex and the profiles would never be copied.
    WT_CHECK(GetFileAttributesW((user + L"\\ProfileIndex.dat").c_str()) == INVALID_FILE_ATTRIBUTES);
  }
}

// The first-start copy on the system's files: into a folder whose name the code page cannot hold,
// from a read-only file of the installation, over a copy cut short (one file there, no index).
WT_TEST(FirstStartCopyOnRealFiles) {
  const std::wstring root = WidenAnsi(wt::InstallDir()) + L"\\first-start";
  const std::wstring install = root + L"\\install";
  const std::wstring user = root + L"\\\u0418\u0433\u0440\u044b\\Brannoc 2";  // not in 1252
  // CreateDirectoryW makes just the last part of a path, so the parents come first in the list.
  for (const std::wstring& folder :
       {root, install, install + L"\\profile", install + L"\\profile\\Doom"}) {
    WT_REQUIRE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  WT_REQUIRE(WriteWide(install + L"\\ProfileIndex.dat", "shared index"));
  WT_REQUIRE(WriteWide(install + L"\\profile\\Doom\\Ann.vpr", "shared ann"));
  WT_REQUIRE(WriteWide(install + L"\\profile\\Doom\\Bob.vpr", "shared bob"));
  // A plain system copy carries this attribute over to the new file. The check on the user's
  // Ann.vpr below shows that it does not stay there.
  WT_REQUIRE(
      SetFileAttributesW((install + L"\\profile\\Doom\\Ann.vpr").c_str(), FILE_ATTRIBUTE_READONLY));
  // An earlier start that ended after Bob's file.
  WT_REQUIRE(SHCreateDirectoryExW(nullptr, (user + L"\\profile\\Doom").c_str(), nullptr) ==
             ERROR_SUCCESS);
  // The text differs from the installation's "shared bob", so the result tells whether the copy
  // kept the user's file or replaced it.
  WT_REQUIRE(WriteWide(user + L"\\profile\\Doom\\Bob.vpr", "bob as it was"));

  // A file already in place does not stop the copy: the missing index decides that it runs, and
  // the rest is filled in around Bob's file.
  WT_CHECK_EQ(CopyInstallationProfiles(install, user), FirstStart::kCopied);
  WT_CHECK_EQ(ReadWide(user + L"\\ProfileIndex.dat"), "shared index");
  WT_CHECK_EQ(ReadWide(user + L"\\profile\\Doom\\Ann.vpr"), "shared ann");
  WT_CHECK_EQ(ReadWide(user + L"\\profile\\Doom\\Bob.vpr"), "bob as it was");
  // The user's copy is theirs to save over; no temporary is left.
  const DWORD ann = GetFileAttributesW((user + L"\\profile\\Doom\\Ann.vpr").c_str());
  WT_CHECK(ann != INVALID_FILE_ATTRIBUTES && (ann & FILE_ATTRIBUTE_READONLY) == 0);
  WT_CHECK(Names(user + L"\\profile\\Doom") == (std::set<std::wstring>{L"Ann.vpr", L"Bob.vpr"}));
  WT_CHECK(Names(user) == (std::set<std::wstring>{L"ProfileIndex.dat", L"profile"}));

  // Once the index is there, nothing is copied again, whatever the installation holds.
  WT_REQUIRE(WriteWide(install + L"\\ProfileIndex.dat", "changed"));
  // A second copy would give itself away twice: the index would read "changed" and Bob's file
  // would be back.
  WT_REQUIRE(DeleteFileW((user + L"\\profile\\Doom\\Bob.vpr").c_str()));
  WT_CHECK_EQ(CopyInstallationProfiles(install, user), FirstStart::kHasIndex);
  WT_CHECK_EQ(ReadWide(user + L"\\ProfileIndex.dat"), "shared index");
  WT_CHECK(Names(user + L"\\profile\\Doom") == (std::set<std::wstring>{L"Ann.vpr"}));
  // Windows refuses to delete a read-only file, so the attribute is taken off again before the
  // test ends.
  SetFileAttributesW((install + L"\\profile\\Doom\\Ann.vpr").c_str(), FILE_ATTRIBUTE_NORMAL);
}

WT_TEST(IndexIsReadAndRewrittenInOrder) {
  TestPlatform platform;
  ProfileStore store(platform);
  // Start comes before anything else is asked of the store: the paths checked next and the user's
  // copy of the index are in place once it has returned.
  store.Start();
  WT_CHECK_EQ(store.InstallPath(), wt::InstallDir());
  WT_CHECK_EQ(store.UserPath(), wt::UserDir());
  // The first start copied the installation's index; the installation's stays as it is.
  const std::string installIndex = ReadFileBytes(wt::InstallPath(kGameIndexFile));
  WT_CHECK_EQ(ReadFileBytes(kIndexPath), installIndex);
  WT_REQUIRE(store.LoadGameIndex());
  GameTable& t = store.Table();
  WT_CHECK_EQ(std::string(t.rootTitle), std::string("All games"));
  // The section "[Games]" holds the list of games itself, so a game of that name would have no
  // section of its own for its players.
  WT_CHECK_EQ(CountGames(t), 3);  // "Games" is not shown, and the user is told once
  WT_CHECK_EQ(std::string(t.rows[2].game), std::string("Tetris"));
  WT_REQUIRE(platform.messages.size() == 1);
  WT_CHECK(platform.messages[0].find("\n\"Games\": ") != std::string::npos);
  platform.messages.clear();
  WT_CHECK_EQ(std::string(t.rows[1].players[2]), std::string("Di"));

  // Both removals leave a gap before later entries. Quake and Tetris must move up to 0 and 1, and
  // Di from 2 to 1, or the numbering in the saved file would have holes.
  WT_CHECK(DeleteGame(t, "Doom"));
  WT_CHECK(DeletePlayer(t, "Quake", "Cy"));
  WT_CHECK_EQ(InsertPlayer(t, "Tetris", "Eve"), TableResult::kDone);
  WT_REQUIRE(store.SaveGameIndex());
  // The entry that is not shown is kept, numbered after the shown ones. "Number=3" therefore
  // counts Quake, Tetris and Games although the table holds two games. Doom's section is gone
  // along with its entry.
  WT_CHECK_EQ(ReadFileBytes(kIndexPath),
              std::string("[Games]\r\nRootTitle=All games\r\n0=Quake\r\n1=Tetris\r\n2=Games\r\n"
                          "Number=3\r\n"
                          "[Quake]\r\n0=Bob\r\n1=Di\r\nNumber=2\r\n"
                          "[Tetris]\r\n0=Eve\r\nNumber=1\r\n"));
  WT_CHECK(!Tree().count("ProfileIndex.dat.tmp"));
  WT_CHECK(platform.messages.empty());
  WT_CHECK_EQ(ReadFileBytes(wt::InstallPath(kGameIndexFile)), installIndex);

  // A real copy is needed: `t` refers to the store's own table, which the load below fills again.
  const GameTable saved = t;
  WT_REQUIRE(store.LoadGameIndex());
  // Compares the whole table, unused rows and the bytes after each terminator included, so equal
  // names alone would not pass.
  WT_CHECK(std::memcmp(&store.Table(), &saved, sizeof saved) == 0);
}

WT_TEST(LockedIndexKeepsItsContent) {
  TestPlatform platform;
  ProfileStore store(platform);
  store.Start();
  WT_REQUIRE(store.LoadGameIndex());
  platform.messages.clear();  // the note on the entry not shown
  const std::string before = ReadFileBytes(kIndexPath);
  // Without a change the save would write what is already there, and the comparison at the end
  // would prove nothing.
  WT_CHECK_EQ(InsertGame(store.Table(), "Pong"), TableResult::kDone);
  // Others may still read the file, but neither write, delete nor replace it while this handle is
  // open.
  HANDLE lock = CreateFileA(kIndexPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  WT_REQUIRE(lock != INVALID_HANDLE_VALUE);
  WT_CHECK(!store.SaveGameIndex());
  CloseHandle(lock);
  WT_CHECK_EQ(ReadFileBytes(kIndexPath), before);
  WT_CHECK(!Tree().count("ProfileIndex.dat.tmp"));
  WT_REQUIRE(platform.messages.size() == 1);
  // Compared letter for letter with the shipped text, spelling included;
  // TextsFollowTheLanguageValue checks that same text under number 41.
  WT_CHECK_EQ(platform.messages[0],
              "Zolvan Game Controller Settings Error | Cann't create " + kIndexPath + " !");
}

WT_TEST(SelectionAndButtonMapValues) {
  TestPlatform platform;
  ProfileStore store(platform);
  store.Start();
  // No player, and neither game nor player, are valid selections too. They must be stored as empty
  // strings and read back as such.
  const struct {
    const char* game;
    const char* player;
  } cases[] = {{"Quake", "Bob"}, {"Quake", ""}, {"", ""}};
  for (const auto& c : cases) {
    wt::Case label(std::string(c.game) + "/" + c.player);
    store.SetCurrentGame(c.game);
    store.SetCurrentPlayer(c.player);
    WT_CHECK(store.SaveCurrentSelection());
    DWORD type = 0;
    // The terminating null is part of the stored value: 6 bytes for "Quake", a single null byte
    // for an empty name.
    WT_CHECK_EQ(RegistryValue(kValueCurrentGame, &type), std::string(c.game) + '\0');
    WT_CHECK_EQ(type, static_cast<DWORD>(REG_SZ));
    WT_CHECK_EQ(RegistryValue(kValueCurrentPlayer, &type), std::string(c.player) + '\0');
    // Other names go in first, so the load has to replace both, also when the stored name is
    // empty.
    store.SetCurrentGame("x");
    store.SetCurrentPlayer("y");
    WT_CHECK(store.LoadCurrentSelection());
    WT_CHECK_EQ(std::string(store.CurrentGame()), std::string(c.game));
    WT_CHECK_EQ(std::string(store.CurrentPlayer()), std::string(c.player));
  }

  // The agent's window, to see the reload notice arrive.
  WNDCLASSA wc{};
  // The window needs no procedure of its own: a posted message waits in this thread's queue until
  // PeekMessage takes it out below.
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kAgentWindowClass;
  WT_REQUIRE(RegisterClassA(&wc) != 0);
  // Made before publishing, as the notice needs a window to go to. Without a parent it is a
  // top-level window, the kind FindWindow searches; with style 0 it is not visible.
  HWND agent =
      CreateWindowA(kAgentWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  WT_REQUIRE(agent != nullptr);

  ProfileFile profile = Patterned(5);
  WT_CHECK_EQ(PublishAssignments(platform, profile), 1);
  DWORD type = 0;
  const std::string map = RegistryValue(kValueButtonMap, &type);
  WT_CHECK_EQ(type, static_cast<DWORD>(REG_BINARY));
  // 14 records of 91 bytes, packed without gaps: record 5 starts at byte 455.
  WT_REQUIRE(map.size() == 1274);
  for (int k = 0; k < kAssignments; ++k) {
    wt::Case record("record " + std::to_string(k));
    // Just the key part of each assignment is published. In the profile 256 bytes precede it and
    // the records lie 347 bytes apart, so the map is not a plain slice of the file.
    WT_CHECK(std::memcmp(map.data() + sizeof(PackedRecord) * k, &profile.assignment[k].keys, 91) ==
             0);
  }
  MSG msg{};
  // PeekMessage does not wait, so the notice must have been posted by the time PublishAssignments
  // returned. A sent message would go straight to the window procedure and not be found here.
  WT_CHECK(PeekMessageA(&msg, agent, WM_AGENT_RELOAD, WM_AGENT_RELOAD, PM_REMOVE) != 0);
  WT_CHECK_EQ(msg.wParam, static_cast<WPARAM>(0));
  WT_CHECK_EQ(msg.lParam, static_cast<LPARAM>(0));
  DestroyWindow(agent);
}

WT_TEST(ProfileRoundTripAndSafeReplace) {
  TestPlatform platform;
  ProfileStore store(platform);
  store.Start();
  const std::string folder = wt::UserPath("profile\\Quake");
  const std::string file = folder + "\\Bob.vpr";
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  // A folder left by an earlier test is fine; any other failure ends this one, as the profile
  // would have nowhere to go.
  WT_REQUIRE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  store.SetCurrentGame("Quake");
  store.SetCurrentPlayer("Bob");

  store.LoadProfile();  // no file yet
  WT_CHECK_EQ(Bytes(store.CurrentProfile()), Bytes(store.EmptyProfile()));
  WT_CHECK_EQ(std::string(store.CurrentProfile().assignment[13].text), std::string("None "));

  store.CurrentProfile() = Patterned(7);
  WT_CHECK_EQ(store.SaveProfile(), SaveProfileResult::kWritten);
  WT_CHECK_EQ(ReadFileBytes(file), Bytes(Patterned(7)));
  // Clears the pattern from memory, so the equality below can come from the file alone.
  store.CurrentProfile() = ProfileFile{};
  store.LoadProfile();
  WT_CHECK_EQ(Bytes(store.CurrentProfile()), Bytes(Patterned(7)));

  // A short file keeps the empty profile's bytes after its end.
  WT_REQUIRE(wt::WriteWholeFile(file, Bytes(Patterned(7)).substr(0, 1000)));
  store.LoadProfile();
  WT_CHECK_EQ(Bytes(store.CurrentProfile()),
              Bytes(Patterned(7)).substr(0, 1000) + Bytes(store.EmptyProfile()).substr(1000));

  // Replacing a file that another program holds open fails and leaves it whole.
  WT_REQUIRE(wt::WriteWholeFile(file, Bytes(Patterned(7))));
  // Sharing lets others read and write but not delete. Writing straight into the file would
  // succeed; putting a new file in its place is what gets refused, and that is what the save is
  // expected to attempt.
  HANDLE lock = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  WT_REQUIRE(lock != INVALID_HANDLE_VALUE);
  store.CurrentProfile() = Patterned(9);
  WT_CHECK_EQ(store.SaveProfile(), SaveProfileResult::kCreateFailed);
  CloseHandle(lock);
  WT_CHECK_EQ(ReadFileBytes(file), Bytes(Patterned(7)));
  WT_CHECK(!Tree().count("profile\\Quake\\Bob.vpr.tmp"));
  WT_REQUIRE(platform.messages.size() == 1);
  WT_CHECK_EQ(platform.messages[0],
              "Zolvan Game Controller Settings Warning | Cann't create " + file + " !");

  // The failed save left the edited profile in memory, so saving again once the handle is closed
  // stores it without a new edit.
  WT_CHECK_EQ(store.SaveProfile(), SaveProfileResult::kWritten);
  WT_CHECK_EQ(ReadFileBytes(file), Bytes(Patterned(9)));
}

WT_TEST(RefusedNamesCreateNothing) {
  TestPlatform platform;
  ProfileStore store(platform);
  store.Start();
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath("profile\\Quake").c_str(), nullptr);
  // Each name would lead somewhere else as a path: ".." and "..\..\escape" climb out of the
  // profile folders, "CON" is a device, "C:escape" is relative to the current folder of a drive,
  // and Windows drops the final dot of "dots.".
  const struct {
    const char* game;
    const char* player;
  } cases[] = {{"..", "escape"},
               {"Quake", "..\\..\\escape"},
               {"Quake", "CON"},
               {"Quake", "C:escape"},
               {"Quake", "dots."}};
  store.CurrentProfile() = Patterned(3);
  for (const auto& c : cases) {
    wt::Case label(std::string(c.game) + "/" + c.player);
    // Taken anew for each case, after the game folder was made, so any file or folder the refused
    // save creates, a temporary one included, breaks the equality.
    const std::set<std::string> before = Tree();
    platform.messages.clear();
    store.SetCurrentGame(c.game);
    store.SetCurrentPlayer(c.player);
    WT_CHECK_EQ(store.SaveProfile(), SaveProfileResult::kRefusedName);
    WT_CHECK(Tree() == before);
    WT_CHECK_EQ(platform.messages.size(), static_cast<std::size_t>(1));
  }
  // Tree() sees nothing outside the user's folder, so its parent is listed as well. Names are
  // relative to that parent: "escape.vpr" would be a file directly in it.
  std::set<std::string> above;
  ListTree(wt::UserDir() + "\\..", "", above);
  WT_CHECK(!above.count("escape.vpr"));
}

WT_TEST(TextsFollowTheLanguageValue) {
  TestPlatform platform;
  WT_CHECK_EQ(platform.LoadText(41), std::string("Cann't create"));
  HKEY key = nullptr;
  // The language is read from the machine's hive, unlike the selection and the button map, which
  // are the user's. Setting it takes write access there.
  WT_REQUIRE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_SET_VALUE, &key) ==
             ERROR_SUCCESS);
  const DWORD german = 2;
  RegSetValueExA(key, kValueLanguage, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&german),
                 sizeof german);
  // The same platform object as above now gives another text, so the language is looked up after
  // construction and not fixed by it.
  WT_CHECK_EQ(platform.LoadText(41), std::string("L2 create"));
  ProfileStore store(platform);
  store.Start();
  WT_CHECK_EQ(std::string(store.EmptyProfile().assignment[0].text), std::string("L2 none "));
  // Languages we ship no texts for show the English ones: the file error boxes and "None ".
  for (const DWORD unshipped : {10u, 13u}) {
    RegSetValueExA(key, kValueLanguage, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&unshipped),
                   sizeof unshipped);
    WT_CHECK_EQ(platform.LoadText(39), std::string("Cann't open"));
    WT_CHECK_EQ(platform.LoadText(40), std::string("Zolvan Game Controller Settings Error"));
    // A new store for each value: the text of an empty assignment is in place once Start has
    // returned, in the language set at that moment.
    ProfileStore later(platform);
    later.Start();
    WT_CHECK_EQ(std::string(later.EmptyProfile().assignment[0].text), std::string("None "));
  }
  // The registry value outlives this test, and the messages other tests compare are the English
  // ones.
  const DWORD english = 0;
  RegSetValueExA(key, kValueLanguage, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&english),
                 sizeof english);
  RegCloseKey(key);
}

WT_TEST(MissingIndexIsReportedNotCreated) {
  TestPlatform platform;
  ProfileStore store(platform);
  store.Start();
  // Deleted after Start and not before: a start that finds no index in the user's folder copies
  // the installation's, and the load would then succeed.
  WT_REQUIRE(DeleteFileA(kIndexPath.c_str()));
  WT_CHECK(!store.LoadGameIndex());
  WT_CHECK(!Tree().count("ProfileIndex.dat"));
  WT_REQUIRE(platform.messages.size() == 1);
  WT_CHECK_EQ(platform.messages[0],
              "Zolvan Game Controller Settings Error | Cann't open " + kIndexPath + " !");
}

// What ReadBoxChild collects from one message box. A part that is not found keeps its initial
// value, so the checks fail on it.
struct BoxContent {
  std::string text;
  HICON icon = nullptr;
};

// Called once for each child of the box; returning TRUE keeps the enumeration going, as text and
// icon are separate children in no assumed order.
BOOL CALLBACK ReadBoxChild(HWND child, LPARAM out) {
  // Pointers passed through the system's integer parameters.
  auto* content = reinterpret_cast<BoxContent*>(out);  // NOLINT(performance-no-int-to-ptr)
  // The low style bits mean something else on a button, but a push button has 0 or 1 there and
  // SS_ICON is 3, so the OK button is not taken for the icon.
  if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    const LRESULT icon = SendMessageA(child, STM_GETICON, 0, 0);
    content->icon = reinterpret_cast<HICON>(icon);  // NOLINT(performance-no-int-to-ptr)
    return TRUE;
  }
  char buffer[256] = {};
  GetWindowTextA(child, buffer, sizeof buffer);
  // Tells the message text from the caption of the OK button, which is a child window too.
  if (std::strstr(buffer, "Cann't") != nullptr) {
    content->text = buffer;
  }
  return TRUE;
}

WT_TEST(FileErrorsShowAsWarningOrErrorBoxes) {
  const struct {
    MessageIcon icon;
    const char* caption;
    LPCSTR systemIcon;
  } cases[] = {{MessageIcon::kWarning, "Warning box", IDI_WARNING},
               {MessageIcon::kError, "Error box", IDI_ERROR}};
  for (const auto& c : cases) {
    wt::Case label(c.caption);
    InstalledEditorPlatform platform(GetModuleHandleA(nullptr));
    // ShowMessage returns when the box is closed, so it runs in a thread of its own while this one
    // finds, reads and closes the box.
    std::thread shower(
        [&] { platform.ShowMessage("Cann't create C:\\x.vpr !", c.caption, c.icon); });
    HWND box = nullptr;
    const bool shown =
        wt::WaitUntil([&] { return (box = FindWindowA("#32770", c.caption)) != nullptr; }, 5000);
    BoxContent content;
    if (shown) {
      // The children are read before the box is told to close, since their windows go away with
      // it.
      EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&content));
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    // Joined before the requirement is tested: leaving the test with the thread still joinable
    // would end the whole program through std::terminate.
    shower.join();
    WT_REQUIRE(shown);
    WT_CHECK_EQ(content.text, std::string("Cann't create C:\\x.vpr !"));
    // System icons are shared, so loading one again gives the same handle and comparing handles is
    // enough.
    WT_CHECK(content.icon != nullptr && content.icon == LoadIconA(nullptr, c.systemIcon));
  }
}
