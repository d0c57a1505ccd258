/*
 * Runs a small window whose four check boxes and four sliders both show and set the host's
 * controller state, with a status line below. A user's change goes from the control's message in
 * HostWindowProc to the host's setter; the host's state comes back through Refresh, run once at
 * creation and then by a timer while the window is shown. Refresh sets controls by messages that
 * raise no click or scroll notice, so showing a state never writes it back. CreateHostWindow fills
 * g_state before it makes the controls, because the first Refresh reads the host through it.
 */
#include "driverhost/win32/host_window.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "driverhost/joystick_axes.h"
#include "driverhost/joystick_source.h"

namespace {

constexpr int kButtonId = 100;  // buttons 1-4: 100-103
constexpr int kAxisId = 200;    // axes 0-3: 200-203
constexpr int kStatusId = 300;  // the status line
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 200;

// Holds borrowed pointers: the host, and the joystick thread when there is one, must outlive the
// window, as each refresh reads through them.
struct WindowState {
  DriverHost* host = nullptr;
  const JoystickThread* joystick = nullptr;
  HWND buttons[4] = {};
  HWND axes[4] = {};
  HWND status = nullptr;
};

// One host window per process.
WindowState g_state;

// Shows the controller state the host holds, whichever source set it.
void Refresh(const WindowState& state) {
  const ControllerState controller = state.host->controller();
  for (int i = 0; i < 4; ++i) {
    const WPARAM check = (controller.buttons >> i) & 1 ? BST_CHECKED : BST_UNCHECKED;
    // Set only on a difference, so an unchanged control is not redrawn five times a second.
    if (SendMessageA(state.buttons[i], BM_GETCHECK, 0, 0) != static_cast<LRESULT>(check)) {
      SendMessageA(state.buttons[i], BM_SETCHECK, check, 0);
    }
    // Clamped to the slider's top: a larger count would never equal the slider's position and
    // would be set again at each refresh.
    const LPARAM reads =
        controller.axisReads[i] > 2 * kCentreReads ? 2 * kCentreReads : controller.axisReads[i];
    if (SendMessageA(state.axes[i], TBM_GETPOS, 0, 0) != reads) {
      SendMessageA(state.axes[i], TBM_SETPOS, TRUE, reads);
    }
  }
  const char* status =
      ControllerStatusText(controller, state.joystick != nullptr ? state.joystick->status()
                                                                 : JoystickSource::Status::kNone);
  char shown[96] = {};
  GetWindowTextA(state.status, shown, sizeof shown);
  if (std::strcmp(shown, status) != 0) {
    SetWindowTextA(state.status, status);
  }
}

void CreateControls(HWND window, HINSTANCE instance, WindowState& state) {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 4; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "Button %d", i + 1);
    state.buttons[i] = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                       10 + 90 * i, 10, 85, 22, window, nullptr, instance, nullptr);
    SetWindowLongPtrA(state.buttons[i], GWLP_ID, kButtonId + i);
    std::snprintf(text, sizeof text, "Axis %d", i);
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, 10, 46 + 34 * i, 50, 20,
                                 window, nullptr, instance, nullptr);
    state.axes[i] = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_HORZ, 60,
                                    42 + 34 * i, 300, 28, window, nullptr, instance, nullptr);
    SetWindowLongPtrA(state.axes[i], GWLP_ID, kAxisId + i);
    SendMessageA(state.axes[i], TBM_SETRANGEMIN, FALSE, 0);
    SendMessageA(state.axes[i], TBM_SETRANGEMAX, FALSE, LPARAM{2} * kCentreReads);
    SendMessageA(state.axes[i], TBM_SETPAGESIZE, 0, kCentreReads / 10);
    SendMessageA(state.buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  state.status = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 184, 360, 20,
                                 window, nullptr, instance, nullptr);
  SetWindowLongPtrA(state.status, GWLP_ID, kStatusId);
  SendMessageA(state.status, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Refresh(state);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState& state = g_state;
  switch (message) {
    case WM_SHOWWINDOW:
      // A hidden window needs no refresh, so the timer runs only between show and hide.
      if (wParam) {
        SetTimer(window, kRefreshTimer, kRefreshMs, nullptr);
      } else {
        KillTimer(window, kRefreshTimer);
      }
      break;
    case WM_TIMER:
      if (wParam == kRefreshTimer) {
        Refresh(state);
      }
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // An auto check box has switched itself before it notifies, so the check read here is
      // already the new state. Id 102, for example, is index 2.
      if (HIWORD(wParam) == BN_CLICKED && id >= kButtonId && id < kButtonId + 4) {
        // Only the control the user touched changes; the rest stays as any source left it.
        const bool down =
            SendMessageA(state.buttons[id - kButtonId], BM_GETCHECK, 0, 0) == BST_CHECKED;
        state.host->SetControllerButton(static_cast<std::uint32_t>(id - kButtonId), down);
        return 0;
      }
      break;
    }
    // A trackbar passes its handle in lParam. Its position is asked for, since wParam carries one
    // only for thumb messages.
    case WM_HSCROLL:
      for (int axis = 0; axis < 4; ++axis) {
        if (lParam == reinterpret_cast<LPARAM>(state.axes[axis])) {
          state.host->SetControllerAxis(
              static_cast<std::uint32_t>(axis),
              static_cast<std::uint32_t>(SendMessageA(state.axes[axis], TBM_GETPOS, 0, 0)));
          return 0;
        }
      }
      break;
    case WM_ENDSESSION:
      // Log-off or shutdown: the system may end the process as soon as this returns, before the
      // message loop ends, so the held chord is released now.
      if (wParam) {
        state.host->Stop();
        PostQuitMessage(0);
      }
      return 0;
    // Closing the window gets here through the default handling of WM_CLOSE and ends the message
    // loop.
    case WM_DESTROY:
      KillTimer(window, kRefreshTimer);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateHostWindow(HINSTANCE instance, DriverHost* host, const JoystickThread* joystick,
                      bool show) {
  // The host pointer is never cleared, so once a window was made each later call gets null, even
  // after that window is gone.
  if (g_state.host != nullptr || host == nullptr) {
    return nullptr;
  }
  // Registers the trackbar class, without which the sliders could not be created.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kHostWindowClass;
  if (RegisterClassExA(&windowClass) == 0) {
    return nullptr;
  }
  // The client area, grown below by the frame. It has to hold the status line, which ends at 10 +
  // 360 = 370 across and 184 + 20 = 204 down.
  RECT frame{0, 0, 380, 210};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExA(0, kHostWindowClass, "T63JOY controller", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    return nullptr;
  }
  g_state.host = host;
  g_state.joystick = joystick;
  CreateControls(window, instance, g_state);
  if (show) {
    // Shown without activation, so the window in front keeps the keyboard; showing also sends the
    // WM_SHOWWINDOW that starts the timer.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  }
  return window;
}
