// Command lines and addresses of the programs the editor starts: the help viewer and the web page.
#pragma once

#include <cstddef>

inline constexpr std::size_t kLaunchBufferBytes = 256;  // path and command line, NUL included

inline constexpr char kHelpViewer[] = "winhlp32.exe  ";  // two blanks, then the unquoted path
inline constexpr char kControllerHelpFile[] = "morvath.hlp";
inline constexpr char kAboutControllerHelpFile[] = "sellwyn.hlp";
inline constexpr char kCalibrateCommand[] = "control.exe joy.cpl";
inline constexpr char kCalibrateFallbackCommand[] = "control.exe ljoy.cpl";

// "winhlp32.exe  " + installDir + "\" + helpFile. Returns 0 and leaves an empty command when the
// path or the command line would not fit in 255 characters: a cut path would start the viewer on
// the wrong file.
int BuildHelpCommand(const char* installDir, const char* helpFile,
                     char (&command)[kLaunchBufferBytes]);

inline constexpr char kDefaultWebAddress[] = "http://www.zolvan.example/";

// The configured web address when it is an http or https address that fits in 255 characters,
// else the default: the shell opens whatever it is given, and the setting must not start programs.
const char* ChooseWebAddress(const char* configured);
