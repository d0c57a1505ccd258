// The system's precise one-shot timer: a waitable timer that keeps its time whatever resolution the
// system timer runs at (Windows 10 1803 and later).
#pragma once

#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// Null where the system refuses the flag (older systems).
inline HANDLE CreateHighResolutionTimer() {
  return CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                TIMER_ALL_ACCESS);
}
