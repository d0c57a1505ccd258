#include "editor/win32/controls/controller_list.h"

#include "common/win32/controller_setting_store.h"
#include "editor/skin/dpi_scale.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

namespace {

// A product name kept as UTF-8, in the ANSI code page the list's texts are in.
void AnsiFromUtf8(const char* utf8, char* text, int size) {
  wchar_t wide[kControllerNameBytes] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, kControllerNameBytes - 1);
  text[0] = '\0';
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, size - 1, nullptr, nullptr);
  text[size - 1] = '\0';
}

void EntryName(const ControllerEntry& entry, char* text, int size) {
  if (entry.kind == ControllerKind::kXInput) {
    char format[128];
    LoadLanguageString(IDS_XBOX_CONTROLLER, format, sizeof format);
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
  text[0] = '\0';
}

void CControllerList::ApplyDpi(UINT dpi) {
  const int size = ScaleDesignPixels(32, static_cast<int>(dpi));
  m_images.Create(size, size, 1, 1);
  m_images.SetBkColor(RGB(255, 255, 255));
  m_images.AddIcon(IDI_CONTROLLER, size);
  SetImageList(m_images.GetSafeHandle(), LVSIL_NORMAL);
}

int CControllerList::FillControllerList() {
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
  m_preload = nullptr;
  if (!m_readerOpen) {
    m_readerOpen = m_reader.Open(GetParent(m_hWnd));
  }
  m_setting = ReadControllerSetting();
  if (!preloaded) {
    count = m_readerOpen ? m_reader.List(listed, kMaxControllers) : 0;
  }
  std::uint32_t selected = 0;
  m_rowCount =
      ControllerRows(listed, count, m_setting.choice, m_rows, kMaxControllers + 1, &selected);
  SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
  for (std::uint32_t i = 0; i < m_rowCount; ++i) {
    char text[256];
    ControllerRowText(m_rows[i], text, sizeof text);
    InsertItem(static_cast<int>(i), text, 0);
  }
  SetItemState(static_cast<int>(selected), LVIS_SELECTED | LVIS_FOCUSED,
               LVIS_SELECTED | LVIS_FOCUSED);
}

bool CControllerList::ChoiceAt(int item, ControllerChoice* choice) const {
  if (item < 0 || static_cast<std::uint32_t>(item) >= m_rowCount ||
      m_rows[item].kind != RowKind::kConnected) {
    return false;
  }
  *choice = ChoiceFor(m_rows[item].entry);
  return true;
}

bool CControllerList::OnReflectedNotify(const NMHDR& header, LRESULT& result) {
  if (m_events == nullptr) {
    return false;
  }
  switch (header.code) {
    case NM_CLICK:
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
