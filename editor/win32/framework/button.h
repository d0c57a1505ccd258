// A push button bound to an object; owner-drawn buttons draw in DrawItem.
#pragma once

#include "editor/win32/framework/window.h"

class CButton : public CWnd {
 protected:
  // Under common controls 6 a button tracks the pointer on every move over it for its hot look,
  // which an owner-drawn button never draws; Wine keeps that tracking as a 10 ms timer for as long
  // as the pointer rests on the button. A move matters to the button only while a press holds
  // the mouse (the pushed look follows the pointer in and out).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE && GetCapture() != m_hWnd) {
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
