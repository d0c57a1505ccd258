// Checks the messages of the driver link's pipe (common/driver_link_protocol.h) before they are
// used: a server checks each request, a client each response.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/driver_link_protocol.h"

// The protocol's words are little-endian whatever the machine.
std::uint32_t ReadLinkWord(const std::uint8_t* p);
void WriteLinkWord(std::uint32_t value, std::uint8_t* p);

struct LinkRequest {
  std::uint32_t kind;
  std::uint32_t code;
  const std::uint8_t* in;  // inside the message checked; inSize bytes
  std::uint32_t inSize;
  std::uint32_t outSize;
};

// Checks one request message of `size` bytes. Returns kResultSuccess and fills `request`, or the
// result code to answer with and leaves `request` alone:
//   87 - malformed: shorter than the header, inSize not the number of bytes that follow it, or
//        inSize or outSize above kLinkMaxBuffer;
//   50 - a kind that is not known, or a control kind (0x100 and up) while control is off.
std::uint32_t CheckLinkRequest(const std::uint8_t* message, std::size_t size, bool controlEnabled,
                               LinkRequest* request);

// Writes the 16-byte request header.
void WriteLinkRequestHeader(const RequestHeader& header, std::uint8_t* out);

// Checks one response message of `size` bytes to a request that allowed `outSize` bytes back.
// Returns 1 and fills `response` when the message is the header followed by exactly `returned`
// bytes and `returned` is at most `outSize`; else 0.
int CheckLinkResponse(const std::uint8_t* message, std::size_t size, std::uint32_t outSize,
                      ResponseHeader* response);

// Writes the 8-byte response header.
void WriteLinkResponseHeader(const ResponseHeader& header, std::uint8_t* out);
