// A window in front that logs the keys it gets: what the host's forced keys become in a program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace hostlink {

struct SeenKey {
  UINT message;  // WM_KEYDOWN or WM_KEYUP
  WPARAM key;
  UINT scanCode;
  bool extended;
  std::int64_t us;  // when the window got it, in the performance counter's microseconds
};

// Every key the probe windows got since the last clear, oldest first.
std::vector<SeenKey>& SeenKeys();

// Shows a probe window of a class of that name in front; null when it cannot be made.
HWND ShowKeyProbe(const char* className, const char* title);

// Dispatches this thread's messages for `ms`.
void Pump(DWORD ms);
// The same, woken by each message as it comes, so that a window's times are taken as its messages
// arrive, not up to a pause of Pump's later.
void PumpAwake(DWORD ms);
// Dispatches this thread's messages as they come until `done` holds or `timeoutMs` passed.
bool PumpUntil(bool (*done)(), DWORD timeoutMs);

}  // namespace hostlink
