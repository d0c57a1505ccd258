#include "editor/win32/framework/dialog.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

INT_PTR CALLBACK CDialog::InitialProc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  // The dialog manager's callback only serves to bind the object; from then on the bound
  // procedure sees every message first and hands the rest to the dialog manager.
  if (message != WM_INITDIALOG) {
    return FALSE;
  }
  auto* dialog = reinterpret_cast<CDialog*>(lParam);  // NOLINT(performance-no-int-to-ptr)
  if (!dialog->SubclassWindow(window)) {
    DestroyWindow(window);  // an object can run one window at a time
    return FALSE;
  }
  return dialog->OnInitDialog();
}

INT_PTR CDialog::DoModal() {
  HWND owner = nullptr;
  if (m_parent != nullptr) {
    owner = m_parent->GetSafeHwnd();
  } else if (MainWindow() != nullptr && MainWindow() != this) {
    owner = MainWindow()->GetSafeHwnd();
  }
  m_endModal = false;
  m_result = 0;
  HWND window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), owner,
                                   &CDialog::InitialProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) {
    return -1;
  }
  const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled) {
    EnableWindow(owner, FALSE);
  }

  MSG message;
  while (!m_endModal && IsWindow(window)) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave the quit for the outer loop
      break;
    }
    if (got < 0) {
      break;
    }
    if (!PreTranslateMessage(&message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // The owner takes activation back before the dialog goes.
  if (ownerWasEnabled) {
    EnableWindow(owner, TRUE);
  }
  if (IsWindow(window)) {
    if (owner != nullptr && GetActiveWindow() == window) {
      SetActiveWindow(owner);
    }
    DestroyWindow(window);
  }
  return m_result;
}

void CDialog::EndDialog(int result) {
  m_result = result;
  m_endModal = true;
  PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
}

bool CDialog::PreTranslateMessage(MSG* message) {
  return m_hWnd != nullptr && IsDialogMessageA(m_hWnd, message);
}

BOOL CDialog::OnInitDialog() {
  DoDataExchange(false);
  return TRUE;
}

void CDialog::DoDataExchange(bool /*saving*/) {}

void CDialog::BindControl(int id, CWnd& control) {
  if (control.GetSafeHwnd() != nullptr) {
    return;
  }
  control.SubclassDlgItem(id, m_hWnd);
}

void CDialog::OnOK() {
  UpdateData(true);
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(UINT id, UINT /*code*/, HWND /*control*/) {
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}
