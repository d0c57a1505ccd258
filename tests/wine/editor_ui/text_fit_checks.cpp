// Every translated text of a language measured in the font of the control that shows it, with
// the platform's own text extent (see text_fit_checks.h).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/input_name.h"
#include "editor/skin/dpi_scale.h"
#include "editor/skin/input_label_layout.h"
#include "editor/skin/label_layout.h"
#include "editor/skin/shift_switch_layout.h"
#include "editor/skin/skin_style.h"
#include "editor/skin/text_fit.h"
#include "editor/skin/timeline_layout.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/input_text.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/dialogs/controller_inputs_dialog.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/editor_ui/text_fit_checks.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Texts that are fixed and may not be shortened, yet do not fit, as (language, base ID, control).
// None: the message area makes its font smaller for a long text (the English hover help of the
// panels, the French and German recording prompts).
const std::set<TextException> kFixedExceptions = {};

// A program name of 20 characters in the hover help of a game item.
constexpr wchar_t kSampleProgram[] = L"game-launcher-64.exe";
// The longest names there are room for, in the message area's note after Save.
constexpr wchar_t kSampleGame[] = L"Unreal Tournament 04";
constexpr wchar_t kSamplePlayer[] = L"Alexandra Konstantinopolous";

void ReplaceMark(std::wstring& text, const wchar_t* mark, const wchar_t* with) {
  const std::size_t at = text.find(mark);
  if (at != std::wstring::npos) {
    text.replace(at, 2, with);
  }
}

std::wstring Text(DWORD language, UINT baseId) {
  wchar_t text[256] = {};
  LoadStringW(GetModuleHandleW(nullptr), language * 1000 + baseId, text, 256);
  std::wstring shown = text;
  const std::size_t at = shown.find(L"%s");
  if (baseId == IDS_HINT_GAME_PROGRAM && at != std::wstring::npos) {
    shown.replace(at, 2, kSampleProgram);
  }
  if (baseId >= IDS_SHIFTED && baseId <= IDS_SHIFT_SHOWN_NO_INPUT) {
    // Every "%1" is the shift input's name: a long one, as the hover help shows it whole.
    for (std::size_t mark = shown.find(L"%1"); mark != std::wstring::npos;
         mark = shown.find(L"%1")) {
      shown.replace(mark, 2, baseId == IDS_SHIFTED_INPUT ? L"LB" : L"Left stick down");
    }
  }
  if (baseId == IDS_REST_SAVED_PLAYER || baseId == IDS_REST_SAVED_GAME) {
    ReplaceMark(shown, L"%1", kSampleGame);
    ReplaceMark(shown, L"%2", kSamplePlayer);
  }
  return shown;
}

std::string Narrow(const std::wstring& text) {
  char out[512] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out - 1, nullptr, nullptr);
  return out;
}

std::wstring Wide(const char* ansi) {
  wchar_t out[256] = {};
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, out, 255);
  return out;
}

// Every name an input can be shown by: each kind of input as an XInput pad names it and as any
// other controller does (button 128 the widest number).
struct ShownInput {
  ControllerKind kind;
  InputDescriptor input;
};
std::vector<ShownInput> EveryInputName() {
  const auto k = [](InputKind kind) { return static_cast<std::uint8_t>(kind); };
  std::vector<InputDescriptor> inputs = {{k(InputKind::kNone), 0, 0, 0},
                                         {k(InputKind::kButton), 127, 0, 0},
                                         {k(InputKind::kTrigger), 0, 0, 30},
                                         {k(InputKind::kTrigger), 1, 0, 30}};
  for (std::uint8_t i = 0; i < 10; ++i) {
    inputs.push_back({k(InputKind::kButton), i, 0, 0});
  }
  for (std::uint8_t i = 0; i < 4; ++i) {
    inputs.push_back({k(InputKind::kDpad), i, 0, 0});
  }
  for (std::uint8_t axis = 0; axis < kReadingAxes; ++axis) {
    for (std::uint8_t direction = 0; direction <= 1; ++direction) {
      inputs.push_back({k(InputKind::kAxis), axis, direction, 50});
    }
  }
  std::vector<ShownInput> shown;
  for (const ControllerKind kind : {ControllerKind::kXInput, ControllerKind::kDirectInput}) {
    for (const InputDescriptor& input : inputs) {
      shown.push_back({kind, input});
    }
  }
  return shown;
}

