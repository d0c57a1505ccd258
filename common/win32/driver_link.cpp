#include "common/win32/driver_link.h"

#include <utility>

#include "common/driver_link_protocol.h"
#include "common/link_request_bound.h"
#include "common/win32/link_pipe_client.h"

// The source is left invalid, so its destructor closes nothing and the handle keeps a single
// owner.
DriverHandle::DriverHandle(DriverHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), pipe_(other.pipe_) {}

DriverHandle& DriverHandle::operator=(DriverHandle&& other) noexcept {
  // Without this test, assigning a handle to itself would close it in the next line.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    pipe_ = other.pipe_;
  }
  return *this;
}

void DriverHandle::Close() {
  if (valid()) {
    CloseHandle(handle_);
  }
  // Makes a second Close, such as the destructor's, do nothing.
  handle_ = INVALID_HANDLE_VALUE;
}

DriverHandle OpenDriverDevice(const char* device) {
  HANDLE handle =
      CreateFileA(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle != INVALID_HANDLE_VALUE ? DriverHandle(handle, false) : DriverHandle();
}

DriverHandle OpenDriver(const DriverLinkNames& names) {
  DriverHandle device = OpenDriverDevice(names.device);
  if (device.valid()) {
    return device;
  }
  HANDLE pipe = OpenLinkPipe(names.pipe);
  return pipe != INVALID_HANDLE_VALUE ? DriverHandle(pipe, true) : DriverHandle();
}

bool DriverPresent(const DriverLinkNames& names) {
  return OpenDriver(names).valid();
}

namespace {

DWORD IoControl(const DriverHandle& driver, std::uint32_t code, const void* in, DWORD inSize,
                void* out, DWORD outSize, DWORD* returned, DWORD waitMs) {
  DWORD got = 0;
  DWORD status = ERROR_INVALID_HANDLE;
  if (driver.valid() && driver.pipe()) {
    std::uint32_t result = 0;
    status = LinkPipeRequest(driver.get(), static_cast<std::uint32_t>(LinkKind::kDeviceIoControl),
                             code, in, inSize, out, outSize, &result, &got, waitMs);
    if (status == 0) {
      status = result;
    }
  } else if (driver.valid()) {
    status = DeviceIoControl(driver.get(), code, const_cast<void*>(in), inSize, out, outSize, &got,
                             nullptr)
                 ? 0
                 : GetLastError();
    if (got > outSize) {
      got = outSize;
    }
  }
  if (returned != nullptr) {
    *returned = got;
  }
  return status;
}

}  // namespace

DWORD DriverIoControl(const DriverHandle& driver, std::uint32_t code, const void* in, DWORD inSize,
                      void* out, DWORD outSize, DWORD* returned) {
  return IoControl(driver, code, in, inSize, out, outSize, returned, kLinkRequestBoundMs);
}

DWORD DriverIoControl(std::uint32_t code, const void* in, DWORD inSize, void* out, DWORD outSize,
                      DWORD* returned, const DriverLinkNames& names) {
  if (returned != nullptr) {
    *returned = 0;
  }
  // The open's wait for a free instance and the answer share the bound.
  const ULONGLONG startMs = GetTickCount64();
  const DriverHandle driver = OpenDriver(names);
  if (!driver.valid()) {
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_FILE_NOT_FOUND;
  }
  return IoControl(driver, code, in, inSize, out, outSize, returned,
                   LinkTimeLeft(startMs, GetTickCount64()));
}
