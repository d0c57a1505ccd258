/*
 * Makes a named stop event and, on a thread of its own, waits for one to turn it into WM_CLOSE for
 * a window. Both sides accept the event only after checking its owner. The watch first polls until
 * the event exists, then waits on it together with its own quit event.
 */
#include "common/win32/stop_signal_event.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <string>

#include "common/names.h"
#include "common/sid_text.h"
#include "common/stop_signal.h"

// The handle needs READ_CONTROL. `owner` points into `descriptor`, which is therefore freed last.
bool TrustedStopSignal(HANDLE event) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(event, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  char* text = nullptr;
  const bool trusted =
      owner != nullptr && ConvertSidToStringSidA(owner, &text) && TrustStopSignalOwner(text);
  LocalFree(text);
  LocalFree(descriptor);
  return trusted;
}

HANDLE MakeStopSignal() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(
          StopSignalDescriptor().c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    return nullptr;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE event = CreateEventA(&attributes, TRUE, FALSE, kStopSignalName);
  LocalFree(descriptor);
  // CreateEventA opens an event that already has this name and ignores the descriptor given, so
  // the owner is checked afterwards.
  if (event != nullptr && !TrustedStopSignal(event)) {
    CloseHandle(event);
    SetLastError(ERROR_INVALID_OWNER);
    return nullptr;
  }
  return event;
}

void StopSignalWatch::Start(HWND window) {
  if (thread_.joinable()) {
    return;
  }
  quit_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (quit_ != nullptr) {
    thread_ = std::thread([this, window] { Watch(window); });
  }
}

void StopSignalWatch::Stop() {
  if (thread_.joinable()) {
    SetEvent(quit_);
    // Watch waits on `quit_`, so the thread must end before the handle is closed.
    thread_.join();
  }
  if (quit_ != nullptr) {
    CloseHandle(quit_);
    quit_ = nullptr;
  }
}

void StopSignalWatch::Watch(HWND window) {
  HANDLE signal = nullptr;
  while (signal == nullptr) {
    // The timed wait is also the pause between looks, so Stop need not sit it out.
    if (WaitForSingleObject(quit_, kLookMs) != WAIT_TIMEOUT) {
      return;
    }
    signal = OpenEventA(SYNCHRONIZE | READ_CONTROL, FALSE, kStopSignalName);
    if (signal != nullptr && !TrustedStopSignal(signal)) {
      CloseHandle(signal);  // made by a user: looked at again later, as it may go
      signal = nullptr;
    }
  }
  const HANDLE events[2] = {quit_, signal};
  // With both events set the lower index is reported, so quitting wins and no message is posted.
  if (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  CloseHandle(signal);
}
