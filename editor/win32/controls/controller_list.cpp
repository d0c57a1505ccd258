/*
 * Keeps a list view, an array of rows and the user's controller setting in step. A refresh reads
 * the setting, gets the devices from the preload or the reader, has ControllerRows turn both into
 * rows, and then rebuilds the items, their spacing and the selection before telling the listener.
 * Item i shows row i, and the click and title functions rely on that when they look into the rows
 * of the last refresh. Entry widths are measured from the same row texts the items get.
 */
#include "editor/win32/controls/controller_list.h"

#include "common/win32/controller_setting_store.h"
#include "editor/skin/dpi_scale.h"
#include "editor/skin/entry_width.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

namespace {

// A product name kept as UTF-8, in the ANSI code page the list's texts are in.
void AnsiFromUtf8(const char* utf8, char* text, int size) {
  // The text goes through UTF-16, since Windows converts between code pages only that way. The
  // buffer starts zeroed and the call may fill all but its last element, so a terminator remains
  // even when the name is too long.
  wchar_t wide[kControllerNameBytes] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, kControllerNameBytes - 1);
  // An empty text stands if the conversion writes nothing; the terminator set at the end closes
  // one that was cut off.
  text[0] = '\0';
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, size - 1, nullptr, nullptr);
  text[size - 1] = '\0';
}

void EntryName(const ControllerEntry& entry, char* text, int size) {
  if (entry.kind == ControllerKind::kXInput) {
    char format[128];
    LoadLanguageString(IDS_XBOX_CONTROLLER, format, sizeof format);
    // Slots count from 0 and the shown numbers from 1: slot 0 is named as controller 1.
    wsprintfA(text, format, entry.slot + 1);
    return;
  }
  AnsiFromUtf8(entry.name, text, size);
}

}  // namespace

void ControllerRowText(const ControllerRow& row, char* text, int size) {
  switch (row.kind) {
    case RowKind::kFirstController:
      lstrcpynA(text, kControllerName, size);
      return;
    case RowKind::kConnected:
      EntryName(row.entry, text, size);
      return;
    case RowKind::kAbsentChoice: {
      // The name is made first, then set into the language's "absent" wording; only the finished
      // text is cut to the caller's size.
      char name[kControllerNameBytes * 2];
      EntryName(row.entry, name, sizeof name);
      char format[128];
      LoadLanguageString(IDS_CONTROLLER_ABSENT, format, sizeof format);
      char whole[512];
      wsprintfA(whole, format, name);
      lstrcpynA(text, whole, size);
      return;
    }
  }
  // A kind outside the cases gives an empty text, so the caller's buffer is terminated on every
  // path.
  text[0] = '\0';
}

void CControllerList::ApplyDpi(UINT dpi) {
  const int size = ScaleDesignPixels(32, static_cast<int>(dpi));
  m_images.Create(size, size, 1, 1);
  m_images.SetBkColor(RGB(255, 255, 255));
  // The only icon, so it has index 0, the image RefreshControllers gives each item.
  m_images.AddIcon(IDI_CONTROLLER, size);
  SetImageList(m_images.GetSafeHandle(), LVSIL_NORMAL);
  SpaceEntries();
}

void CControllerList::SpaceEntries() {
  // The system's spacing as the list had it before any of ours, at the scale it was read at;
  // at another scale, scaled as the icons are.
  const int dpi = static_cast<int>(WindowDpi(m_hWnd));
  // Zero means not read yet. The reading must come before the first LVM_SETICONSPACING below, or
  // the list would answer with our spacing instead of the system's.
  if (m_systemSpacing == 0) {
    m_systemSpacing = static_cast<DWORD>(SendMessageA(m_hWnd, LVM_GETITEMSPACING, FALSE, 0));
    m_systemSpacingDpi = dpi;
  }
  // Width is in the low word, height in the high one. A width of 80 read at 96 dpi becomes 80 *
  // 144 / 96 = 120 at 144 dpi.
  const int systemWidth = MulDiv(LOWORD(m_systemSpacing), dpi, m_systemSpacingDpi);
  const int systemHeight = MulDiv(HIWORD(m_systemSpacing), dpi, m_systemSpacingDpi);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  HDC dc = GetDC(m_hWnd);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the font comes back in the result
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The height stays 0 if the metrics can't be read; 1 keeps the division below valid.
  const int lineHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  // Gives the line count of the tallest label at a trial width, for ChooseEntryWidth to weigh
  // widths by. It draws on dc, so it may run only until the font is put back.
  auto linesAt = [&](int width) {
    int most = 0;
    for (std::uint32_t i = 0; i < m_rowCount; ++i) {
      char text[256];
      ControllerRowText(m_rows[i], text, sizeof text);
      RECT r{0, 0, width, 0};
      // As the list breaks its labels.
      DrawTextA(dc, text, -1, &r,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER | DT_NOPREFIX);
      // Rounds up to whole lines: with 13-pixel lines a height of 26 gives 38 / 13 = 2, and 27
      // gives 39 / 13 = 3.
      const int lines = (r.bottom - r.top + lineHeight - 1) / lineHeight;
      most = lines > most ? lines : most;
    }
    return most;
  };
  // The list's own margin around a label, with a few pixels to spare for another system's.
  const int margin = ScaleDesignPixels(16, dpi);
  const int width = ChooseEntryWidth(systemWidth, client.right, margin, linesAt);
  SelectObject(dc, previous);
  ReleaseDC(m_hWnd, dc);
  const DWORD now = static_cast<DWORD>(SendMessageA(m_hWnd, LVM_GETITEMSPACING, FALSE, 0));
  // The spacing is sent only when it differs from what the list has, so an unchanged refresh
  // causes no new layout.
  if (static_cast<int>(LOWORD(now)) != width || static_cast<int>(HIWORD(now)) != systemHeight) {
    SendMessageA(m_hWnd, LVM_SETICONSPACING, 0, MAKELPARAM(width, systemHeight));
  }
}

