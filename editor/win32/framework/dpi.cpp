#include "editor/win32/framework/dpi.h"

#include <cstring>

#include "editor/skin/dialog_template.h"
#include "editor/skin/dpi_scale.h"

namespace {

// Functions of later Windows versions, looked up by name so that the program also starts on
// Windows 7.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user = GetModuleHandleA("user32.dll");
  if (user == nullptr) {
    return nullptr;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a system function by name
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user, name)));
}

}  // namespace

BYTE SystemCodePageCharset() {
  CHARSETINFO charset{};
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the code page is passed in the pointer's place
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(GetACP())), &charset,
                            TCI_SRCCODEPAGE)) {
    return DEFAULT_CHARSET;
  }
  return static_cast<BYTE>(charset.ciCharset);
}

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpi = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpi != nullptr && window != nullptr) {
    const UINT dpi = getDpi(window);
    if (dpi != 0) {
      return dpi;
    }
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

void KeepOwnDialogLayout(HWND dialog) {
  using SetBehaviorFunction = BOOL(WINAPI*)(HWND, int, int);
  static const auto setBehavior = User32Function<SetBehaviorFunction>("SetDialogDpiChangeBehavior");
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL: no font update, resize or relayout
  if (setBehavior != nullptr) {
    setBehavior(dialog, kDisableAll, kDisableAll);
  }
}

bool LayOutDialog(HWND dialog, WORD templateId, UINT dpi, const RECT* suggested) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  static TemplateLayout layout;  // one thread; too large for the stack of a window procedure
  if (bytes == nullptr || !ReadDialogTemplate(static_cast<const std::uint8_t*>(bytes),
                                              SizeofResource(module, found), layout)) {
    return false;
  }
  const int scale = static_cast<int>(dpi);
  for (int i = 0; i < layout.count; ++i) {
    HWND control = GetDlgItem(dialog, layout.controls[i].id);
    if (control == nullptr) {
      continue;
    }
    const PixelRect r = TemplateRectToPixels(layout.controls[i].rect, scale);
    SetWindowPos(control, nullptr, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }

  // The client area takes the template's size; the frame stays as the system draws it.
  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const PixelRect size = TemplateRectToPixels({0, 0, layout.window.cx, layout.window.cy}, scale);
  const int width = size.Width() + (window.right - window.left) - client.right;
  const int height = size.Height() + (window.bottom - window.top) - client.bottom;
  // Centred where it was, or on the suggested rectangle: that keeps the window on the monitor the
  // system placed it on, whatever pixel the two sizes differ by.
  const RECT& around = suggested != nullptr ? *suggested : window;
  const int left = (around.left + around.right - width) / 2;
  const int top = (around.top + around.bottom - height) / 2;
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool CreateTemplateFont(CFont& font, UINT dpi, BYTE charset) {
  LOGFONTA logFont{};
  logFont.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = charset;
  // "MS Sans Serif" is a bitmap face of a few sizes: past 150 % it stays at that size, and at
  // 150 % it is a pixel taller than its line. Its outline face scales.
  std::strncpy(logFont.lfFaceName,
               static_cast<int>(dpi) == kDesignDpi ? "MS Sans Serif" : "Microsoft Sans Serif",
               LF_FACESIZE - 1);
  return font.CreateFontIndirect(logFont);
}
