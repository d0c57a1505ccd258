#include "editor/win32/app/main_dialog.h"

#include <cstring>

#include "editor/skin/launch_command.h"
#include "editor/win32/app/about_dialog.h"
#include "editor/win32/app/launchers.h"
#include "editor/win32/app/window_drag.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

namespace {

// Entry of m_commandEnabled that gates a menu or accelerator command, or -1: always enabled.
int CommandFlagIndex(UINT id) {
  switch (id) {
    case ID_DELETE_GAME:
      return 1;
    case ID_DELETE_PROFILE:
      return 2;
    case ID_DELETE_CONTROLLER:
      return 3;
    case ID_SAVE:
      return 4;
    case ID_SAVE_AS:
      return 5;
    case ID_CUT:
      return 6;
    case ID_COPY:
      return 7;
    case ID_PASTE:
      return 8;
    case ID_COMMAND_582:
      return 9;
    case ID_DEFAULT:
      return 10;
    case ID_DELETE_ITEM:
      return 11;
    default:
      return -1;  // 572 too: its update handler reports enabled; the popups grey it
  }
}

}  // namespace

CMainDialog::CMainDialog(CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent),
      m_platform(GetModuleHandleA(nullptr), &ReadLanguageIndex),
      m_store(m_platform) {
  m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
  LoadLanguageMenu(m_menu, IDR_MAIN_MENU);
  std::memset(m_commandEnabled, 0, sizeof m_commandEnabled);
  m_selectedPanel = -1;
  m_driverPresent = 0;
  m_keyboardActive = 1;
  m_recordIdle = 0;
  m_accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  m_store.Start();  // the installation path and the empty profile in the current language
  std::memset(&m_clipboard, 0, sizeof m_clipboard);
}

void CMainDialog::DoDataExchange(bool saving) {
  CDialog::DoDataExchange(saving);
  BindControl(IDC_TITLE, m_titleLabel);
  BindControl(IDC_CONTROLLER_LABEL, m_controllerLabel);
  BindControl(IDC_GAME_LABEL, m_gameLabel);
  BindControl(IDC_MESSAGE_AREA, m_messageArea);
  BindControl(IDC_PANEL_6, m_panel6);
  BindControl(IDC_PANEL_5, m_panel5);
  BindControl(IDC_PANEL_4, m_panel4);
  BindControl(IDC_PANEL_3, m_panel3);
  BindControl(IDC_PANEL_2, m_panel2);
  BindControl(IDC_PANEL_1, m_panel1);
  BindControl(IDC_CONTROLLER_PICTURE, m_controllerPicture);
  BindControl(IDC_GAME_TREE, m_gameTree);
  BindControl(IDC_CONTROLLER_LIST, m_controllerList);
  BindControl(IDC_HELP_BUTTON, m_helpButton);
  BindControl(IDC_MINIMIZE_BUTTON, m_minimizeButton);
  BindControl(IDC_CLOSE_BUTTON, m_closeButton);
  BindControl(IDC_EDIT_BUTTON, m_editButton);
  BindControl(IDC_FILE_BUTTON, m_fileButton);
}

BOOL CMainDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
  char title[256];
  LoadLanguageString(IDS_APP_TITLE, title, sizeof title);
  SetWindowTextA(m_hWnd, title);
  GetWindowRect(m_hWnd, &m_windowRect);
  LoadDibPicture(m_background, IDB_MAIN_BACKGROUND);

  m_helpButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_HELP_CAPTION);
  m_minimizeButton.LoadSkin(IDB_MINIMIZE, IDB_MINIMIZE, 0);
  m_closeButton.LoadSkin(IDB_CLOSE, IDB_CLOSE, 0);
  m_editButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_EDIT_CAPTION);
  m_fileButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_FILE_CAPTION);

  m_messageArea.LoadSkin(IDB_MESSAGE_AREA, IDS_WELCOME);
  m_messageArea.SetFontStyle(1);
  m_titleLabel.LoadSkin(IDB_TITLE, IDS_APP_TITLE);
  m_titleLabel.SetFontStyle(2);
  m_controllerLabel.LoadSkin(IDB_HEADING, IDS_CONTROLLER_LABEL);
  m_controllerLabel.SetFontStyle(3);
  m_gameLabel.LoadSkin(IDB_HEADING, IDS_GAME_LABEL);
  m_gameLabel.SetFontStyle(3);

  // Until a profile is selected the panels show the built-in empty profile.
  for (int number = 1; number <= 6; ++number) {
    Panel(number)->FitAssignment(
        m_store.EmptyProfile().assignment[kFirstPanelAssignment + number - 1]);
  }
  return TRUE;
}

