#include "common/win32/link_pipe_client.h"

#include <cstring>
#include <vector>

#include "common/driver_link_request.h"

HANDLE OpenLinkPipe(const char* name, DWORD busyWaitMs) {
  // Every instance busy: wait for one; another client may take it first, so try until the time
  // is up.
  const ULONGLONG deadline = GetTickCount64() + busyWaitMs;
  for (;;) {
    HANDLE pipe = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      DWORD mode = PIPE_READMODE_MESSAGE;
      if (SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) {
        return pipe;
      }
      const DWORD error = GetLastError();
      CloseHandle(pipe);
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    const ULONGLONG now = GetTickCount64();
    if (GetLastError() != ERROR_PIPE_BUSY || now >= deadline) {
      return INVALID_HANDLE_VALUE;
    }
    if (!WaitNamedPipeA(name, static_cast<DWORD>(deadline - now)) &&
        GetLastError() != ERROR_SEM_TIMEOUT) {
      return INVALID_HANDLE_VALUE;  // the pipe went away meanwhile
    }
  }
}

DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned) {
  if (inSize > kLinkMaxBuffer || outSize > kLinkMaxBuffer || (inSize > 0 && in == nullptr) ||
      (outSize > 0 && out == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<std::uint8_t> request(sizeof(RequestHeader) + inSize);
  WriteLinkRequestHeader({kind, code, inSize, outSize}, request.data());
  if (inSize > 0) {
    std::memcpy(request.data() + sizeof(RequestHeader), in, inSize);
  }
  std::vector<std::uint8_t> response(sizeof(ResponseHeader) + outSize);
  DWORD read = 0;
  if (!TransactNamedPipe(pipe, request.data(), static_cast<DWORD>(request.size()), response.data(),
                         static_cast<DWORD>(response.size()), &read, nullptr)) {
    const DWORD error = GetLastError();
    return error == ERROR_MORE_DATA ? ERROR_INVALID_DATA : error;
  }
  ResponseHeader header{};
  if (!CheckLinkResponse(response.data(), read, outSize, &header)) {
    return ERROR_INVALID_DATA;
  }
  if (header.returned > 0) {
    std::memcpy(out, response.data() + sizeof(ResponseHeader), header.returned);
  }
  *result = header.result;
  if (returned != nullptr) {
    *returned = header.returned;
  }
  return 0;
}
