// The editor at 96, 120, 144 and 192 dpi. Wine gives a per-monitor aware program the scale of its
// LogPixels setting, read when a process starts: the test sets it and runs itself once for each
// scale (BRANNOC_DPI_RUN names the scale of such a run), then puts 96 back. Each run checks the
// window's size and its controls' rectangles against the template at that scale, the pictures
// chosen for it, a click at the scaled centre of panel 2 recording a key, and every text of the
// Western languages in its control (text_fit_checks.h); at 144 and 192 dpi it takes the pictures
// of the main and About windows for docs/, and of the German main window and Controller inputs
// dialog. The runs for the languages of other code pages
// (BRANNOC_TEXT_LANGUAGE, under their locales: see CMakeLists.txt) measure only that language's
// texts, at 120, 144 and 192 dpi.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/names.h"
#include "editor/skin/dpi_scale.h"
#include "editor/skin/timeline_layout.h"
#include "editor/win32/app/about_dialog.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/editor_ui/text_fit_checks.h"
#include "tests/wine/support/wine_test.h"

namespace {

constexpr char kRunVariable[] = "BRANNOC_DPI_RUN";
const int kDpis[] = {96, 120, 144, 192};

bool SetLogPixels(DWORD dpi) {
  struct Place {
    HKEY root;
    const char* key;
  } const places[] = {
      {HKEY_CURRENT_USER, "Control Panel\\Desktop"},
      {HKEY_LOCAL_MACHINE,
       "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
  };
  bool ok = true;
  for (const Place& place : places) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(place.root, place.key, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      ok = false;
      continue;
    }
    ok = RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                        sizeof dpi) == ERROR_SUCCESS &&
         ok;
    RegCloseKey(key);
  }
  return ok;
}

// Runs this program again with BRANNOC_DPI_RUN=dpi (and the environment it has: a run for one
// language of another code page keeps its name and its locale); the exit code, or -1.
int RunAtDpi(int dpi) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  SetEnvironmentVariableA(kRunVariable, std::to_string(dpi).c_str());
  std::string command = std::string("\"") + self + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA(kRunVariable, nullptr);
  if (!started) {
    return -1;
  }
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 150000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 124);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Doom's player Ann, with a text on panel 2 wide enough to give it the template's full width.
void WriteAnn() {
  ProfileFile file = PlayerAnn();
  ButtonAssignment& panel2 = file.assignment[kFirstPanelAssignment + 1];
  std::snprintf(panel2.text, sizeof panel2.text, "Ctrl+Shift+F12, Ctrl+Shift+F11 ");
  panel2.keys.totalKeys = 1;
  panel2.keys.stepKeys[0] = 1;
  panel2.keys.keys[0] = 0x1D;
  WriteDoomAnn(file);
}

// The process's DPI awareness as the system reports it: 2 is per monitor.
int ProcessAwareness() {
  using GetContext = void*(WINAPI*)();
  using GetAwareness = int(WINAPI*)(void*);
  HMODULE user = GetModuleHandleA("user32.dll");
  const auto context = reinterpret_cast<GetContext>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  const auto awareness = reinterpret_cast<GetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  return context != nullptr && awareness != nullptr ? awareness(context()) : -1;
}

// The control's rectangle in the dialog's client coordinates.
RECT InClient(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::string Describe(const PixelRect& r) {
  return Describe(RECT{r.left, r.top, r.right, r.bottom});
}

std::string KeyName(std::uint32_t scan) {
  char name[32] = {};
  GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name);
  return name;
}

