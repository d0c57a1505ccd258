// The client side of the driver host's pipe: open it, send one request, read its response.
#pragma once

#include <windows.h>

#include <cstdint>

// Opens the pipe for one request in message mode; keeps trying for up to `busyWaitMs` while
// every instance is busy. INVALID_HANDLE_VALUE on failure, with GetLastError() telling why
// (ERROR_FILE_NOT_FOUND: no such pipe).
HANDLE OpenLinkPipe(const char* name, DWORD busyWaitMs = 500);

// Sends one request on an open pipe and reads its response. Returns 0 and sets `*result` (the
// server's result code) and `*returned` (bytes copied to `out`, at most outSize), or a system
// error code when the exchange failed (a response that breaks the protocol: ERROR_INVALID_DATA).
DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned);