std::wstring InputName(const ShownInput& shown) {
  char text[256] = {};
  InputText(shown.kind, shown.input, text, sizeof text);
  return Wide(text);
}

PixelRect Pixels(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

PixelRect Client(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return Pixels(r);
}

TextExtent OneLine(HDC dc, HFONT font, const std::wstring& text) {
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  return {size.cx, size.cy};
}

// The text broken at the words to `width`, as DT_WORDBREAK draws it.
TextExtent Wrapped(HDC dc, HFONT font, const std::wstring& text, int width, UINT format) {
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            format | DT_WORDBREAK | DT_CALCRECT);
  SelectObject(dc, previous);
  return {r.right - r.left, r.bottom - r.top};
}

// The skinned controls draw 8-bit text of the system's code page, which the platform reads in the
// code page of the font's character set: in a font of another one the letters come out as others
// (Cyrillic as Latin). Drawn so, the text must look as the text itself does.
bool ShowsItsOwnLetters(HDC dc, HFONT font, const std::wstring& text) {
  char bytes[512] = {};
  const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                         bytes, sizeof bytes, nullptr, nullptr);
  constexpr int kWidth = 1024;
  constexpr int kHeight = 64;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory == nullptr || bitmap == nullptr) {
    return false;
  }
  const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
  const HGDIOBJ previousFont = SelectObject(memory, font);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  auto draw = [&](const std::function<void()>& text) {
    PatBlt(memory, 0, 0, kWidth, kHeight, WHITENESS);
    text();
    GdiFlush();
    return std::vector<std::uint32_t>(pixels, pixels + kWidth * kHeight);
  };
  const auto asDrawn = draw([&] { TextOutA(memory, 0, 0, bytes, length); });
  const auto asWritten =
      draw([&] { TextOutW(memory, 0, 0, text.c_str(), static_cast<int>(text.size())); });
  SelectObject(memory, previousFont);
  SelectObject(memory, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return asDrawn == asWritten;
}

struct Checker {
  DWORD language;
  std::vector<std::tuple<DWORD, UINT, std::string>> exceptionsSeen;

  void Report(UINT baseId, const std::string& control, const std::wstring& text, bool fits,
              TextExtent extent, const PixelRect& room) {
    std::printf("%2lu %2u %-22s %4dx%-3d in %4dx%-3d %s  \"%s\"\n", language, baseId,
                control.c_str(), extent.width, extent.height, room.Width(), room.Height(),
                fits ? "fits" : "DOES NOT FIT", Narrow(text).c_str());
    if (fits) {
      return;
    }
    const auto key = std::make_tuple(language, baseId, control);
    if (kFixedExceptions.count(key) != 0) {
      exceptionsSeen.push_back(key);
      return;
    }
    wt::Case c("language " + std::to_string(language) + ", string " + std::to_string(baseId) +
               " in the " + control + ": \"" + Narrow(text) + "\"");
    wt::Fail(__FILE__, __LINE__, "does not fit");
  }

  void CheckLetters(HDC dc, HFONT font, UINT baseId, const std::string& control,
                    const std::wstring& text) {
    if (ShowsItsOwnLetters(dc, font, text)) {
      return;
    }
    wt::Case c("language " + std::to_string(language) + ", string " + std::to_string(baseId) +
               " in the " + control + ": \"" + Narrow(text) + "\"");
    wt::Fail(__FILE__, __LINE__, "drawn in other letters than its own");
  }
};

// "%1", "%2" and "%3" of a language's text as the widest figures they take.
std::wstring WithFigures(std::wstring text, const std::vector<std::wstring>& figures) {
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const std::wstring mark = L"%" + std::to_wstring(i + 1);
    const std::size_t at = text.find(mark);
    if (at != std::wstring::npos) {
      text.replace(at, mark.size(), figures[i]);
    }
  }
  return text;
}