struct AboutSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK TakeAboutWindow(HWND window, LPARAM data) {
  auto* s = reinterpret_cast<AboutSearch*>(data);  // NOLINT(performance-no-int-to-ptr)
  if (window != s->owner && IsWindowVisible(window) && GetDlgItem(window, IDC_ABOUT_OK)) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindAboutWindow(HWND owner) {
  AboutSearch search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), TakeAboutWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The corners of each icon of an image list drawn as its control draws it, over the control's
// background: they must be that background (an icon drawn without its transparency shows a black
// square), while the icon's middle is drawn. `what` names the list in a failure.
void CheckIconCorners(HIMAGELIST list, COLORREF background, const std::string& what) {
  int width = 0;
  int height = 0;
  WT_REQUIRE(list != nullptr && ImageList_GetIconSize(list, &width, &height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  WT_REQUIRE(memory != nullptr && bitmap != nullptr);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  HBRUSH brush = CreateSolidBrush(background);
  const auto* pixels = static_cast<const DWORD*>(bits);
  auto at = [&](int x, int y) {
    const DWORD p = pixels[y * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  for (int image = 0; image < ImageList_GetImageCount(list); ++image) {
    wt::Case c(what + " image " + std::to_string(image));
    const RECT all{0, 0, width, height};
    FillRect(memory, &all, brush);
    WT_CHECK(ImageList_Draw(list, image, memory, 0, 0, ILD_NORMAL));
    GdiFlush();
    const POINT corners[] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    for (const POINT& corner : corners) {
      WT_CHECK_EQ(static_cast<unsigned long>(at(corner.x, corner.y)),
                  static_cast<unsigned long>(background));
    }
    WT_CHECK(at(width / 2, height / 2) != background);
  }
  DeleteObject(brush);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

COLORREF ControlBackground(COLORREF set) {
  return set == CLR_NONE ? GetSysColor(COLOR_WINDOW) : set;
}

// The checks of one scale, in a process started at it.
void CheckAtDpi(int dpi) {
  wt::Case c("at " + std::to_string(dpi) + " dpi");
  WT_CHECK_EQ(ProcessAwareness(), 2);
  const bool shots = dpi == 144 || dpi == 192;
  const std::string percent = std::to_string(dpi * 100 / 96);

  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WriteAnn();
  CMainDialog dialog(nullptr);
  RunWithSteps(
      dialog,
      {[&] {
         HWND main = dialog.GetSafeHwnd();
         WT_CHECK_EQ(static_cast<int>(dialog.Dpi()), dpi);
         // The window: the template's client size at this scale, inside its one-pixel border.
         const PixelRect client = TemplateRectToPixels({0, 0, 374, 254}, dpi);
         RECT window{};
         RECT inside{};
         GetWindowRect(main, &window);
         GetClientRect(main, &inside);
         WT_CHECK_EQ(inside.right, static_cast<LONG>(client.right));
         WT_CHECK_EQ(inside.bottom, static_cast<LONG>(client.bottom));
         WT_CHECK_EQ(window.right - window.left, static_cast<LONG>(client.right + 2));
         WT_CHECK_EQ(window.bottom - window.top, static_cast<LONG>(client.bottom + 2));
         // Controls that keep the template's rectangle (the panels fit their texts).
         struct Control {
           int id;
           TemplateRect rect;
         } const controls[] = {
             {IDC_FILE_BUTTON, {107, 4, 44, 12}},
             {IDC_CLOSE_BUTTON, {352, 4, 13, 12}},
             {IDC_TITLE, {7, 4, 98, 12}},
             {IDC_CONTROLLER_LABEL, {258, 20, 110, 18}},
             {IDC_CONTROLLER_LIST, {258, 38, 110, 84}},
             {IDC_GAME_TREE, {258, 144, 110, 105}},
             {IDC_CONTROLLER_PICTURE, {10, 20, 236, 184}},
             {IDC_MESSAGE_AREA, {10, 210, 236, 39}},
             {IDC_PANEL_8, {10, 61, 58, 8}},
         };
         for (const Control& control : controls) {
           wt::Case cc("control " + std::to_string(control.id));
           const RECT at = InClient(main, GetDlgItem(main, control.id));
           WT_CHECK_EQ(Describe(at), Describe(TemplateRectToPixels(control.rect, dpi)));
         }
         // The pictures and icons drawn for this scale.
         const int set = ChoosePictureSet(dpi);
         const DibImage controller =
             LoadScaledBitmapResource(IDB_CONTROLLER, static_cast<UINT>(dpi));
         WT_REQUIRE(controller != nullptr);
         WT_CHECK_EQ(static_cast<int>(controller->biWidth),
                     (354 * kPictureSetPercent[set] + 50) / 100);
         int iconWidth = 0;
         int iconHeight = 0;
         ImageList_GetIconSize(
             reinterpret_cast<HIMAGELIST>(
                 SendMessageA(dialog.m_gameTree.GetSafeHwnd(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
             &iconWidth, &iconHeight);
         WT_CHECK_EQ(iconWidth, ScaleDesignPixels(16, dpi));
         HWND tree = dialog.m_gameTree.GetSafeHwnd();
         HWND list = dialog.m_controllerList.GetSafeHwnd();
         CheckIconCorners(
             reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
             ControlBackground(static_cast<COLORREF>(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0))),
             "game tree");
         CheckIconCorners(
             reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)),
             ControlBackground(static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0))),
             "controller list");
         PumpDialogFor(dialog, 300);
         if (shots) {
           WT_CHECK(ShootWindow("editor-main-en-" + percent, main));
         }
       },
       [&] {
         // Panel 2 shows a wide text: it takes the template's width, and a click at the
         // template's centre of panel 2 at this scale selects it and records a key.
         HWND main = dialog.GetSafeHwnd();
         const PixelRect panel = TemplateRectToPixels({5, 118, 58, 8}, dpi);
         const RECT shown = InClient(main, dialog.m_panel2.GetSafeHwnd());
         WT_CHECK_EQ(shown.left, static_cast<LONG>(panel.left));
         WT_CHECK_EQ(shown.right, static_cast<LONG>(panel.right));
         WT_CHECK_EQ(shown.top, static_cast<LONG>(panel.top));
         POINT centre{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
         ClientToScreen(main, &centre);
         WT_REQUIRE(wt::Xdotool({"mousemove", std::to_string(centre.x), std::to_string(centre.y)}));
         WT_REQUIRE(wt::Xdotool({"click", "1"}));
         PumpDialogFor(dialog, 300);
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 2);
         WT_CHECK(wt::Xdotool({"key", "x"}));
         PumpDialogFor(dialog, 300);
         ButtonAssignment recorded{};
         dialog.m_panel2.GetAssignment(recorded);
         WT_CHECK_EQ(std::string(recorded.text), KeyName(0x2D) + " ");
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         PumpDialogFor(dialog, 300);
         // A Shift+click and two wheel notches from the panel's menu, then its timeline.
         PostMessageA(main, WM_COMMAND, ID_MOUSE_LEFT_CLICK + 5, 0);
         PostMessageA(main, WM_COMMAND, ID_MOUSE_WHEEL_DOWN, 0);
         PostMessageA(main, WM_COMMAND, ID_MOUSE_WHEEL_DOWN, 0);
         PostMessageA(main, WM_COMMAND, ID_SHOW_TIMELINE, 0);
       },
       [&] {
         // The timeline opens at this scale: its client area the layout's, its rows drawn.
         if (!RepeatStepUntil(dialog.m_timeline.IsOpen())) {
           return;
         }
         PumpDialogFor(dialog, 300);
         RECT inside{};
         GetClientRect(dialog.m_timeline.Window(), &inside);
         WT_CHECK_EQ(static_cast<int>(inside.right), TimelineOpeningClientWidth(dpi));
         WT_CHECK_EQ(static_cast<int>(inside.bottom), TimelineOpeningClientHeight(dpi));
         if (shots || dpi == kDesignDpi) {
           WT_CHECK(ShootWindow("editor-timeline-en-" + percent, dialog.m_timeline.Window()));
         }
         DestroyWindow(dialog.m_timeline.Window());
         if (shots) {
           PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_ABOUT, 0);
         }
       },
       [&] {
         if (!shots) {
           return;
         }
         HWND about = FindAboutWindow(dialog.GetSafeHwnd());
         if (!RepeatStepUntil(about != nullptr)) {
           return;
         }
         const PixelRect client = TemplateRectToPixels({0, 0, 373, 246}, dpi);
         RECT inside{};
         GetClientRect(about, &inside);
         WT_CHECK_EQ(inside.right, static_cast<LONG>(client.right));
         WT_CHECK_EQ(inside.bottom, static_cast<LONG>(client.bottom));
         PumpFor(300);
         WT_CHECK(ShootWindow("editor-about-en-" + percent, about));
         PostMessageA(about, WM_COMMAND, IDC_ABOUT_OK, 0);
       },
       [] { PumpFor(200); }});

  // Every text of the languages of this code page at this scale.
  std::vector<TextException> exceptionsSeen;
  for (const Language& language : kLanguages) {
    if (!language.ownRun) {
      // The German window at rest beside the English one (its longer texts).
      const bool shot = shots && std::string(language.code) == "de";
      CheckLanguageTexts(language, shot ? "editor-main-de-" + percent : "", exceptionsSeen);
    }
  }
  SetLanguage(0);
}

}  // namespace

WT_TEST(EditorTakesEveryDisplayScale) {
  char run[16] = {};
  char only[32] = {};
  const bool oneLanguage = GetEnvironmentVariableA(kOnlyLanguageVariable, only, sizeof only) != 0;
  if (GetEnvironmentVariableA(kRunVariable, run, sizeof run) != 0) {
    if (!oneLanguage) {
      CheckAtDpi(std::atoi(run));
      return;
    }
    std::vector<TextException> exceptionsSeen;
    for (const Language& language : kLanguages) {
      if (std::string(only) == language.code) {
        CheckLanguageTexts(language, "", exceptionsSeen);
      }
    }
    return;
  }
  for (const int dpi : kDpis) {
    if (oneLanguage && dpi == kDesignDpi) {
      continue;  // the editor_ui_texts run of the language has it
    }
    wt::Case c("run at " + std::to_string(dpi) + " dpi");
    WT_REQUIRE(SetLogPixels(static_cast<DWORD>(dpi)));
    const ULONGLONG start = GetTickCount64();
    WT_CHECK_EQ(RunAtDpi(dpi), 0);
    std::printf("%d dpi: %.1f s\n", dpi, (GetTickCount64() - start) / 1000.0);
  }
  WT_CHECK(SetLogPixels(96));  // the prefix as it was
}
