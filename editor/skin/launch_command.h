// Command lines and addresses of the programs the editor starts: the user's guide in the browser,
// the calibration applet and the web page.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t kLaunchBufferBytes = 256;  // a configured address, NUL included

// The user's guide: a page the installation holds, opened in the user's browser at a section.
// (The help files of the old help viewer do not open on today's Windows.)
inline constexpr char kGuideFolder[] = "guide";
inline constexpr char kGuidePage[] = "user-guide.html";
// Help, Contents: where a newcomer starts giving a button its keys.
inline constexpr char kContentsAnchor[] = "recording-keys-on-a-button";
// Help, About Game Controller: the controller's own section of the guide.
inline constexpr char kAboutControllerAnchor[] = "calibration";

// The applet's program, started by its full name in the system folder, and its two names.
inline constexpr char kCalibrateProgram[] = "control.exe";
inline constexpr char kCalibrateApplet[] = "joy.cpl";
inline constexpr char kCalibrateFallbackApplet[] = "ljoy.cpl";

// The applet's command line, "\"<system folder>\\control.exe\" joy.cpl": the program by its
// full name, quoted, so that no search of the current folder or "Path" takes part. Empty when the
// system folder is no absolute path.
std::string CalibrateCommand(const std::string& systemFolder, const char* applet);

// A full path that names the same file whatever the current folder and drive: "X:\..." or a
// network share's "\\server\share\...". "X:name", "\name" and "name" depend on them.
bool IsAbsolutePath(const std::string& path);

// The page's address, "file:///C:/.../guide/user-guide.html#anchor", from the installation folder
// in UTF-8. Every byte but letters, digits, "-._~" and the drive's colon is percent-encoded, so
// the address holds no blank or quote, and a folder in any script reaches the browser whole.
std::string GuideAddress(const std::string& installFolderUtf8, const char* anchor);

// The browser's command line: the command registered for opening a page (".html", verb "open")
// with every "%1" or "%L" replaced by the address and "%*" dropped; a command naming neither gets
// the address appended after a blank. The address needs no quotes (see GuideAddress).
std::string FillOpenCommand(const std::string& registered, const std::string& address);

// The browser to start for the page: its program, a full path, and the arguments that follow it.
struct BrowserStart {
  std::string program;
  std::string arguments;
};

// Splits the registered command into the program and its arguments, the address put in as
// FillOpenCommand does. The program is the quoted text at the start, or, unquoted, the shortest
// start that ends in ".exe" before a blank (never "C:\Program" of "C:\Program Files\..."),
// else the first word. False, nothing to start, when that program is no absolute path of a drive
// or a network share: a bare or relative name would be looked for in the current folder and along
// "Path", where a download may lie.
bool BrowserFromCommand(const std::string& registered, const std::string& address,
                        BrowserStart& start);

inline constexpr char kDefaultWebAddress[] = "http://www.zolvan.example/";

// The configured web address when it is an http or https address that fits in 255 characters,
// else the default: the shell opens whatever it is given, and the setting must not start programs.
const char* ChooseWebAddress(const char* configured);