// The labels, buttons and panels of the main window, and the OK button of the About window.
void MeasureMainWindow(CMainDialog& dialog, Checker& check) {
  const DWORD language = check.language;
  HWND main = dialog.GetSafeHwnd();
  HDC dc = GetDC(main);
  struct Label {
    CSkinLabel* label;
    int style;
    const char* name;
    std::vector<UINT> texts;
  } const labels[] = {
      {&dialog.m_titleLabel, 2, "title", {IDS_APP_TITLE}},
      {&dialog.m_controllerLabel, 3, "controller heading", {IDS_CONTROLLER_LABEL}},
      {&dialog.m_gameLabel, 3, "game heading", {IDS_GAME_LABEL}},
      // The lines at rest (welcome, the next step, Save's note), the hover help and the
      // recording prompt, each in the font the message area gives it.
      // The message area's text keeps off the band along the top of its picture and its foot.
      {&dialog.m_messageArea,
       1,
       "message area",
       {IDS_WELCOME,
        IDS_REST_ADD_GAME,
        IDS_REST_ADD_PLAYER,
        IDS_REST_SAVED_PLAYER,
        IDS_REST_SAVED_GAME,
        IDS_REST_SAVED_NO_GAME,
        IDS_HINT_FILE,
        IDS_HINT_EDIT,
        IDS_HINT_MINIMIZE,
        IDS_HINT_CLOSE,
        IDS_HINT_HELP,
        IDS_HINT_CONTROLLER_LIST,
        IDS_HINT_GAME_TREE,
        IDS_HINT_GAME_PROGRAM,
        IDS_HINT_KEY_TIMING_60,
        IDS_HINT_KEY_TIMING_30,
        IDS_HINT_PANELS,
        IDS_RECORDING_PROMPT,
        IDS_REST_RECORDED_UNSAVED,
        IDS_REST_RECORDED_NOTHING,
        IDS_REST_CHANGED_UNSAVED,
        IDS_REST_RECORD_ON_A_PANEL,
        IDS_SHIFT_HOVER_INPUT,
        IDS_SHIFT_HOVER_NO_INPUT,
        IDS_SHIFT_SHOWN_INPUT,
        IDS_SHIFT_SHOWN_NO_INPUT}},
  };
  for (const Label& label : labels) {
    const PixelRect item = Client(label.label->GetSafeHwnd());
    const bool fitsEachText = label.label == &dialog.m_messageArea;
    for (const UINT id : label.texts) {
      const std::wstring text = Text(language, id);
      if (fitsEachText) {
        char ansi[256] = {};
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi, sizeof ansi - 1, nullptr, nullptr);
        label.label->SetText(ansi);
      }
      const HFONT font = label.label->Font();
      const TextExtent oneLine = OneLine(dc, font, text);
      const TextExtent wrapped = Wrapped(dc, font, text, item.Width() - 10, DT_CENTER);
      const bool heading =
          label.label == &dialog.m_controllerLabel || label.label == &dialog.m_gameLabel;
      const PixelRect room = LabelTextRoom(label.style, item);
      const bool fits = LabelTextFits(room, oneLine, wrapped) &&
                        (!heading || HeadingLineFits(item, oneLine.width));
      check.Report(id, label.name, text, fits, wrapped, room);
      check.CheckLetters(dc, font, id, label.name, text);
    }
  }
  // The scrolling title is read at a glance: its line at least three quarters as tall as the
  // smallest fitted label's font (fonts of other scripts measure a pixel or two short of theirs).
  {
    const std::wstring title = Text(language, IDS_APP_TITLE);
    const TextExtent oneLine = OneLine(dc, dialog.m_titleLabel.Font(), title);
    const int readable =
        ScaleFontPixels(kSmallestFittedLabelHeight, static_cast<int>(dialog.Dpi())) * 3 / 4;
    const PixelRect item = Client(dialog.m_titleLabel.GetSafeHwnd());
    std::printf("%2lu %2u %-22s %4dx%-3d tall, readable from %d\n", language, IDS_APP_TITLE,
                "title height", oneLine.width, oneLine.height, readable);
    wt::Case c("language " + std::to_string(language) + ": the title's height");
    WT_CHECK(oneLine.height >= readable && oneLine.height <= item.Height());
  }

  const UINT dpi = dialog.Dpi();
  // The title-bar buttons in the fonts they chose; the About window's OK button, laid out by the
  // same rule, in its style's font at this scale.
  CFont buttonFont;
  WT_REQUIRE(CreateSkinFont(buttonFont, SkinFontUse::kButton, language, dpi));
  const PixelRect okRect = TemplateRectToPixels({313, 229, 53, 14}, static_cast<int>(dpi));
  struct Button {
    PixelRect item;
    HFONT font;
    const char* name;
    UINT text;
  } const buttons[] = {
      {Client(dialog.m_fileButton.GetSafeHwnd()), dialog.m_fileButton.Font(), "File button",
       IDS_FILE_CAPTION},
      {Client(dialog.m_editButton.GetSafeHwnd()), dialog.m_editButton.Font(), "Edit button",
       IDS_EDIT_CAPTION},
      {Client(dialog.m_helpButton.GetSafeHwnd()), dialog.m_helpButton.Font(), "Help button",
       IDS_HELP_CAPTION},
      {{0, 0, okRect.Width(), okRect.Height()},
       buttonFont.GetSafeHandle(),
       "About OK button",
       IDS_OK_CAPTION},
  };
  for (const Button& button : buttons) {
    const std::wstring text = Text(language, button.text);
    const TextExtent wrapped = Wrapped(dc, button.font, text, button.item.Width() - 2, DT_CENTER);
    check.Report(button.text, button.name, text, ButtonCaptionFits(button.item, wrapped), wrapped,
                 button.item);
    check.CheckLetters(dc, button.font, button.text, button.name, text);
  }

  CFont panelFont;
  WT_REQUIRE(CreateSkinFont(panelFont, SkinFontUse::kPanel, language, dpi));
  // The narrower of the panels' template width where the two columns lie.
  const int fullWidth =
      std::min(TemplateRectToPixels({5, 75, 58, 8}, static_cast<int>(dpi)).Width(),
               TemplateRectToPixels({187, 74, 58, 8}, static_cast<int>(dpi)).Width());
  const PixelRect full{0, 0, fullWidth, TemplateUnitsToPixelsY(8, static_cast<int>(dpi))};
  std::wstring none = Text(language, IDS_NONE);
  none.pop_back();  // a panel shows its text without the separator blank
  const TextExtent shown = OneLine(dc, panelFont.GetSafeHandle(), none);
  check.Report(IDS_NONE, "button panel", none, PanelTextFits(full.right, shown), shown, full);
  check.CheckLetters(dc, panelFont.GetSafeHandle(), IDS_NONE, "button panel", none);
  // The mark of a holding panel goes after its text, where a long text keeps it in view: it must
  // fit a panel on its own, in its own letters.
  // So must every mode's, at its widest interval.
  const struct {
    UINT id;
    std::vector<std::wstring> figures;
  } marks[] = {{IDS_HOLD_MARK, {}},
               {IDS_MODE_MARK_REPEAT, {L"5000"}},
               {IDS_MODE_MARK_TOGGLE, {}},
               {IDS_MODE_MARK_TOGGLE_REPEAT, {L"5000"}}};
  for (const auto& m : marks) {
    const std::wstring mark = WithFigures(Text(language, m.id), m.figures);
    const TextExtent markShown = OneLine(dc, panelFont.GetSafeHandle(), mark);
    check.Report(m.id, "button panel", mark, PanelTextFits(full.right, markShown), markShown, full);
    check.CheckLetters(dc, panelFont.GetSafeHandle(), m.id, "button panel", mark);
  }

  // The "Shifted" switch's two texts (a pad's shoulder as the input) beside its track, in the font
  // the switch fits to each.
  const PixelRect switchItem = Client(dialog.m_shiftSwitch.GetSafeHwnd());
  const PixelRect switchRoom =
      LayOutShiftSwitch(switchItem, false, false, static_cast<int>(dpi)).text;
  for (const UINT id : {IDS_SHIFTED, IDS_SHIFTED_INPUT}) {
    const std::wstring text = Text(language, id);
    char ansi[128] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi, sizeof ansi - 1, nullptr, nullptr);
    dialog.m_shiftSwitch.SetText(ansi);
    const TextExtent line = OneLine(dc, dialog.m_shiftSwitch.Font(), text);
    check.Report(id, "shift switch", text,
                 line.width <= switchRoom.Width() && line.height <= switchRoom.Height(), line,
                 switchRoom);
    check.CheckLetters(dc, dialog.m_shiftSwitch.Font(), id, "shift switch", text);
  }

  // The name of each input beside a button's number in the picture, in the font the picture
  // fitted to it, under each of the six frames.
  CControllerPicture& picture = dialog.m_controllerPicture;
  const PixelRect pictureClient = Client(picture.GetSafeHwnd());
  for (const ShownInput& shown : EveryInputName()) {
    InputSet six;
    for (InputDescriptor& input : six) {
      input = shown.input;
    }
    picture.ShowInputs(&six, shown.kind);
    const std::wstring text = InputName(shown);
    const UINT id = NameOfInput(shown.kind, shown.input).textId;
    for (int button = 1; button <= 6; ++button) {
      const PixelRect box =
          PlaceInputLabel(button, pictureClient.Width(), pictureClient.Height()).box;
      const HFONT font = picture.LabelFont(button);
      const TextExtent wrapped = Wrapped(dc, font, text, box.Width(), DT_LEFT | DT_NOPREFIX);
      std::string name = "input name ";
      name += std::to_string(button);
      check.Report(id, name, text, StaticTextFits({0, 0, box.Width(), box.Height()}, wrapped),
                   wrapped, box);
      check.CheckLetters(dc, font, id, name, text);
    }
  }
  picture.ShowInputs(nullptr, ControllerKind::kFirst);
  ReleaseDC(main, dc);
}

INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG;
}

// The texts a dialog's empty statics are given as it runs: (control, string, figures).
struct RunTimeText {
  int control;
  UINT text;
  std::vector<std::wstring> figures;
};

// A dialog's texts in the dialog's own font and controls, those it sets as it runs too.
void MeasureDialog(HWND owner, Checker& check, UINT baseId, const char* dialogName,
                   const std::vector<RunTimeText>& runTime = {}) {
  const WORD id = static_cast<WORD>(check.language * 1000 + baseId);
  HWND dialog =
      CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, &Quiet, 0);
  WT_REQUIRE(dialog != nullptr);
  HDC dc = GetDC(dialog);
  for (const RunTimeText& t : runTime) {
    HWND child = GetDlgItem(dialog, t.control);
    WT_REQUIRE(child != nullptr);
    const std::wstring text = WithFigures(Text(check.language, t.text), t.figures);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    const PixelRect client = Client(child);
    const TextExtent wrapped = Wrapped(dc, font, text, client.Width(), DT_LEFT | DT_EXPANDTABS);
    check.Report(t.text, std::string(dialogName) + " text " + std::to_string(t.control), text,
                 StaticTextFits(client, wrapped), wrapped, client);
  }
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const bool isStatic = lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
    const bool isButton = lstrcmpiA(className, "Button") == 0;
    if (!isStatic && !isButton) {
      continue;
    }
    wchar_t buffer[256] = {};
    GetWindowTextW(child, buffer, 256);
    const std::wstring text = buffer;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    const PixelRect client = Client(child);
    const UINT control = static_cast<UINT>(GetDlgCtrlID(child));
    const std::string name = std::string(dialogName) + (isStatic ? " text " : " button ") +
                             std::to_string(static_cast<int>(control));
    if (isStatic) {
      const TextExtent wrapped = Wrapped(dc, font, text, client.Width(), DT_LEFT | DT_EXPANDTABS);
      check.Report(baseId, name, text, StaticTextFits(client, wrapped), wrapped, client);
    } else {
      const TextExtent oneLine = OneLine(dc, font, text);
      check.Report(baseId, name, text, PushButtonTextFits(client, oneLine), oneLine, client);
    }
  }
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
}

