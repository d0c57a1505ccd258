// A window bound to a C++ object. Every bound window's messages pass through one static
// procedure, which finds the object and calls its virtual handlers; what a handler leaves is
// passed to the procedure the window had before it was bound.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object bound to a window, or null.
  static CWnd* FromHandle(HWND window);

  // Binds this object to an existing window by replacing its window procedure. Fails when the
  // object is bound already or the window belongs to another object.
  bool SubclassWindow(HWND window);
  bool SubclassDlgItem(int id, HWND parent);
  // Gives the window its own procedure back.
  void UnsubclassWindow();

  // Called by the modal loop for each message before it is translated and dispatched; true means
  // the message has been handled and goes no further.
  virtual bool PreTranslateMessage(MSG* message);

  // Draw request of an owner-drawn control, reflected to it by its parent.
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

  // The window the application runs, owner of windows created without a parent.
  static CWnd* MainWindow() { return s_mainWindow; }
  static void SetMainWindow(CWnd* window) { s_mainWindow = window; }

  static LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // One handler per timer. The handler returns true when the tick is done with (no default
  // processing). Starting a running timer restarts it with the new period and handler.
  using TimerHandler = std::function<bool()>;
  bool StartTimer(UINT_PTR id, UINT periodMs, TimerHandler handler);
  void StopTimer(UINT_PTR id);

  HWND m_hWnd = nullptr;

 protected:
  // Dispatches to the handlers below; override it for messages they do not cover.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message being handled, passed on to the window's own procedure.
  LRESULT Default();
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Handlers return true when they have handled the message; false lets it reach Default().
  virtual bool OnCommand(UINT id, UINT code, HWND control);
  virtual bool OnNotify(const NMHDR& header, LRESULT& result);
  // A control's notification (WM_NOTIFY) or command (WM_COMMAND with its handle), reflected from
  // its parent to the control's own object first; true ends it there.
  virtual bool OnReflectedNotify(const NMHDR& header, LRESULT& result);
  virtual bool OnReflectedCommand(UINT code);
  virtual bool OnPaint();
  virtual bool OnLButtonDown(UINT flags, POINT point);
  virtual bool OnRButtonUp(UINT flags, POINT point);
  virtual bool OnTimer(UINT_PTR id);
  virtual bool OnActivateApp(bool active);
  // WM_USER and above.
  virtual bool OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Runs after the window's own WM_DESTROY handling.
  virtual void OnDestroy();

  // Menu and accelerator commands pass this test before OnCommand; a command reported disabled is
  // dropped. Commands without a rule are enabled.
  virtual bool IsCommandEnabled(UINT id);

  enum class MenuItemRule { kAsLoaded, kEnabled, kGrey };
  // Asked for every command item of a popup menu that is about to open (WM_INITMENUPOPUP).
  virtual MenuItemRule MenuItemState(UINT id);
  // The same items' check marks: -1 leaves the mark as it is, 0 takes it away, 1 sets it.
  virtual int MenuItemCheck(UINT id);
  // Whether the item is one of a group of choices: its mark is then a bullet, not a tick.
  virtual bool MenuItemIsRadio(UINT id);

 private:
  void Detach();
  void ApplyMenuRules(HMENU popup);

  WNDPROC m_superProc = nullptr;
  MSG m_current{};
  std::map<UINT_PTR, TimerHandler> m_timers;

  static CWnd* s_mainWindow;
};
