// The timeline window: the selected button's macro as the host plays it, one row for each chord,
// click, wheel turn and wait with its time at the game's key timing and a bar over the play's
// length. The rows and their places come from editor/skin/timeline_layout.h; this only draws them
// and scrolls. It follows the main window's display scale and has no timer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/timed_macro.h"
#include "editor/skin/timeline_layout.h"
#include "editor/win32/framework/gdi_object.h"

// The texts of a timeline's rows, in the current language.
struct TimelineTexts {
  std::string header;  // the button and the tick period
  std::string empty;   // a button without a macro
  std::vector<std::string> rows;
};

class CTimelineWindow {
 public:
  CTimelineWindow() = default;
  ~CTimelineWindow();
  CTimelineWindow(const CTimelineWindow&) = delete;
  CTimelineWindow& operator=(const CTimelineWindow&) = delete;

  // Opens the window beside `owner` (or brings it up when open).
  void Open(HWND owner, const char* caption);
  bool IsOpen() const { return m_hWnd != nullptr; }
  HWND Window() const { return m_hWnd; }
  // What it shows; repaints.
  void Show(const TimelineRow* rows, int count, TimelineTexts texts);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& client);
  void ApplyDpi(UINT dpi);
  void SetScroll(int to);
  void UpdateScrollBar();

  HWND m_hWnd = nullptr;
  UINT m_dpi = 96;
  CFont m_font;
  std::vector<TimelineRow> m_rows;
  TimelineTexts m_texts;
  int m_scroll = 0;
};