// The Controller inputs dialog laid out as it lays itself out at this scale: its prompts, row
// labels, every input name in the input column, its buttons, and its title (the longest name the
// list gives a controller of its own) within the title bar. `shot` names a picture of it filled as
// it opens for an Xbox pad (empty: none).
void MeasureControllerInputsDialog(HWND owner, UINT dpi, Checker& check, const std::string& shot) {
  const WORD id = static_cast<WORD>(check.language * 1000 + IDD_CONTROLLER_INPUTS);
  HWND dialog =
      CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, &Quiet, 0);
  WT_REQUIRE(dialog != nullptr);
  CFont font;
  ScaleControllerInputsDialog(dialog, dpi, font, nullptr);
  HDC dc = GetDC(dialog);
  {
    // It takes the scale as the main window does: the template's size at this scale, and a font
    // grown with it (the template's face keeps its 150 % size past 150 %).
    wt::Case c("the Controller inputs dialog at " + std::to_string(dpi) + " dpi");
    RECT client{};
    GetClientRect(dialog, &client);
    const PixelRect size = TemplateRectToPixels({0, 0, 313, 169}, static_cast<int>(dpi));
    WT_CHECK_EQ(client.right, static_cast<LONG>(size.right));
    WT_CHECK_EQ(client.bottom, static_cast<LONG>(size.bottom));
    const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    WT_CHECK(metrics.tmHeight * 100 >= 13 * 85 * static_cast<int>(dpi) / 96);
  }
  auto measure = [&](int control, UINT textId, const std::wstring& text) {
    HWND child = GetDlgItem(dialog, control);
    const HFONT used = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    const PixelRect client = Client(child);
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const std::string name = "Controller inputs " + std::to_string(control);
    if (lstrcmpiW(className, L"Button") == 0) {
      const TextExtent oneLine = OneLine(dc, used, text);
      check.Report(textId, name, text, PushButtonTextFits(client, oneLine), oneLine, client);
    } else {
      const TextExtent wrapped = Wrapped(dc, used, text, client.Width(), DT_LEFT | DT_EXPANDTABS);
      check.Report(textId, name, text, StaticTextFits(client, wrapped), wrapped, client);
    }
  };
  std::wstring pressFor = Text(check.language, IDS_PRESS_INPUT_FOR);
  ReplaceMark(pressFor, L"%d", L"6");
  measure(IDC_CI_PROMPT, IDS_PRESS_INPUT_FOR, pressFor);
  measure(IDC_CI_PROMPT, IDS_CONTROLLER_INPUTS_HINT,
          Text(check.language, IDS_CONTROLLER_INPUTS_HINT));
  for (int row = 0; row < 6; ++row) {
    std::wstring label = Text(check.language, IDS_PROGRAMMABLE_BUTTON);
    ReplaceMark(label, L"%d", std::to_wstring(row + 1).c_str());
    measure(IDC_CI_LABEL_1 + row, IDS_PROGRAMMABLE_BUTTON, label);
  }
  // The shift's row and what its choice says in the prompt.
  measure(IDC_CI_SHIFT_LABEL, IDS_SHIFT_INPUT_LABEL, Text(check.language, IDS_SHIFT_INPUT_LABEL));
  measure(IDC_CI_PROMPT, IDS_PRESS_INPUT_FOR_SHIFT,
          Text(check.language, IDS_PRESS_INPUT_FOR_SHIFT));
  for (const UINT taken : {IDS_SHIFT_TOOK_BUTTON_INPUT, IDS_BUTTON_TOOK_SHIFT_INPUT}) {
    std::wstring text = Text(check.language, taken);
    ReplaceMark(text, L"%d", L"6");
    measure(IDC_CI_PROMPT, taken, text);
  }
  for (const ShownInput& shown : EveryInputName()) {
    measure(IDC_CI_INPUT_1, NameOfInput(shown.kind, shown.input).textId, InputName(shown));
    measure(IDC_CI_SHIFT_INPUT, NameOfInput(shown.kind, shown.input).textId, InputName(shown));
  }
  for (const int button :
       {IDC_CI_SET_1, IDC_CI_SHIFT_SET, IDC_CI_CLEAR, IDC_CI_DEFAULTS, IDOK, IDCANCEL}) {
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, button, text, 128);
    measure(button, IDD_CONTROLLER_INPUTS, text);
  }
  // The title in the caption's font, beside the close button.
  {
    char xbox[128] = {};
    LoadLanguageString(IDS_XBOX_CONTROLLER, xbox, sizeof xbox);
    char pad[160] = {};
    wsprintfA(pad, xbox, 4);
    char absent[128] = {};
    LoadLanguageString(IDS_CONTROLLER_ABSENT, absent, sizeof absent);
    char row[320] = {};
    wsprintfA(row, absent, pad);
    char title[512] = {};
    ControllerInputsTitle(row, title, sizeof title);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    WT_REQUIRE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    CFont caption;
    LOGFONTA captionFont{};
    captionFont.lfHeight = MulDiv(metrics.lfCaptionFont.lfHeight, static_cast<int>(dpi),
                                  static_cast<int>(WindowDpi(nullptr)));
    captionFont.lfWeight = metrics.lfCaptionFont.lfWeight;
    captionFont.lfCharSet = DEFAULT_CHARSET;
    WideCharToMultiByte(CP_ACP, 0, metrics.lfCaptionFont.lfFaceName, -1, captionFont.lfFaceName,
                        LF_FACESIZE - 1, nullptr, nullptr);
    WT_REQUIRE(caption.CreateFontIndirect(captionFont));
    const std::wstring text = Wide(title);
    const TextExtent oneLine = OneLine(dc, caption.GetSafeHandle(), text);
    RECT window{};
    GetWindowRect(dialog, &window);
    // The close button and the frame at each end.
    const int room = window.right - window.left -
                     2 * MulDiv(GetSystemMetrics(SM_CXSIZE), static_cast<int>(dpi),
                                static_cast<int>(WindowDpi(nullptr)));
    check.Report(IDS_CONTROLLER_INPUTS_TITLE, "Controller inputs title", text,
                 oneLine.width <= room, oneLine, {0, 0, room, oneLine.height});
  }
  if (!shot.empty()) {
    // As it opens for an Xbox pad: its rows, the buttons' inputs, the hint.
    char title[512] = {};
    char xbox[128] = {};
    char pad[160] = {};
    LoadLanguageString(IDS_XBOX_CONTROLLER, xbox, sizeof xbox);
    wsprintfA(pad, xbox, 1);
    ControllerInputsTitle(pad, title, sizeof title);
    SetWindowTextA(dialog, title);
    InputSet defaults;
    DefaultInputs(&defaults);
    for (int row = 0; row < 6; ++row) {
      char format[128] = {};
      char label[160] = {};
      LoadLanguageString(IDS_PROGRAMMABLE_BUTTON, format, sizeof format);
      wsprintfA(label, format, row + 1);
      SetDlgItemTextA(dialog, IDC_CI_LABEL_1 + row, label);
      char name[256] = {};
      InputText(ControllerKind::kXInput, defaults[row], name, sizeof name);
      SetDlgItemTextA(dialog, IDC_CI_INPUT_1 + row, name);
    }
    char shift[160] = {};
    LoadLanguageString(IDS_SHIFT_INPUT_LABEL, shift, sizeof shift);
    SetDlgItemTextA(dialog, IDC_CI_SHIFT_LABEL, shift);
    char none[128] = {};
    LoadLanguageString(IDS_INPUT_NONE, none, sizeof none);
    SetDlgItemTextA(dialog, IDC_CI_SHIFT_INPUT, none);
    char hint[256] = {};
    LoadLanguageString(IDS_CONTROLLER_INPUTS_HINT, hint, sizeof hint);
    SetDlgItemTextA(dialog, IDC_CI_PROMPT, hint);
    ShowWindow(dialog, SW_SHOWNORMAL);
    PumpFor(400);
    WT_CHECK(ShootWindow(shot, dialog));
  }
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
}

