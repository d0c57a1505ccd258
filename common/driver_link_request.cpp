#include "common/driver_link_request.h"

#include "common/control_codes.h"

std::uint32_t ReadLinkWord(const std::uint8_t* p) {
  // Each byte is widened to unsigned before shifting; a promoted signed int could not hold a top
  // byte of 0x80 or more shifted by 24.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLinkWord(std::uint32_t value, std::uint8_t* p) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

namespace {

bool KnownKind(std::uint32_t kind) {
  switch (static_cast<LinkKind>(kind)) {
    case LinkKind::kDeviceIoControl:
    case LinkKind::kJoystickPoll:
    case LinkKind::kDosPortAccess:
    case LinkKind::kOpenPollChannel:
    case LinkKind::kSetController:
    case LinkKind::kTakeForcedKeys:
      return true;
  }
  return false;
}

}  // namespace

std::uint32_t CheckLinkRequest(const std::uint8_t* message, std::size_t size, bool controlEnabled,
                               LinkRequest* request) {
  if (message == nullptr || size < sizeof(RequestHeader)) {
    return kResultInvalidParameter;
  }
  const std::uint32_t kind = ReadLinkWord(message);
  const std::uint32_t inSize = ReadLinkWord(message + 8);
  const std::uint32_t outSize = ReadLinkWord(message + 12);
  // The subtraction cannot wrap, because a message shorter than the header has already been
  // refused. With inSize 4, only a 20-byte message passes. These tests come before the kind is
  // looked at, so a malformed message of an unknown kind is answered as malformed.
  if (inSize > kLinkMaxBuffer || outSize > kLinkMaxBuffer ||
      size - sizeof(RequestHeader) != inSize) {
    return kResultInvalidParameter;
  }
  if (!KnownKind(kind)) {
    return kResultNotSupported;
  }
  if (kind >= static_cast<std::uint32_t>(LinkKind::kSetController) && !controlEnabled) {
    return kResultNotSupported;
  }
  request->kind = kind;
  request->code = ReadLinkWord(message + 4);
  // Points into the caller's message without copying, so the message must outlive the request.
  request->in = message + sizeof(RequestHeader);
  request->inSize = inSize;
  request->outSize = outSize;
  return kResultSuccess;
}

void WriteLinkRequestHeader(const RequestHeader& header, std::uint8_t* out) {
  WriteLinkWord(header.kind, out);
  WriteLinkWord(header.code, out + 4);
  WriteLinkWord(header.inSize, out + 8);
  WriteLinkWord(header.outSize, out + 12);
}

int CheckLinkResponse(const std::uint8_t* message, std::size_t size, std::uint32_t outSize,
                      ResponseHeader* response) {
  if (message == nullptr || size < sizeof(ResponseHeader)) {
    return 0;
  }
  const std::uint32_t returned = ReadLinkWord(message + 4);
  // The claimed count must fit what the request allowed and also match the bytes received, so a
  // caller can copy `returned` bytes into a buffer of outSize.
  if (returned > outSize || size - sizeof(ResponseHeader) != returned) {
    return 0;
  }
  response->result = ReadLinkWord(message);
  response->returned = returned;
  return 1;
}

void WriteLinkResponseHeader(const ResponseHeader& header, std::uint8_t* out) {
  WriteLinkWord(header.result, out);
  WriteLinkWord(header.returned, out + 4);
}
