// pindle.exe under Wine: its texts, one instance, the editor launcher and the exit question.
#include <windows.h>

#include <string>

#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

using agent_test::StartAgent;

// The message number and icon id that the agent's tray icon reports under. The tests post them
// straight to the agent's window with the mouse message as lParam, so no tray and no real pointer
// take part.
constexpr UINT kTrayMessage = 1127;
constexpr WPARAM kTrayIconId = 103;

struct LanguageTexts {
  int language;
  const char* text[3];  // tray tip, exit question, exit caption (UTF-8)
};

// Rows are found by their language number, not by position: there is no 10, so language 11 stands
// at index 10. The texts are compared byte for byte with the program's resources and must change
// together with them. Row 0 must stay first, because RunTexts falls back to kTexts[0].
const LanguageTexts kTexts[] = {
    {0,
     {"Game Device Profile", "Do you want exit Zolvan Joystick Game Device Profile application ?",
      "Zolvan Joystick Internal Message Manage Warning"}},
    {1,
     {"Profil d'un périphérique de jeux",
      "Désirez-vous fermer l'application de profil d'un périphérique de jeux Game Controller "
      "Zolvan?",
      "Alerte interne / message Game Controller Zolvan"}},
    {2,
     {"Spielgeräte-Profil", "Wollen Sie den Zolvan Game Controller-Profilmanager beenden?",
      "Zolvan Game Contorller - Interne Warnung"}},
    {3,
     {"Profilo della periferica di gioco",
      "Uscire dal profilo della periferica di gioco del Game Controller Zolvan",
      "Avvertenza per la gestione dei messaggi interni del Game Controller Zolvan"}},
    {4,
     {"Perfil del dispositivo para juegos de Zolvan",
      "¿Desea salir de la aplicación Perfil del dispositivo para juegos de Zolvan",
      "Administración interna de mensajes de aviso del Game Controller Zolvan"}},
    {5,
     {"Набор параметров игрового устройства",
      "Хотите ли Вы завершить работу с программой настройки джойстика Zolvan?",
      "Внутреннее предупреждение джойстика Zolvan"}},
    {6,
     {"Perfil de dispositivos de jogo",
      "Deseja sair da aplicação de perfil de dispositivos de jogo?",
      "Aviso do gestor de mensagens interno do joystick Zolvan"}},
    {7,
     {"Profiel spelapparaat", "Wilt u de toepassing Zolvan Joystick Profiel spelapparaat verlaten?",
      "Beheer waarschuwing interne mededeling Zolvan Joystick"}},
    {8,
     {"Zolvan ゲ-ムプロファイルマネ-ジャをオ-プンする", "Zolvan ゲ-ムエンジンから退出する",
      "驚告"}},
    {9, {"搖桿描述檔", "真的要退出 Zolvan 數位搖桿控制中心嗎", "Zolvan 搖桿內部訊息管理警告"}},
    {11,
     {"游戏杆配置文件", "真的退出 Zolvan 游戏杆配置应用程序吗？", "Zolvan 游戏杆内部信息管理警告"}},
    {12,
     {"Perfil de dispositivos de jogo",
      "Deseja sair da aplicação de perfil de dispositivos de jogo?",
      "Aviso do gestor de mensagens interno do joystick Zolvan"}},
};

