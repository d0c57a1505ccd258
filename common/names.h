// Registry, window-class, device and file names that the programs share.
#pragma once

// Local-machine hive.
inline constexpr const char kSettingsKey[] = "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion";
inline constexpr const char kValuePath[] = "Path";
inline constexpr const char kValueLanguage[] = "Language";
inline constexpr const char kValueButtonMap[] = "ButtonMap";
// REG_DWORD beside ButtonMap: bit i = button i + 1 holds its keys (common/profiles/hold_file.h).
inline constexpr const char kValueHoldButtons[] = "HoldButtons";
// REG_BINARY beside ButtonMap: the published map's timed macros (common/macro_side_data.h).
inline constexpr const char kValueButtonMacros[] = "ButtonMacros";
inline constexpr const char kValueCurrentGame[] = "CurrentGame";
inline constexpr const char kValueCurrentPlayer[] = "CurrentPlayer";
// The user's controller and its six inputs (common/controller_setting.h).
inline constexpr const char kValueController[] = "Controller";
inline constexpr const char kValueControllerInputs[] = "ControllerInputs";
// The inputs and shift inputs of the controllers not chosen now (common/other_controller_inputs.h).
inline constexpr const char kValueOtherControllerInputs[] = "OtherControllerInputs";
inline constexpr const char kValueOtherControllerShift[] = "OtherControllerShift";
// The input that, held, gives the six buttons their second set (common/controller_setting.h).
inline constexpr const char kValueControllerShift[] = "ControllerShift";

inline constexpr const char kAgentWindowClass[] = "Zolvan_Enable_Device";
inline constexpr const char kEditorWindowClass[] = "Zolvan_Game_Profile";
inline constexpr const char kHostWindowClass[] = "T63JOY_DriverHost";

inline constexpr const char kAgentExe[] = "pindle.exe";
inline constexpr const char kEditorExe[] = "kelmar.exe";
inline constexpr const char kDriverHostExe[] = "t63joy.exe";

inline constexpr const char kDeviceName[] = "\\\\.\\T63JOY";
// The driver host's pipe is this followed by the session: see common/driver_pipe_name.h.
inline constexpr const char kDriverPipeBaseName[] = "\\\\.\\pipe\\T63JOY";
// Set by the installer's helper to stop the programs of every session (common/stop_signal.h).
inline constexpr const char kStopSignalName[] = "Global\\T63JOY_Stop";

inline constexpr const char kGameIndexFile[] = "ProfileIndex.dat";
inline constexpr const char kProfileDir[] = "profile\\";
inline constexpr const char kDefaultProfileDir[] = "defaultprofile\\";
inline constexpr const char kProfileExtension[] = ".vpr";
