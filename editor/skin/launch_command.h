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

inline constexpr char kCalibrateCommand[] = "control.exe joy.cpl";
inline constexpr char kCalibrateFallbackCommand[] = "control.exe ljoy.cpl";

// The page's address, "file:///C:/.../guide/user-guide.html#anchor", from the installation folder
// in UTF-8. Every byte but letters, digits, "-._~" and the drive's colon is percent-encoded, so
// the address holds no blank or quote, and a folder in any script reaches the browser whole.
std::string GuideAddress(const std::string& installFolderUtf8, const char* anchor);

// The browser's command line: the command registered for opening a page (".html", verb "open")
// with every "%1" or "%L" replaced by the address and "%*" dropped; a command naming neither gets
// the address appended after a blank. The address needs no quotes (see GuideAddress).
std::string FillOpenCommand(const std::string& registered, const std::string& address);

inline constexpr char kDefaultWebAddress[] = "http://www.zolvan.example/";

// The configured web address when it is an http or https address that fits in 255 characters,
// else the default: the shell opens whatever it is given, and the setting must not start programs.
const char* ChooseWebAddress(const char* configured);
