// t63joy.exe: the driver core on Win32. Starts it as the platform starts a loaded driver, ticks it
// every millisecond while it plays, serves the driver link's pipe and, at exit, sends the exit
// message.
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "common/driver_pipe_name.h"
#include "common/win32/controller_setting_store.h"
#include "common/win32/held_input_store.h"
#include "common/win32/link_identity.h"
#include "common/win32/pipe_server.h"
#include "common/win32/settings_key_repair.h"
#include "common/win32/stop_signal_event.h"
#include "common/win32/system_libraries.h"
#include "driverhost/driver_host.h"
#include "driverhost/host_options.h"
#include "driverhost/win32/direct_input_joystick.h"
#include "driverhost/win32/host_pipe.h"
#include "driverhost/win32/host_window.h"
#include "driverhost/win32/input_change_watch.h"
#include "driverhost/win32/joystick_thread.h"
#include "driverhost/win32/send_input_keys.h"
#include "driverhost/win32/send_input_mouse.h"
#include "driverhost/win32/tick_thread.h"
#include "driverhost/win32/win32_registry.h"
#include "driverhost/win32/winmm_joystick.h"
#include "driverhost/win32/xinput_pads.h"

namespace {

// Exit codes: 0 after a normal end, else why the host did not run.
constexpr int kExitUsage = 2;
constexpr int kExitDriverStart = 3;
constexpr int kExitPipe = 4;  // the user's own host runs already, or no pipe could be made
constexpr int kExitWindow = 5;

constexpr std::uint32_t kTickLogCapacity = 120000;  // two minutes of ticks

class HostLink final : public LinkHandler {
 public:
  explicit HostLink(DriverHost& host) : host_(host) {}
  std::uint32_t Serve(const LinkRequest& request, std::uint32_t /*connection*/, std::uint8_t* out,
                      std::uint32_t* returned) override {
    return host_.Serve(request, out, returned);
  }

 private:
  DriverHost& host_;
};

// The host the console control handler stops, and the thread whose loop it ends.
DriverHost* g_consoleStopHost = nullptr;
DWORD g_mainThread = 0;

// Ctrl+C, Ctrl+Break, the console closing, log-off and shutdown. The chord held now is released
// here and at once: after the last three the system may end the process as soon as this returns.
// The message loop is then ended as closing the window ends it.
BOOL WINAPI OnConsoleControl(DWORD /*event*/) {
  if (g_consoleStopHost != nullptr) {
    g_consoleStopHost->Stop();
  }
  PostThreadMessageA(g_mainThread, WM_QUIT, 0, 0);
  return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RestrictLibrarySearch();
  HostOptions options;
  if (ParseHostOptions(__argc, __argv, &options) == 0) {
    return kExitUsage;
  }

  RepairSettingsKeyAtStart();
  // What a host of this session held when it died goes up; a host that runs keeps its own.
  std::uint32_t session = 0;
  PlainPipeSession(SessionDriverPipeName(), &session);
  ReplayHeldInput(HKEY_CURRENT_USER, session);
  RegistryHeldInput held(session);

  SendInputKeys keys;
  SendInputMouse mouse;
  Win32Registry registry;
  auto host = std::make_unique<DriverHost>(&keys, &registry);
  host->SetHeldSink(&held);
  host->SetMouseOutput(&mouse);
  host->SetOwnPoll(options.ownPoll);
  // The configuration start's own result is the driver's business: it runs either way.
  if (host->Start(options.devNode, nullptr) == 0) {
    return kExitDriverStart;
  }

  TickThread ticks;
  ticks.Start(host.get(), options.timer, options.tickLog != nullptr ? kTickLogCapacity : 0);

  HostLink link(*host);
  JoystickThread joystick;
  PipeServer server;
  HostPipe pipe;
  PipeServerOptions serverOptions;
  serverOptions.control = options.control;
  int exitCode = 0;
  HWND window = nullptr;
  WinmmJoystick winmm;
  std::unique_ptr<DirectInputJoystick> directInput;
  XInputPads pads;
  std::unique_ptr<ChosenController> chosen;
  StopSignalWatch stopSignal;
  InputChangeWatch inputChange;
  if (pipe.Start(&server, &link, serverOptions) != HostPipeStart::kServing) {
    exitCode = kExitPipe;
  } else if ((window = CreateHostWindow(instance, host.get(), &joystick, options.window)) ==
             nullptr) {
    exitCode = kExitWindow;
  } else {
    // DirectInput tells each change of a joystick; where it is missing, winmm is polled. XInput
    // pads are read where the library is there.
    directInput = std::make_unique<DirectInputJoystick>(window, joystick.changeEvent());
    chosen = std::make_unique<ChosenController>(
        directInput->Open() ? static_cast<DirectInputPort*>(directInput.get()) : &winmm,
        pads.Load() ? &pads : nullptr);
    host->SetControllerSettingHook(
        [](void* thread) { static_cast<JoystickThread*>(thread)->SettingChanged(); }, &joystick);
    joystick.Start(host.get(), chosen.get(), ReadControllerSetting);
    g_consoleStopHost = host.get();
    g_mainThread = GetCurrentThreadId();
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    stopSignal.Start(window);  // the installer's stop ends the host as closing its window does
    inputChange.Start(instance, &ticks);  // owed key-ups retried when the input may take them
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  stopSignal.Stop();
  inputChange.Stop();
  server.Stop();
  pipe.Withdraw();
  joystick.Stop();
  host->Stop();  // the exit message: a chord held now is released
  ticks.Stop();
  if (options.tickLog != nullptr) {
    ticks.WriteTickLog(options.tickLog);
  }
  return exitCode;
}
