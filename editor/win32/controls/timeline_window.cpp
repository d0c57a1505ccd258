/*
 * Shows timed rows in a scrolling popup window that can be closed and opened again while the
 * object lives. Open hands the object to the window it creates; Proc stores that pointer with the
 * window and passes messages on to Handle. New rows, a new size and a new scale go through
 * UpdateScrollBar into SetScroll, which alone changes m_scroll, and Paint places the rows by that
 * value. Show may come before Open: the rows are kept and the scroll bar is set up when the window
 * is created.
 */
#include "editor/win32/controls/timeline_window.h"

#include "editor/skin/dpi_scale.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/framework/dpi.h"

namespace {

constexpr char kClassName[] = "Kelmar_Timeline";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// kEnd, and a value outside the list, take the dark grey after the switch.
COLORREF BarColour(const TimelineRow& row) {
  switch (row.kind) {
    case TimelineRowKind::kKeys:
      return RGB(40, 110, 200);
    case TimelineRowKind::kMouse:
      return RGB(220, 120, 20);
    case TimelineRowKind::kWheel:
      return RGB(40, 160, 80);
    case TimelineRowKind::kWait:
      return RGB(160, 160, 160);
    case TimelineRowKind::kRepeat:
      return RGB(150, 60, 180);
    case TimelineRowKind::kUntilNextPress:
      return RGB(200, 170, 40);
    case TimelineRowKind::kEnd:
      break;
  }
  return RGB(60, 60, 60);
}

void Fill(HDC dc, const PixelRect& r, COLORREF colour) {
  const RECT rect{r.left, r.top, r.right, r.bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Text(HDC dc, const std::string& text, const PixelRect& r, UINT format) {
  RECT rect{r.left, r.top, r.right, r.bottom};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

CTimelineWindow::~CTimelineWindow() {
  // Destroying the window sends WM_NCDESTROY to Handle while the members still exist. Windows lets
  // only the thread that created a window destroy it.
  if (m_hWnd != nullptr) {
    DestroyWindow(m_hWnd);
  }
}

void CTimelineWindow::Open(HWND owner, const char* caption) {
  if (m_hWnd != nullptr) {
    // An open window is shown without taking the activation; it keeps its place and its old
    // caption.
    ShowWindow(m_hWnd, SW_SHOWNA);
    return;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  if (GetClassInfoA(instance, kClassName, &wc) == FALSE) {
    wc = {};
    // A change of width or height repaints the whole client area, not just the part uncovered,
    // since the rows are laid out by its width.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &CTimelineWindow::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
  }
  const UINT dpi = WindowDpi(owner);
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  // The client area the layout was measured for, with the frame and the scroll bar around it.
  RECT frame{0, 0, TimelineOpeningClientWidth(static_cast<int>(dpi)),
             TimelineOpeningClientHeight(static_cast<int>(dpi))};
  // AdjustWindowRectEx leaves no room for a scroll bar, so its width is added below. A client
  // width of 400 with 8 pixels of frame on both sides and a bar of 17 gives 433.
  AdjustWindowRectEx(&frame, kStyle & ~WS_VSCROLL, FALSE, kExStyle);
  const int width = frame.right - frame.left + GetSystemMetrics(SM_CXVSCROLL);
  const int height = frame.bottom - frame.top;
  // Below the main window where the screen has room, else over its lower part.
  int top = ownerRect.bottom;
  // With the owner's bottom at 900, a height of 300 and a screen height of 1080, 1200 is too low
  // and the top becomes 600.
  if (top + height > GetSystemMetrics(SM_CYVIRTUALSCREEN)) {
    top = ownerRect.bottom - height;
  }
  // The result is not needed: Proc has set m_hWnd from the last argument, `this`, before the call
  // returns.
  CreateWindowExA(kExStyle, kClassName, caption, kStyle, ownerRect.left, top, width, height, owner,
                  nullptr, instance, this);
  if (m_hWnd != nullptr) {
    ShowWindow(m_hWnd, SW_SHOWNA);
  }
}

void CTimelineWindow::Show(const TimelineRow* rows, int count, TimelineTexts texts) {
  // Copies the rows, so the caller's array need not outlive the call. The scroll position stays
  // where it was unless the new length makes it too large.
  m_rows.assign(rows, rows + count);
  m_texts = std::move(texts);
  if (m_hWnd != nullptr) {
    UpdateScrollBar();
    InvalidateRect(m_hWnd, nullptr, FALSE);
  }
}

LRESULT CALLBACK CTimelineWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message to carry the object's pointer. Windows sends a sizable window
  // WM_GETMINMAXINFO before it, which finds no pointer yet and gets the default handling below.
  if (message == WM_NCCREATE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the window system passes it so
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* self = static_cast<CTimelineWindow*>(create->lpCreateParams);
    self->m_hWnd = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the window system passes it so
  auto* self = reinterpret_cast<CTimelineWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT CTimelineWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ApplyDpi(WindowDpi(m_hWnd));
      return 0;
    case WM_DPICHANGED: {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): the window system passes it so
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // The new scale is stored before the window is resized, so that the WM_SIZE this causes
      // computes the scroll range with it.
      ApplyDpi(HIWORD(wParam));
      SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      UpdateScrollBar();
      return 0;
    case WM_VSCROLL: {
      const int line = TimelineMetricsAt(static_cast<int>(m_dpi)).rowHeight;
      RECT client;
      GetClientRect(m_hWnd, &client);
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      // nTrackPos gives the thumb's place in full, where the message itself carries just 16 bits
      // of it.
      GetScrollInfo(m_hWnd, SB_VERT, &info);
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          SetScroll(m_scroll - line);
          break;
        case SB_LINEDOWN:
          SetScroll(m_scroll + line);
          break;
        case SB_PAGEUP:
          SetScroll(m_scroll - client.bottom);
          break;
        case SB_PAGEDOWN:
          SetScroll(m_scroll + client.bottom);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          SetScroll(info.nTrackPos);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // A delta of 120 is one notch and moves up three rows; -240 is two notches back and moves
      // down six.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      SetScroll(m_scroll - notches * 3 * TimelineMetricsAt(static_cast<int>(m_dpi)).rowHeight);
      return 0;
    }
    case WM_ERASEBKGND:
      // Tells Windows that the background is done: Paint fills the whole client area, and erasing
      // it first would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m_hWnd, &ps);
      RECT client;
      GetClientRect(m_hWnd, &client);
      // Drawn off screen, then copied at once: no flicker while scrolling.
      HDC memory = CreateCompatibleDC(dc);
      // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
      // with it would lose the colours.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
      HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
      Paint(memory, client);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      // The bitmap has to leave the DC before it can be deleted.
      SelectObject(memory, oldBitmap);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(m_hWnd);
      return 0;
    case WM_NCDESTROY:
      // Messages after this get the default handling, and the null handle lets Open create a new
      // window. The rows, texts and scroll position stay in the object.
      SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
      m_hWnd = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void CTimelineWindow::ApplyDpi(UINT dpi) {
  m_dpi = dpi;
  CreateSkinFont(m_font, SkinFontUse::kButton, ReadLanguageIndex(), dpi);
  UpdateScrollBar();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTimelineWindow::UpdateScrollBar() {
  RECT client;
  GetClientRect(m_hWnd, &client);
  const int dpi = static_cast<int>(m_dpi);
  // No rows count as one, here and in SetScroll, so both work from the same content height.
  const int rows = m_rows.empty() ? 1 : static_cast<int>(m_rows.size());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL greys the bar instead of hiding it when the rows fit; the client width
  // therefore does not change with the number of rows.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The range includes its last value: a content of 500 is 0 to 499, and with a page of 200 the
  // thumb stops at 300, which is 500 - 200.
  info.nMax = TimelineContentHeight(rows, dpi) - 1;
  info.nPage = static_cast<UINT>(client.bottom);
  SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
  // Fewer rows or a taller window can leave the old position past the end; with 300 stored and a
  // new limit of 120 this brings it to 120.
  SetScroll(m_scroll);
}

void CTimelineWindow::SetScroll(int to) {
  RECT client;
  GetClientRect(m_hWnd, &client);
  const int rows = m_rows.empty() ? 1 : static_cast<int>(m_rows.size());
  const int most = TimelineMaxScroll(rows, client.bottom, static_cast<int>(m_dpi));
  // Callers may pass a position beyond either end, as the line, page and wheel steps do.
  const int scroll = to < 0 ? 0 : (to > most ? most : to);
  if (scroll != m_scroll) {
    m_scroll = scroll;
    InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  // The bar gets the position even when it has not changed, as its range may just have.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = m_scroll;
  SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CTimelineWindow::Paint(HDC dc, const RECT& client) {
  const int dpi = static_cast<int>(m_dpi);
  Fill(dc, {0, 0, client.right, client.bottom}, RGB(255, 255, 255));
  HGDIOBJ oldFont = SelectObject(dc, m_font.GetSafeHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const int width = client.right;
  // The last row's end is taken as the length of the whole play, so the rows must come in order of
  // time.
  const std::uint32_t total = m_rows.empty() ? 0 : m_rows.back().endMs;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const TimelineRowBoxes b =
        LayoutTimelineRow(m_rows[i], static_cast<int>(i), total, width, dpi, m_scroll);
    // The boxes already have the scroll position in them. In a client area 400 high, a row whose
    // top is 401 or whose bottom is -1 is passed over.
    if (b.time.bottom < 0 || b.time.top > client.bottom) {
      continue;
    }
    // The shade goes by the row's index, not its place on screen, and so moves with the row.
    if (i % 2 == 1) {
      Fill(dc, {0, b.time.top, width, b.time.bottom}, RGB(244, 246, 250));
    }
    Text(dc, std::to_string(m_rows[i].startMs) + " ms", b.time, DT_RIGHT);
    // There may be fewer texts than rows; a row without one still shows its time and bar.
    if (i < m_texts.rows.size()) {
      Text(dc, m_texts.rows[i], b.text, DT_LEFT);
    }
    // A line one pixel high through the strip's middle: a top of 10 and a height of 20 give 20 to
    // 21. The bar is painted over it afterwards.
    Fill(dc,
         {b.strip.left, b.strip.top + b.strip.Height() / 2, b.strip.right,
          b.strip.top + b.strip.Height() / 2 + 1},
         RGB(210, 214, 222));
    Fill(dc, b.bar, BarColour(m_rows[i]));
  }
  // The header stays in view over the rows.
  const PixelRect header = TimelineHeaderBox(width, dpi);
  // Filled from the top edge across the full width, to cover rows scrolled beneath it; it has to
  // come after them.
  Fill(dc, {0, 0, width, header.bottom}, RGB(232, 236, 244));
  Text(dc, m_rows.empty() ? m_texts.empty : m_texts.header, header, DT_LEFT);
  // Takes m_font out of the DC, which the caller deletes next.
  SelectObject(dc, oldFont);
}
