#include "editor/win32/framework/window.h"

#include <mutex>
#include <unordered_map>

namespace {

// The object of each subclassed window. Kept in the process rather than as a window property:
// every message looks its window's object up, and under Wine a property is a server request.
class WindowObjects {
 public:
  CWnd* Find(HWND window) {
    const std::lock_guard<std::mutex> hold(lock_);
    const auto found = objects_.find(window);
    return found != objects_.end() ? found->second : nullptr;
  }
  // An existing entry is left alone and gives false, so a window never has two objects.
  bool Add(HWND window, CWnd* object) {
    const std::lock_guard<std::mutex> hold(lock_);
    return objects_.emplace(window, object).second;
  }
  void Remove(HWND window) {
    const std::lock_guard<std::mutex> hold(lock_);
    objects_.erase(window);
  }

 private:
  std::mutex lock_;
  std::unordered_map<HWND, CWnd*> objects_;
};

// Never destroyed: a window object that outlives the statics still detaches through it.
WindowObjects& Objects() {
  static auto* objects = new WindowObjects;
  return *objects;
}

// Message parameters and window longs that carry pointers or handles.
template <typename T>
T AsPointer(LONG_PTR value) {
  return reinterpret_cast<T>(value);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

CWnd* CWnd::s_mainWindow = nullptr;

// Unbinds the window but does not destroy it; clearing the main window pointer keeps MainWindow
// from returning a dead object.
CWnd::~CWnd() {
  if (s_mainWindow == this) {
    s_mainWindow = nullptr;
  }
  UnsubclassWindow();
}

CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr) {
    return nullptr;
  }
  return Objects().Find(window);
}

bool CWnd::SubclassWindow(HWND window) {
  if (m_hWnd != nullptr || window == nullptr || FromHandle(window) != nullptr) {
    return false;
  }
  // The table entry must exist before the procedure is swapped: RouteMessage looks the object up
  // from the first message on and would otherwise hand it to DefWindowProcA.
  if (!IsWindow(window) || !Objects().Add(window, this)) {
    return false;
  }
  m_hWnd = window;
  m_superProc = AsPointer<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::RouteMessage)));
  // Undoes both steps, so a failed call leaves the object free to bind another window.
  if (m_superProc == nullptr) {
    Objects().Remove(window);
    m_hWnd = nullptr;
    return false;
  }
  return true;
}

bool CWnd::SubclassDlgItem(int id, HWND parent) {
  return SubclassWindow(GetDlgItem(parent, id));
}

void CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) {
    return;
  }
  // Puts the old procedure back only while RouteMessage is the one installed; if something
  // subclassed the window later, writing here would cut that procedure out.
  if (AsPointer<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &CWnd::RouteMessage) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
  }
  Detach();
}

void CWnd::Detach() {
  Objects().Remove(m_hWnd);
  m_hWnd = nullptr;
  m_superProc = nullptr;
}

bool CWnd::PreTranslateMessage(MSG* /*message*/) {
  return false;
}

void CWnd::DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

LRESULT CALLBACK CWnd::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandle(window);
  if (object == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Handling a message can send another to the same window, so the outer one is saved and put
  // back; otherwise Default, called after the nested message, would pass on the wrong one.
  const MSG outer = object->m_current;
  object->m_current = MSG{window, message, wParam, lParam, 0, {0, 0}};
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  object->m_current = outer;
  // WM_NCDESTROY is the last message a window gets. Detaching after WindowProc lets the old
  // procedure see it first; the handle is compared because a handler may have unbound the object
  // already.
  if (message == WM_NCDESTROY && object->m_hWnd == window) {
    object->Detach();
  }
  return result;
}

