// What an installation left on the system, read back as an administrator would: the 64-bit
// registry view, files, Start menu shortcuts, version resources; and the installer's programs run
// to their end.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace installed {

// The default installation folder of the 64-bit installer.
inline constexpr char kInstallDir[] = "C:\\Program Files\\Zolvan\\Brannoc 2";
inline constexpr char kProductKey[] = "SOFTWARE\\Zolvan\\Brannoc 2";
inline constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brannoc 2";
inline constexpr char kRunHost[] = "Brannoc 2 driver host";
inline constexpr char kRunAgent[] = "Brannoc 2 agent";

std::string InstallPath(const std::string& relative);
// The path in double quotes, as command lines and Run entries hold it.
std::string Quoted(const std::string& path);
// The Start menu folder of every user, holding the installation's shortcuts.
std::string MenuFolder();

// HKLM (or the hive given) in the 64-bit view; nullopt when the key or value is missing.
std::optional<std::string> ReadString(const char* key, const char* value,
                                      HKEY hive = HKEY_LOCAL_MACHINE);
std::optional<DWORD> ReadDword(const char* key, const char* value);
bool KeyExists(const char* key, REGSAM view = KEY_WOW64_64KEY);
bool WriteString(const char* key, const char* value, const std::string& text,
                 HKEY hive = HKEY_LOCAL_MACHINE);
bool WriteDword(const char* key, const char* value, DWORD number);

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
// The names in a folder (not "." and ".."); empty when it is empty or missing.
int CountEntries(const std::string& folder);

// The program and arguments a shortcut starts; empty when it cannot be read.
std::string ShortcutTarget(const std::string& link);
// The version resource's fixed file and product versions and its "FileVersion" and
// "ProductVersion" texts, as "a.b.c.d a.b.c.d text text"; empty without a resource.
std::string VersionOf(const std::string& path);

// Runs a command line to its end; with `andWhatItStarts`, also every process it starts (an
// uninstaller copies itself away and runs the copy). The exit code, or nullopt after `timeoutMs`.
std::optional<DWORD> RunToEnd(const std::string& commandLine, DWORD timeoutMs,
                              bool andWhatItStarts);
std::optional<DWORD> RunToEnd(const std::wstring& commandLine, DWORD timeoutMs,
                              bool andWhatItStarts);
// Starts a command line as the system starts a Run entry at logon.
bool StartDetached(const std::string& commandLine);
bool StartDetached(const std::wstring& commandLine);

// Text of the ANSI code page as UTF-16.
std::wstring Wide(const std::string& text);

// The process behind the top-level window of a class; nullptr when there is none.
HANDLE OpenProcessOfWindow(const char* windowClass);

// Removes what an earlier, failed run may have left: the installation, its settings, Run entries,
// shortcuts and uninstall entry, the user's own folder, and the programs still running; also the
// folders given.
void RemoveLeftovers(const std::wstring& alsoFolder = L"");

// A file in the prefix user's own folder for the index and the profiles
// (%APPDATA%\Zolvan\Brannoc 2), which the programs' first start fills.
std::string UserFile(const std::string& relative);
// Removes that folder, as a user has it who never started this version; true when it is gone.
bool RemoveUserFolder();

}  // namespace installed
