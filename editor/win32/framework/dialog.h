// Modal dialogs on a dialog template: the object is bound to the dialog window when it is
// initialised, its controls are bound to member objects by data exchange, and the modal loop
// offers every message to PreTranslateMessage first.
#pragma once

#include "editor/win32/framework/window.h"

class CDialog : public CWnd {
 public:
  // parent null: the main window (when it has a window) owns the dialog.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog until EndDialog; returns its result, or -1 when it could not be created.
  INT_PTR DoModal();
  void EndDialog(int result);

  // Tab, arrow and mnemonic navigation, Enter as OK and Esc as Cancel.
  bool PreTranslateMessage(MSG* message) override;

 protected:
  // Runs DoDataExchange (binding the controls); the result says whether the system is to set the
  // keyboard focus.
  virtual BOOL OnInitDialog();
  // Binds the template's controls to member objects with BindControl.
  virtual void DoDataExchange(bool saving);
  void UpdateData(bool saving) { DoDataExchange(saving); }
  // Binds one template control once; later exchanges leave it as it is.
  void BindControl(int id, CWnd& control);

  virtual void OnOK();
  virtual void OnCancel();

  bool OnCommand(UINT id, UINT code, HWND control) override;

 private:
  static INT_PTR CALLBACK InitialProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  UINT m_templateId;
  CWnd* m_parent;
  bool m_endModal = false;
  int m_result = 0;
};