LRESULT CWnd::Default() {
  return DefaultProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_superProc == nullptr) {
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
  }
  return CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      // Menus and accelerators send no control handle; buttons do.
      if (lParam == 0 && !IsCommandEnabled(id)) {
        return 0;
      }
      // The control's own object gets the first chance, then this window's OnCommand; the test
      // against this keeps a window from taking its own message as a reflected one.
      if (CWnd* control = FromHandle(AsPointer<HWND>(lParam));
          control != nullptr && control != this && control->OnReflectedCommand(HIWORD(wParam))) {
        return 0;
      }
      if (OnCommand(id, HIWORD(wParam), AsPointer<HWND>(lParam))) {
        return 0;
      }
      break;
    }
    case WM_NOTIFY: {
      const NMHDR& header = *AsPointer<const NMHDR*>(lParam);
      if (CWnd* control = FromHandle(header.hwndFrom);
          control != nullptr && control != this && control->OnReflectedNotify(header, result)) {
        return result;
      }
      if (OnNotify(header, result)) {
        return result;
      }
      break;
    }
    case WM_INITMENUPOPUP:
      ApplyMenuRules(AsPointer<HMENU>(static_cast<LONG_PTR>(wParam)));
      break;
    case WM_DRAWITEM: {
      const auto* item = AsPointer<const DRAWITEMSTRUCT*>(lParam);
      if (CWnd* control = FromHandle(item->hwndItem)) {
        control->DrawItem(*item);
        return TRUE;
      }
      break;
    }
    case WM_PAINT:
      if (OnPaint()) {
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // The words are cast to short because coordinates can be negative while the mouse is
      // captured: 0xFFF6 is -10, not 65526.
      if (OnLButtonDown(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                         static_cast<short>(HIWORD(lParam))})) {
        return 0;
      }
      break;
    case WM_RBUTTONUP:
      if (OnRButtonUp(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                       static_cast<short>(HIWORD(lParam))})) {
        return 0;
      }
      break;
    case WM_TIMER: {
      const auto handler = m_timers.find(wParam);
      // A handler given to StartTimer takes the place of OnTimer for that id; false from either
      // leads to Default.
      if (handler != m_timers.end() ? handler->second() : OnTimer(wParam)) {
        return 0;
      }
      break;
    }
    case WM_ACTIVATEAPP:
      if (OnActivateApp(wParam != 0)) {
        return 0;
      }
      break;
    case WM_DESTROY:
      result = Default();
      OnDestroy();
      return result;
    default:
      // Covers 0x0400 to 0x7FFF, so WM_RECORD_UPDATE (1224, or 0x04C8) falls inside; messages from
      // 0x8000 up go straight to Default.
      if (message >= WM_USER && message < 0x8000 &&
          OnUserMessage(message, wParam, lParam, result)) {
        return result;
      }
      break;
  }
  return Default();
}

bool CWnd::OnCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/) {
  return false;
}
bool CWnd::OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) {
  return false;
}
bool CWnd::OnReflectedNotify(const NMHDR& /*header*/, LRESULT& /*result*/) {
  return false;
}
bool CWnd::OnReflectedCommand(UINT /*code*/) {
  return false;
}
bool CWnd::OnPaint() {
  return false;
}
bool CWnd::OnLButtonDown(UINT /*flags*/, POINT /*point*/) {
  return false;
}
bool CWnd::OnRButtonUp(UINT /*flags*/, POINT /*point*/) {
  return false;
}
bool CWnd::OnTimer(UINT_PTR /*id*/) {
  return false;
}
bool CWnd::OnActivateApp(bool /*active*/) {
  return false;
}
bool CWnd::OnUserMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                         LRESULT& /*result*/) {
  return false;
}
void CWnd::OnDestroy() {}
bool CWnd::IsCommandEnabled(UINT /*id*/) {
  return true;
}
CWnd::MenuItemRule CWnd::MenuItemState(UINT /*id*/) {
  return MenuItemRule::kAsLoaded;
}
int CWnd::MenuItemCheck(UINT /*id*/) {
  return -1;
}
bool CWnd::MenuItemIsRadio(UINT /*id*/) {
  return false;
}

void CWnd::ApplyMenuRules(HMENU popup) {
  const int items = GetMenuItemCount(popup);
  for (int i = 0; i < items; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) {
      continue;  // a separator or a submenu, which gets its own WM_INITMENUPOPUP
    }
    switch (MenuItemState(id)) {
      case MenuItemRule::kEnabled:
        EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_ENABLED);
        break;
      case MenuItemRule::kGrey:
        EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
        break;
      case MenuItemRule::kAsLoaded:
        break;
    }
    if (MenuItemIsRadio(id)) {
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      if (GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info) != 0 &&
          (info.fType & MFT_RADIOCHECK) == 0) {
        info.fType |= MFT_RADIOCHECK;
        SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info);
      }
    }
    const int check = MenuItemCheck(id);
    if (check >= 0) {
      CheckMenuItem(popup, static_cast<UINT>(i),
                    MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
  }
}

bool CWnd::StartTimer(UINT_PTR id, UINT periodMs, TimerHandler handler) {
  // The handler is stored before the timer starts, so the first tick finds it.
  m_timers[id] = std::move(handler);
  return ::SetTimer(m_hWnd, id, periodMs, nullptr) != 0;
}

void CWnd::StopTimer(UINT_PTR id) {
  ::KillTimer(m_hWnd, id);
}
