// The editor's main window (dialog template 102): the skinned title bar, the controller picture
// with six button panels, the labels, the controller list and the game tree.
#pragma once

#include <cstdint>

#include "common/profile_file.h"
#include "editor/win32/controls/button_panel.h"
#include "editor/win32/controls/controller_picture.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/controls/skin_button.h"
#include "editor/win32/controls/skin_label.h"
#include "editor/win32/framework/dialog.h"
#include "editor/win32/framework/menu.h"
#include "editor/win32/platform/win32_editor_platform.h"
#include "editor/store/profile_store.h"

inline constexpr int kCommandFlags = 12;

class CMainDialog : public CDialog {
 public:
  explicit CMainDialog(CWnd* parent);

  bool PreTranslateMessage(MSG* message) override;

  // The controls, in the order they are made; the tests and later handlers reach them here.
  CSkinLabel m_titleLabel;
  CSkinLabel m_controllerLabel;
  CSkinLabel m_gameLabel;
  CSkinLabel m_messageArea;
  CRightButtonPanel m_panel6;
  CRightButtonPanel m_panel5;
  CRightButtonPanel m_panel4;
  CLeftButtonPanel m_panel3;
  CLeftButtonPanel m_panel2;
  CLeftButtonPanel m_panel1;
  CControllerPicture m_controllerPicture;
  CWnd m_gameTree;
  CWnd m_controllerList;
  CSkinButton m_helpButton;
  CSkinButton m_minimizeButton;
  CSkinButton m_closeButton;
  CSkinButton m_editButton;
  CSkinButton m_fileButton;

  HICON m_icon;
  CMenu m_menu;
  std::int32_t m_commandEnabled[kCommandFlags];
  std::int32_t m_selectedPanel;
  std::int32_t m_driverPresent;
  std::int32_t m_keyboardActive;
  std::int32_t m_recordIdle;
  HACCEL m_accelerators;
  ButtonAssignment m_clipboard;
  // The installation path, the empty profile and the profile being edited live in the store.
  Win32EditorPlatform m_platform;
  ProfileStore m_store;
  RECT m_windowRect{0, 0, 0, 0};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(bool saving) override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  bool OnPaint() override;
  bool OnLButtonDown(UINT flags, POINT point) override;
  bool IsCommandEnabled(UINT id) override;

 private:
  CButtonPanel* Panel(int number);  // 1 to 6
  void OpenPopup(int position, HWND button);

  DibPicture m_background;
};