std::string Utf8(const wchar_t* text, int length) {
  // A UTF-16 unit takes at most three bytes in UTF-8, so four per unit leave room enough.
  std::string out(static_cast<std::size_t>(length) * 4, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  // Zero comes back for a failure and for an empty text alike; both give an empty string.
  out.resize(n > 0 ? n : 0);
  return out;
}

// The resource compiler must keep every script's characters: read the texts back as Unicode.
WT_TEST(TextsOfEveryLanguage) {
  // Loaded as a data file, the program is mapped for its resources and none of its code runs.
  HMODULE module =
      LoadLibraryExA(wt::InstallPath("pindle.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  WT_REQUIRE(module != nullptr);
  for (const LanguageTexts& row : kTexts) {
    wt::Case c("language " + std::to_string(row.language));
    for (int base = 1; base <= 3; ++base) {
      wchar_t text[256] = {};
      // Ids are the language times 1000 plus the base: language 2 with base 3 reads string 2003
      // and compares it with text[2]. A missing string has length 0 and so fails as an empty text.
      const int length = LoadStringW(module, row.language * 1000 + base, text, 256);
      WT_CHECK_EQ(Utf8(text, length), std::string(row.text[base - 1]));
    }
    // The warning's balloon and tip name the program once, where "%s" stands.
    for (int base = 5; base <= 6; ++base) {
      wchar_t text[256] = {};
      const std::string warning =
          Utf8(text, LoadStringW(module, row.language * 1000 + base, text, 256));
      // The second search starts just behind the first percent sign, so a text with two places to
      // fill, or with some other percent sign, fails.
      const std::size_t at = warning.find("%s");
      WT_CHECK(at != std::string::npos && warning.find('%', at + 1) == std::string::npos);
      WT_CHECK(warning.size() > 20);
    }
  }
  wchar_t none[256] = {};
  // Id 10001 would be the first text of language 10, the gap in kTexts.
  WT_CHECK_EQ(LoadStringW(module, 10001, none, 256), 0);
  FreeLibrary(module);
}

// Template 101: a bordered popup of 110 x 23 units without controls, whose class, spelt exactly,
// is what other programs look for.
WT_TEST(WindowTemplateNamesTheAgentClass) {
  HMODULE module =
      LoadLibraryExA(wt::InstallPath("pindle.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  WT_REQUIRE(module != nullptr);
  // Resource type 5 is RT_DIALOG.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(5));
  WT_REQUIRE(found != nullptr);
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
  WT_REQUIRE(words != nullptr);
  const auto* header = reinterpret_cast<const DLGTEMPLATE*>(words);
  // WS_POPUP, WS_BORDER and DS_SETFONT. WS_VISIBLE is not among them, so creating the dialog does
  // not show it.
  WT_CHECK_EQ(header->style, 0x80800040ul);
  WT_CHECK_EQ(header->cdit, 0);
  WT_CHECK_EQ(header->cx, 110);
  WT_CHECK_EQ(header->cy, 23);
  // The fixed part of the template takes 18 bytes, nine words, and the menu field follows it. A
  // zero there means no menu and fills just one word, so the class name begins at the next. With a
  // menu in the template the name would stand elsewhere.
  const WORD* menu = words + sizeof(DLGTEMPLATE) / sizeof(WORD);
  WT_CHECK_EQ(*menu, 0);
  const auto* className = reinterpret_cast<const wchar_t*>(menu + 1);
  WT_CHECK_EQ(Utf8(className, lstrlenW(className)), std::string("Zolvan_Enable_Device"));
  FreeLibrary(module);
}

WT_TEST(SecondInstanceEndsWithCodeZeroAndShowsNothing) {
  agent_test::RunningAgent first = StartAgent();
  WT_REQUIRE(first.window != nullptr);
  wt::Process second = wt::Process::Start("pindle.exe");
  // Starts as a code other than the expected 0, so a wait that fills nothing in cannot pass for a
  // clean end.
  DWORD exitCode = 99;
  WT_CHECK(second.Wait(10000, &exitCode));
  WT_CHECK_EQ(exitCode, 0ul);
  WT_CHECK_EQ(agent_test::CountWindows(agent_test::kAgentClass), 1);
  WT_CHECK(!IsWindowVisible(first.window));
  // A wait of 0 ms just asks whether the process has ended.
  WT_CHECK(!first.process.Wait(0, &exitCode));  // the first one runs on
}

// Whatever "Path" says (here: another folder with an editor of its own), the agent starts the
// editor beside itself.
WT_TEST(DoubleClickStartsTheEditorFromItsOwnFolder) {
  // CreateDirectoryA fails on a folder that exists, so the test needs an installation without
  // "elsewhere".
  WT_REQUIRE(CreateDirectoryA(wt::InstallPath("elsewhere").c_str(), nullptr));
  WT_REQUIRE(CopyFileA(wt::InstallPath("kelmar.exe").c_str(),
                       wt::InstallPath("elsewhere\\kelmar.exe").c_str(), FALSE));
  const std::string elsewhere = wt::InstallPath("elsewhere");
  HKEY key = nullptr;
  WT_REQUIRE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", 0,
                           KEY_SET_VALUE, &key) == ERROR_SUCCESS);
  // The size of a REG_SZ value counts its terminating zero, hence the 1 added.
  RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(elsewhere.c_str()),
                 static_cast<DWORD>(elsewhere.size() + 1));
  RegCloseKey(key);

  agent_test::RunningAgent agent = StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  PostMessageA(agent.window, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  // The stub editor logs its own path when it starts. Comparing the whole log shows both which
  // copy ran and that it ran once.
  const std::string expected = "start \"" + wt::InstallPath("kelmar.exe") + "\"\r\n";
  std::string log;
  // The condition keeps what it read in `log`, so the check below sees the very text that ended
  // the wait.
  WT_CHECK(wt::WaitUntil([&] { return !(log = agent_test::ReadInstallFile("kelmar.log")).empty(); },
                         10000));
  WT_CHECK_EQ(log, expected);
  // A missing log reads as empty too, which is the expected case here: that copy never ran.
  WT_CHECK_EQ(agent_test::ReadInstallFile("elsewhere\\kelmar.log"), "");
  // Other mouse messages over the icon start nothing.
  PostMessageA(agent.window, kTrayMessage, kTrayIconId, WM_LBUTTONDOWN);
  PostMessageA(agent.window, kTrayMessage, kTrayIconId, WM_LBUTTONUP);
  // Nothing signals that a start did not happen, so a wrongly started editor gets a second to
  // reach the log.
  Sleep(1000);
  WT_CHECK_EQ(agent_test::ReadInstallFile("kelmar.log"), expected);
}

// The texts the run's "Language" selects; a language without texts shows those of language 0.
const LanguageTexts& RunTexts() {
  // Stays 0 when the value is absent, since the result of the read is not looked at.
  DWORD language = 0;
  DWORD size = sizeof language;
  RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", "Language",
               RRF_RT_REG_DWORD, nullptr, &language, &size);
  for (const LanguageTexts& row : kTexts) {
    if (row.language == static_cast<int>(language)) {
      return row;
    }
  }
  return kTexts[0];
}

std::string WindowText(HWND window) {
  wchar_t text[512] = {};
  return Utf8(text, GetWindowTextW(window, text, 512));
}

// Right button released over the icon: the question in the run's language.
HWND AskToExit(HWND agentWindow) {
  // Posted, not sent: the call returns at once, and the test is free to look for the box while the
  // agent is busy showing it.
  PostMessageA(agentWindow, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
  return agent_test::WaitForMessageBox(RunTexts().text[2], 10000);
}

WT_TEST(ExitQuestionAnsweredNoChangesNothing) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  // The agent's first supply must be over before the log is cleared below, or its late calls would
  // look like an effect of the answer.
  WT_REQUIRE(agent_test::WaitForControlCalls(driver, 2, 5000));
  HWND box = AskToExit(agent.window);
  WT_REQUIRE(box != nullptr);
  // A message box keeps its question in the static control with id 0xFFFF.
  WT_CHECK_EQ(WindowText(GetDlgItem(box, 0xFFFF)), std::string(RunTexts().text[1]));
  WT_CHECK(GetWindow(box, GW_OWNER) == agent.window);
  WT_CHECK(GetDlgItem(box, IDYES) != nullptr);
  WT_CHECK(GetDlgItem(box, IDNO) != nullptr);
  WT_CHECK(GetDlgItem(box, IDOK) == nullptr);
  WT_CHECK((GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  WT_CHECK(wt::TakeScreenshot("agent-exit-question"));

  driver.ClearCalls();
  // The same command that a click on the No button sends to the box.
  PostMessageA(box, WM_COMMAND, IDNO, 0);
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(box); }, 5000));
  // Time for an unwanted exit or driver call to show before the checks that nothing happened.
  Sleep(500);
  DWORD exitCode = 0;
  WT_CHECK(!agent.process.Wait(0, &exitCode));
  WT_CHECK(IsWindow(agent.window));
  WT_CHECK(agent_test::ControlCalls(driver).empty());
  WT_CHECK(!agent_test::JoystickPolls(driver).empty());  // the timer runs on
}

WT_TEST(ExitQuestionAnsweredYesSwitchesOutputOffThenClosesTheEditor) {
  // The stub started as the editor makes a window of the editor's class and logs its closing.
  WT_REQUIRE(agent_test::WriteInstallFile("kelmar.class", "Zolvan_Game_Profile"));
  wt::Process editor = wt::Process::Start("kelmar.exe");
  HWND editorWindow = wt::WaitForWindow("Zolvan_Game_Profile", 10000);
  WT_REQUIRE(editorWindow != nullptr);
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  WT_REQUIRE(agent_test::WaitForControlCalls(driver, 2, 5000));
  HWND box = AskToExit(agent.window);
  WT_REQUIRE(box != nullptr);
  // Cleared with the question already up and not yet answered, so the first control call in the
  // log belongs to the answer.
  driver.ClearCalls();

  PostMessageA(box, WM_COMMAND, IDYES, 0);
  // The driver answers before the agent goes on, so output is off by the time the editor closes.
  bool offBeforeEditorClosed = false;
  WT_CHECK(wt::WaitUntil(
      [&] {
        // The first look that finds the window gone decides, and ends the wait whatever the log
        // holds. Had the agent closed the editor before switching output off, the log could still
        // be empty here and the flag would stay false; a later call cannot mend it.
        if (IsWindow(editorWindow)) return false;
        const auto calls = agent_test::ControlCalls(driver);
        offBeforeEditorClosed = !calls.empty() && agent_test::IsEnable(calls.front(), 0);
        return true;
      },
      10000, 1));
  WT_CHECK(offBeforeEditorClosed);
  DWORD exitCode = 99;
  WT_CHECK(agent.process.Wait(10000, &exitCode));
  WT_CHECK_EQ(exitCode, 0ul);
  // Switching output off is the one control call of the exit; no table follows it.
  WT_CHECK_EQ(agent_test::ControlCalls(driver).size(), 1u);
  WT_CHECK(editor.Wait(5000, &exitCode));
  // Searched for, not compared, because the log also holds the line of the stub's start.
  WT_CHECK(agent_test::ReadInstallFile("kelmar.log").find("close\r\n") != std::string::npos);
  WT_CHECK(FindWindowA(agent_test::kAgentClass, nullptr) == nullptr);
  DeleteFileA(wt::InstallPath("kelmar.class").c_str());
}

// An editor that takes long to handle WM_CLOSE (its save question open, or hung) does not hold the
// agent: the agent posts the close and ends at once.
WT_TEST(ExitDoesNotWaitForAHungEditor) {
  WT_REQUIRE(agent_test::WriteInstallFile("kelmar.class", "Zolvan_Game_Profile"));
  WT_REQUIRE(agent_test::WriteInstallFile("kelmar.hang", ""));
  wt::Process editor = wt::Process::Start("kelmar.exe");
  HWND editorWindow = wt::WaitForWindow("Zolvan_Game_Profile", 10000);
  WT_REQUIRE(editorWindow != nullptr);
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  WT_REQUIRE(agent_test::WaitForControlCalls(driver, 2, 5000));
  HWND box = AskToExit(agent.window);
  WT_REQUIRE(box != nullptr);

  // Taken before the answer is posted, so the measured time covers the whole exit. The unsigned
  // difference stays right even if the tick count wraps in between.
  const DWORD asked = GetTickCount();
  PostMessageA(box, WM_COMMAND, IDYES, 0);
  DWORD exitCode = 99;
  WT_CHECK(agent.process.Wait(5000, &exitCode));
  WT_CHECK_EQ(exitCode, 0ul);
  // Well inside the 20 s the editor takes.
  WT_CHECK(GetTickCount() - asked < 5000);
  // The agent is gone by now, yet its posted message still reaches the editor: a post does not
  // need its sender to live on.
  WT_CHECK(wt::WaitUntil(
      [] {
        return agent_test::ReadInstallFile("kelmar.log").find("close\r\n") != std::string::npos;
      },
      5000));
  WT_CHECK(IsWindow(editorWindow));  // still handling its close
  // Killed, as waiting for its close to finish would take the rest of the 20 s.
  editor.Kill();
  DeleteFileA(wt::InstallPath("kelmar.class").c_str());
  DeleteFileA(wt::InstallPath("kelmar.hang").c_str());
}

}  // namespace
