// A driver for test programs: serves the driver link's pipe in the test's own process, answers
// like the driver, and records everything it was asked.
//
//   FakeDriver driver;
//   driver.Start();                        // this session's pipe now exists
//   ... start the program under test, let it run ...
//   for (const FakeDriver::Call& call : driver.Calls()) ...
//   driver.Stop();                         // gone again, as when the driver is not loaded
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "common/macro_table.h"
#include "common/win32/pipe_server.h"

class FakeDriver : private LinkHandler {
 public:
  struct Call {
    std::uint32_t kind;
    std::uint32_t code;  // control code, or joystick id
    std::vector<std::uint8_t> in;
    std::uint32_t outSize;
    std::uint32_t connection;  // one per client open, numbered from 1 per Start
    double timeMs;             // since Start
  };
  struct JoystickAnswer {
    std::uint32_t result = JOYERR_PARMS;  // what joyGetPosEx answers when no joystick exists
    DWORD x = 0, y = 0, buttons = 0;
  };

  ~FakeDriver() { Stop(); }

  // Serves `pipeName` until Stop. False when the pipe cannot be made (another server has it).
  bool Start(const char* pipeName = SessionDriverPipeName(), bool control = false,
             int instances = 4);
  void Stop();

  // What each joystick poll of `id` answers (default: 165, no joystick).
  void SetJoystick(std::uint32_t id, const JoystickAnswer& answer);

  // While not 0, every device I/O control call is recorded and answered with this result code
  // (0: answered as the driver would).
  void SetControlFailure(std::uint32_t result);

  std::vector<Call> Calls() const;
  std::vector<Call> Calls(std::uint32_t kind, std::uint32_t code) const;
  void ClearCalls();
  // Waits until at least `count` calls of that kind and code were served.
  bool WaitForCalls(std::uint32_t kind, std::uint32_t code, std::size_t count,
                    DWORD timeoutMs) const;

  // Driver state as the requests left it.
  std::array<std::uint8_t, sizeof(MacroTable)> table() const;
  std::uint32_t macroEnable() const;

 private:
  std::uint32_t Serve(const LinkRequest& request, std::uint32_t connection, std::uint8_t* out,
                      std::uint32_t* returned) override;
  std::uint32_t ServeIoControl(const LinkRequest& request, std::uint8_t* out,
                               std::uint32_t* returned);
  std::uint32_t ServeJoystick(const LinkRequest& request, std::uint8_t* out,
                              std::uint32_t* returned);

  PipeServer server_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::uint32_t, JoystickAnswer> joysticks_;
  std::array<std::uint8_t, sizeof(MacroTable)> table_{};
  std::uint32_t macroEnable_ = 0;
  std::uint32_t controlFailure_ = 0;
  LARGE_INTEGER start_{};
};