int CControllerList::FillControllerList() {
  // The image list is in place before the items that use it. On the first fill there are no rows
  // to measure yet; RefreshControllers spaces the entries again once it has them.
  ApplyDpi(WindowDpi(m_hWnd));
  RefreshControllers();
  SetFocus(m_hWnd);
  return 1;
}

void CControllerList::RefreshControllers() {
  ControllerEntry listed[kMaxControllers];
  std::uint32_t count = 0;
  // The first fill takes what was listed while the window was made; its thread has ended then,
  // before the reader here loads the same libraries.
  const bool preloaded = m_preload != nullptr && m_preload->Take(listed, &count);
  // Dropped after one use, so later refreshes ask the reader and the preload need not live on.
  m_preload = nullptr;
  // An Open that failed is tried again at each refresh; until it succeeds the list is built from
  // zero devices, unless the preload supplied some.
  if (!m_readerOpen) {
    m_readerOpen = m_reader.Open(GetParent(m_hWnd));
  }
  m_setting = ReadControllerSetting();
  if (!preloaded) {
    count = m_readerOpen ? m_reader.List(listed, kMaxControllers) : 0;
  }
  // Needs the setting just read, as the choice decides the selected row. The array has one place
  // more than there can be devices, for a row that stands for no connected one.
  m_rowCount = ControllerRows(listed, count, m_setting.choice, m_rows, kMaxControllers + 1,
                              &m_selectedRow, &m_readRow);
  SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
  for (std::uint32_t i = 0; i < m_rowCount; ++i) {
    char text[256];
    ControllerRowText(m_rows[i], text, sizeof text);
    InsertItem(static_cast<int>(i), text, 0);
  }
  SpaceEntries();
  // Selects only after all items are in, since the deletion above removed the old selection with
  // its item.
  SetItemState(static_cast<int>(m_selectedRow), LVIS_SELECTED | LVIS_FOCUSED,
               LVIS_SELECTED | LVIS_FOCUSED);
  // Comes last, so a listener that asks for the setting, the row text or the kind gets the new
  // state.
  if (m_events != nullptr) {
    m_events->OnControllersListed();
  }
}

// The rows and setting are those of the last refresh, but the other controllers' inputs are read
// at the moment of the click. Nothing is stored here; the caller gets the outcome to act on.
ControllerClick CControllerList::ClickAt(int item) const {
  return ClickControllerRow(m_setting, ReadOtherControllerInputs(), m_rows, m_rowCount, m_readRow,
                            item);
}

ControllerKind CControllerList::InputsKind() const {
  if (m_readRow >= 0) {
    return m_rows[m_readRow].entry.kind;
  }
  for (std::uint32_t i = 0; i < m_rowCount; ++i) {
    if (m_rows[i].kind == RowKind::kAbsentChoice) {
      return m_rows[i].entry.kind;
    }
  }
  return ControllerKind::kFirst;
}

void CControllerList::SettingControllerText(char* text, int size) const {
  // Before the first fill there is no row for m_selectedRow to point at, so the fixed name is
  // used.
  if (m_rowCount == 0) {
    lstrcpynA(text, kControllerName, size);
    return;
  }
  ControllerRowText(m_rows[m_selectedRow], text, size);
}

bool CControllerList::OnReflectedNotify(const NMHDR& header, LRESULT& result) {
  if (m_events == nullptr) {
    return false;
  }
  switch (header.code) {
    case NM_CLICK:
      // For this code the header is the first member of an NMITEMACTIVATE, which makes the cast
      // valid; iItem is -1 for a click beside the entries.
      m_events->OnListClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      break;
    case NM_RCLICK:
      m_events->OnListRightClick();
      break;
    case NM_DBLCLK:
      m_events->OnListDoubleClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      break;
    default:
      return false;
  }
  result = 0;
  return true;
}