// The timeline window's texts in its font at the window's scale: the header across the window as
// it opens, each row's text in its column (a step number before it, as widest at "100. ").
void MeasureTimelineTexts(HWND owner, Checker& check) {
  const UINT dpi = WindowDpi(owner);
  CFont font;
  WT_REQUIRE(CreateSkinFont(font, SkinFontUse::kButton, check.language, dpi));
  HDC dc = GetDC(owner);
  const int width = TimelineOpeningClientWidth(static_cast<int>(dpi));
  const TimelineRow row{TimelineRowKind::kKeys, 99, 0, 0, false, 0, 56};
  const TimelineRowBoxes boxes = LayoutTimelineRow(row, 0, 56, width, static_cast<int>(dpi), 0);
  const PixelRect header = TimelineHeaderBox(width, static_cast<int>(dpi));
  struct Item {
    UINT text;
    std::vector<std::wstring> figures;
    bool isHeader;
    bool numbered;
  } const items[] = {
      {IDS_TIMELINE_HEADER, {L"6", L"13"}, true, false},
      {IDS_TIMELINE_EMPTY, {}, true, false},
      {IDS_TIMELINE_WAIT, {L"59997"}, false, true},
      {IDS_TIMELINE_END, {}, false, false},
      {IDS_TIMELINE_HELD, {}, false, false},
      {IDS_MOUSE_LEFT, {}, false, true},
      {IDS_MOUSE_LEFT + 1, {}, false, true},
      {IDS_MOUSE_LEFT + 2, {}, false, true},
      {IDS_MOUSE_LEFT + 3, {}, false, true},
      {IDS_MOUSE_LEFT + 4, {}, false, true},
      {IDS_WHEEL_UP, {}, false, true},
      {IDS_WHEEL_DOWN, {}, false, true},
      {IDS_MODE_MARK_REPEAT, {L"5000"}, false, false},
      {IDS_MODE_MARK_TOGGLE_REPEAT, {L"5000"}, false, false},
      {IDS_TIMELINE_UNTIL_NEXT_PRESS, {}, false, false},
  };
  for (const Item& item : items) {
    std::wstring text = WithFigures(Text(check.language, item.text), item.figures);
    if (item.numbered) {
      text = L"100. " + text +
             (item.text == IDS_WHEEL_UP || item.text == IDS_WHEEL_DOWN ? L" 15" : L"");
    }
    const PixelRect box = item.isHeader ? header : boxes.text;
    const TextExtent oneLine = OneLine(dc, font.GetSafeHandle(), text);
    const bool fits = oneLine.width <= box.Width() && oneLine.height <= box.Height();
    check.Report(item.text, "timeline", text, fits, oneLine, box);
    check.CheckLetters(dc, font.GetSafeHandle(), item.text, "timeline", text);
  }
  ReleaseDC(owner, dc);
}