CButtonPanel* CMainDialog::Panel(int number) {
  CButtonPanel* const panels[] = {&m_panel1, &m_panel2, &m_panel3, &m_panel4, &m_panel5, &m_panel6};
  return panels[number - 1];
}

bool CMainDialog::PreTranslateMessage(MSG* message) {
  if (m_keyboardActive == 1) {
    if (m_accelerators != nullptr) {
      TranslateAcceleratorA(m_hWnd, m_accelerators, message);
    }
    // Enter and Esc never close the editor.
    if (message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
      return true;
    }
    if (IsDialogMessageA(m_hWnd, message)) {
      return true;
    }
  }
  if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN ||
      message->message == WM_SYSCOMMAND) {
    return true;
  }
  return CDialog::PreTranslateMessage(message);
}

bool CMainDialog::IsCommandEnabled(UINT id) {
  const int index = CommandFlagIndex(id);
  return index < 0 || m_commandEnabled[index] == 1;
}

void CMainDialog::OpenPopup(int position, HWND button) {
  RECT r;
  GetWindowRect(button, &r);
  TrackPopupMenu(m_menu.GetSubMenu(position), 0, r.left, r.bottom, 0, m_hWnd, nullptr);
}

bool CMainDialog::OnCommand(UINT id, UINT code, HWND control) {
  switch (id) {
    case ID_ABOUT: {
      CAboutSplashDialog about(nullptr);
      about.DoModal();
      return true;
    }
    case ID_HELP_CONTENTS:
      StartHelpViewer(m_store.InstallPath().c_str(), kControllerHelpFile);
      return true;
    case ID_ABOUT_CONTROLLER:
      StartHelpViewer(m_store.InstallPath().c_str(), kAboutControllerHelpFile);
      return true;
    case ID_CALIBRATE:
      StartCalibration();
      return true;
    case IDC_HELP_BUTTON:
      m_selectedPanel = 0;
      OpenPopup(MENU_POPUP_HELP, m_helpButton.GetSafeHwnd());
      return true;
    case IDC_MINIMIZE_BUTTON:
      PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return true;
    case IDC_CLOSE_BUTTON:
      m_selectedPanel = 0;
      PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    default:
      return CDialog::OnCommand(id, code, control);
  }
}

bool CMainDialog::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  if (IsIconic(m_hWnd)) {
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    DrawIcon(dc, (client.right - cx + 1) / 2, (client.bottom - cy + 1) / 2, m_icon);
    EndPaint(m_hWnd, &paint);
    return true;
  }
  const RECT destination{0, 0, m_windowRect.right - m_windowRect.left,
                         m_windowRect.bottom - m_windowRect.top};
  const CPalette* palette =
      m_background.palette.GetSafeHandle() != nullptr ? &m_background.palette : nullptr;
  DrawDibImage(dc, destination, m_background.image, m_background.source, palette);
  EndPaint(m_hWnd, &paint);
  // The panels lie over the background and draw themselves after it.
  for (int number = 1; number <= 6; ++number) {
    InvalidateRect(Panel(number)->GetSafeHwnd(), nullptr, FALSE);
  }
  Default();
  return true;
}

bool CMainDialog::OnLButtonDown(UINT /*flags*/, POINT /*point*/) {
  DragByBody(m_hWnd);
  return false;  // then the default handling
}
