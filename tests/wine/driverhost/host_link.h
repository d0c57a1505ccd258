// Requests to the driver host over its pipe, one open per request as the programs make them, and
// the host started by the test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/button_map.h"
#include "common/driver_link_protocol.h"
#include "common/macro_side_data.h"
#include "common/timed_macro.h"
#include "tests/support/forced_pass.h"
#include "tests/wine/support/wine_test.h"

namespace hostlink {

struct Answer {
  DWORD status;  // 0 when the exchange happened
  std::uint32_t result;
  Bytes out;
};

// Every request below goes to this pipe (nullptr: the test's own session's, as at start).
void UsePipe(const char* name);

Answer Send(LinkKind kind, std::uint32_t code, const Bytes& in, DWORD outSize);
// Sends raw bytes as one message; the answer's result, or status != 0.
Answer SendRaw(const Bytes& message, DWORD outSize);

// A table with the given steps in `record` (every other record empty), sent with the control code.
std::uint32_t SendTable(int record, std::initializer_list<Bytes> steps);
std::uint32_t SendTable(const Bytes& table);
std::uint32_t Enable(std::uint32_t value);
std::uint32_t SetController(std::uint32_t buttons, std::uint32_t a0 = 1000, std::uint32_t a1 = 1000,
                            std::uint32_t a2 = 1000, std::uint32_t a3 = 1000);
// A joystick poll of `id`; the JOYINFOEX answered (empty unless whole).
Answer Poll(std::uint32_t id);
std::vector<Pass> TakeKeys();
std::string Show(const std::vector<Pass>& passes);

// Writes the registry value "ButtonMap" as the editor publishes it (14 packed records), with the
// given steps in `record` and every other record empty.
bool PublishButtonMap(int record, std::initializer_list<Bytes> steps);

// Writes "ButtonMap" as `map` and "ButtonMacros" beside it with the side data of `shift` (no timed
// macros), as the editor publishes the two together.
bool PublishMapAndShift(const PackedRecord (&map)[kPublishedRecords], const ShiftSideData& shift);

// Writes "ButtonMacros" for the "ButtonMap" value as it stands (the editor publishes them
// together): button 1's timed macro `macro`. RemoveTimedMacros takes the value away.
bool PublishTimedMacro(const TimedMacro& macro);
void RemoveTimedMacros();

// Button 1 types "Hello": shift+H, E, L, L, O in record 4.
bool PublishHello();

// Starts the agent of the installation and waits for its first timer tick to find the driver,
// which switches output on and sends the table.
wt::Process StartAgent(DWORD settleMs);

// Wine's notepad, started, found and ended by the test.
struct Notepad {
  HWND window = nullptr;
  HANDLE process = nullptr;
};
Notepad StartNotepad();
// Brings notepad to the front, as a user clicking it would.
void BringToFront(const Notepad& notepad);
std::string NotepadText(const Notepad& notepad);
void EndNotepad(Notepad& notepad);

// Starts t63joy.exe of the installation with `arguments` and waits for its pipe.
wt::Process StartHost(const std::string& arguments);
// Asks the host to end through its window, as a user or the system would, and waits for it.
bool CloseHost(wt::Process& host, DWORD timeoutMs);

}  // namespace hostlink
