// How programs reach the driver: the device "\\.\T63JOY" where it exists, else the driver host's
// pipe of the caller's session (common/driver_pipe_name.h). Every call opens the driver, makes one
// request and closes it again; a host that does not answer holds the caller no longer than
// common/link_request_bound.h allows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/names.h"
#include "common/win32/link_identity.h"

struct DriverLinkNames {
  const char* device = kDeviceName;
  const char* pipe = SessionDriverPipeName();
};

// An open driver: the device or the pipe; closed when it goes.
class DriverHandle {
 public:
  DriverHandle() = default;
  DriverHandle(HANDLE handle, bool pipe) : handle_(handle), pipe_(pipe) {}
  ~DriverHandle() { Close(); }
  DriverHandle(const DriverHandle&) = delete;
  DriverHandle& operator=(const DriverHandle&) = delete;
  DriverHandle(DriverHandle&& other) noexcept;
  DriverHandle& operator=(DriverHandle&& other) noexcept;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool pipe() const { return pipe_; }
  HANDLE get() const { return handle_; }
  void Close();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool pipe_ = false;
};

// Opens the device (read and write, shared for both, existing only); not valid() when it is not
// there.
DriverHandle OpenDriverDevice(const char* device = kDeviceName);

// Opens the device, else the pipe.
// Not valid() when neither opens; GetLastError() then tells why the pipe did not.
DriverHandle OpenDriver(const DriverLinkNames& names = {});

// Opens the driver and closes it again: whether the driver is there.
bool DriverPresent(const DriverLinkNames& names = {});

// One device I/O control request on an open driver. Returns the driver's result code (0 =
// success), or a system error code when the request did not reach it. `*returned` (may be null)
// gets the bytes written to `out`, never more than outSize. Through the pipe it waits for the
// answer at most kLinkRequestBoundMs (common/link_request_bound.h): ERROR_TIMEOUT after that, and
// the driver is then of no more use (a late answer would be taken for the next request's): close
// it.
DWORD DriverIoControl(const DriverHandle& driver, std::uint32_t code, const void* in, DWORD inSize,
                      void* out, DWORD outSize, DWORD* returned);

// Opens the driver, makes the request, closes the driver, all within kLinkRequestBoundMs through
// the pipe (ERROR_TIMEOUT when the host did not answer by then). When the driver does not open,
// the result is that failure's system error code.
DWORD DriverIoControl(std::uint32_t code, const void* in, DWORD inSize, void* out, DWORD outSize,
                      DWORD* returned, const DriverLinkNames& names = {});
