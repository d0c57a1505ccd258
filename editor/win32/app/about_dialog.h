// The About window (dialog template 162): one large picture with a web-page button and OK.
#pragma once

#include "editor/win32/controls/dib_image.h"
#include "editor/win32/controls/skin_button.h"
#include "editor/win32/framework/dialog.h"

class CAboutSplashDialog : public CDialog {
 public:
  explicit CAboutSplashDialog(CWnd* parent);

  CSkinButton m_webButton;
  CSkinButton m_okButton;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(bool saving) override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  bool OnPaint() override;
  bool OnLButtonDown(UINT flags, POINT point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The layout of the template, the background and the buttons at `dpi`.
  void ApplyScale(UINT dpi, const RECT* suggested);

  DibPicture m_background;
  RECT m_destination{0, 0, 0, 0};
};
