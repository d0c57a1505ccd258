#include "common/driver_link_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/control_codes.h"

namespace {

// The payload length is given apart from inSize, so a header can claim more or fewer bytes than
// really follow it. The 0x5A filler is overwritten by the header and stays only in the payload.
std::vector<std::uint8_t> Request(std::uint32_t kind, std::uint32_t code, std::uint32_t inSize,
                                  std::uint32_t outSize, std::size_t bytesAfter) {
  std::vector<std::uint8_t> message(sizeof(RequestHeader) + bytesAfter, 0x5A);
  WriteLinkRequestHeader({kind, code, inSize, outSize}, message.data());
  return message;
}

TEST(CheckLinkRequest, AcceptsWellFormedRequestsOfKnownKinds) {
  struct Row {
    const char* label;
    std::uint32_t kind, inSize, outSize;
    bool control;
  };
  const Row rows[] = {
      {"io control, table", 1, 2912, 0, false},
      {"io control, no buffers", 1, 0, 0, false},
      {"joystick poll", 2, 52, 52, false},
      {"port output", 3, 1, 0, false},
      {"open a poll channel", 4, 0, 12, false},
      {"largest buffers", 1, kLinkMaxBuffer, kLinkMaxBuffer, false},
      {"set controller, control on", 0x100, 20, 0, true},
      {"take forced keys, control on", 0x101, 0, 4096, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const auto message = Request(row.kind, 0x8002, row.inSize, row.outSize, row.inSize);
    LinkRequest request{};
    ASSERT_EQ(CheckLinkRequest(message.data(), message.size(), row.control, &request),
              kResultSuccess);
    EXPECT_EQ(request.kind, row.kind);
    EXPECT_EQ(request.code, 0x8002u);
    EXPECT_EQ(request.inSize, row.inSize);
    EXPECT_EQ(request.outSize, row.outSize);
    EXPECT_EQ(request.in, message.data() + sizeof(RequestHeader));
  }
}

TEST(CheckLinkRequest, RefusesMalformedAndUnservedRequestsAndLeavesResultAlone) {
  struct Row {
    const char* label;
    std::vector<std::uint8_t> message;
    bool control;
    std::uint32_t expected;
  };
  const Row rows[] = {
      {"empty", {}, true, kResultInvalidParameter},
      {"short header",
       {1, 0, 0, 0, 1, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       true,
       kResultInvalidParameter},
      {"inSize above the bytes sent", Request(1, 0x8003, 4, 0, 3), true, kResultInvalidParameter},
      {"inSize below the bytes sent", Request(1, 0x8003, 4, 0, 5), true, kResultInvalidParameter},
      {"inSize near 2^32 (no wrap)", Request(1, 0x8003, 0xFFFFFFF0u, 0, 0), true,
       kResultInvalidParameter},
      {"outSize above 64 KiB", Request(1, 0x8001, 0, kLinkMaxBuffer + 1, 0), true,
       kResultInvalidParameter},
      {"inSize above 64 KiB, all sent",
       Request(1, 0x8002, kLinkMaxBuffer + 1, 0, kLinkMaxBuffer + 1), true,
       kResultInvalidParameter},
      // A malformed message is 87 whatever its kind.
      {"unknown kind, malformed", Request(9, 0, 4, 0, 0), true, kResultInvalidParameter},
      {"kind 0", Request(0, 0, 0, 0, 0), true, kResultNotSupported},
      {"kind 5", Request(5, 0, 0, 0, 0), true, kResultNotSupported},
      {"kind 0x102", Request(0x102, 0, 0, 0, 0), true, kResultNotSupported},
      {"set controller, control off", Request(0x100, 0, 20, 0, 20), false, kResultNotSupported},
      {"take forced keys, control off", Request(0x101, 0, 0, 16, 0), false, kResultNotSupported},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    LinkRequest request{7, 7, nullptr, 7, 7};
    EXPECT_EQ(CheckLinkRequest(row.message.data(), row.message.size(), row.control, &request),
              row.expected);
    EXPECT_EQ(request.kind, 7u);
    EXPECT_EQ(request.in, nullptr);
  }
}

TEST(CheckLinkRequest, ReadsWordsLittleEndian) {
  // Sixteen header bytes, then two of payload. The fourth word, 00 01 00 00, reads as 0x100; in
  // big-endian order it would be 0x10000.
  const std::vector<std::uint8_t> message = {0x01, 0, 0, 0,    0x03, 0x80, 0, 0,    0x02,
                                             0,    0, 0, 0x00, 0x01, 0,    0, 0xAB, 0xCD};
  LinkRequest request{};
  ASSERT_EQ(CheckLinkRequest(message.data(), message.size(), false, &request), kResultSuccess);
  EXPECT_EQ(request.code, 0x8003u);
  EXPECT_EQ(request.inSize, 2u);
  EXPECT_EQ(request.outSize, 0x100u);
  EXPECT_EQ(request.in[1], 0xCD);
}

TEST(CheckLinkResponse, AcceptsOnlyExactSizesWithinTheRequestedOutput) {
  struct Row {
    const char* label;
    // A response passes when returned equals bytesAfter and does not exceed outSize: 2, 2, 4
    // passes, while 5, 5, 4 fails although its sizes agree.
    std::uint32_t returned, bytesAfter, outSize;
    int expected;
  };
  const Row rows[] = {
      {"no data", 0, 0, 0, 1},
      {"two bytes of four allowed", 2, 2, 4, 1},
      {"all allowed", 52, 52, 52, 1},
      {"more than allowed", 5, 5, 4, 0},
      {"returned above the bytes sent", 4, 3, 4, 0},
      {"returned below the bytes sent", 2, 3, 4, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::vector<std::uint8_t> message(sizeof(ResponseHeader) + row.bytesAfter);
    WriteLinkResponseHeader({0x57, row.returned}, message.data());
    // Both fields start at 1, so the checks below can tell a refused response, which leaves them
    // at 1, from an accepted one.
    ResponseHeader response{1, 1};
    EXPECT_EQ(CheckLinkResponse(message.data(), message.size(), row.outSize, &response),
              row.expected);
    EXPECT_EQ(response.result, row.expected ? 0x57u : 1u);
    EXPECT_EQ(response.returned, row.expected ? row.returned : 1u);
  }
  // Seven bytes cannot hold the two header words, so the length has to be tested before either is
  // read.
  const std::uint8_t shortMessage[7] = {};
  ResponseHeader response{};
  EXPECT_EQ(CheckLinkResponse(shortMessage, sizeof shortMessage, 8, &response), 0);
}

}  // namespace