// A system of another code page reports its icon-title font in its own character set; Wine
// reports the Western one whatever the locale, which would draw these texts as Western letters.
// For this process only, the font is reported as a system of this code page reports it.
bool UseCodePageCharset() {
  CHARSETINFO charset{};
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the code page is passed in the pointer's place
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(GetACP())), &charset,
                            TCI_SRCCODEPAGE)) {
    return false;
  }
  LOGFONTA font{};
  if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) {
    return false;
  }
  std::printf("icon-title font \"%s\": character set %d, code page %u wants %u\n", font.lfFaceName,
              font.lfCharSet, GetACP(), charset.ciCharset);
  font.lfCharSet = static_cast<BYTE>(charset.ciCharset);
  return SystemParametersInfoA(SPI_SETICONTITLELOGFONT, sizeof font, &font, 0) != 0;
}

}  // namespace

const std::set<TextException>& FixedTextExceptions() {
  return kFixedExceptions;
}

void CheckLanguageTexts(const Language& language, const std::string& shot,
                        std::vector<TextException>& exceptionsSeen) {
  wt::Case c(std::string("language ") + language.code);
  if (language.ownRun) {
    WT_REQUIRE(GetACP() != 1252);  // the locale took: the texts show in their own script
    WT_REQUIRE(UseCodePageCharset());
  }
  SetLanguage(language.index);
  Checker check{language.index, {}};
  CMainDialog dialog(nullptr);
  RunWithSteps(
      dialog, {[&] {
        if (!shot.empty()) {
          PumpFor(400);
          WT_CHECK(ShootWindow(shot, dialog.GetSafeHwnd()));
        }
        MeasureMainWindow(dialog, check);
        MeasureDialog(dialog.GetSafeHwnd(), check, IDD_ADD_GAME, "Add Game");
        MeasureDialog(dialog.GetSafeHwnd(), check, IDD_WAIT_AFTER_STEP, "Wait after step",
                      {{IDC_WAIT_PROMPT, IDS_WAIT_PROMPT, {L"100"}},
                       {IDC_WAIT_PLAYED, IDS_WAIT_PLAYED, {L"59997", L"8571", L"13"}},
                       {IDC_WAIT_PLAYED, IDS_WAIT_REFUSED, {}}});
        MeasureDialog(dialog.GetSafeHwnd(), check, IDD_MODE_INTERVAL, "Repeat interval",
                      {{IDC_INTERVAL_PROMPT, IDS_INTERVAL_PROMPT, {L"6"}},
                       {IDC_INTERVAL_PLAYED, IDS_INTERVAL_PLAYED, {L"6001100", L"461623", L"13"}},
                       {IDC_INTERVAL_PLAYED, IDS_INTERVAL_REFUSED, {}}});
        MeasureTimelineTexts(dialog.GetSafeHwnd(), check);
        MeasureControllerInputsDialog(
            dialog.GetSafeHwnd(), dialog.Dpi(), check,
            shot.empty() ? "" : "controller-inputs-" + shot.substr(shot.find("main-") + 5));
      }});
  exceptionsSeen.insert(exceptionsSeen.end(), check.exceptionsSeen.begin(),
                        check.exceptionsSeen.end());
}
