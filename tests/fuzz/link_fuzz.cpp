// The driver link as the driver host serves it: each message of the input goes through the
// request checker, and what it accepts through the host's dispatch (every kind, control on or off),
// with ticks in between. Checked besides the sanitizers: the checker accepts only a whole request
// within the size limit; an answer never holds more than outSize bytes; a request answered with 87
// changes nothing; the key log is taken in whole entries; after the host stops no key is held, also
// when the keyboard input refused some of the keys on the way (it takes them all again by then).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "driverhost/driver_host.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The keyboard input's view: which keys are down. It takes at most `takes` events of a call.
struct HeldKeys final : KeyOutput {
  std::array<bool, 256> down{};
  std::uint32_t takes = kMaxPassBytes;
  std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) override {
    const std::uint32_t taken = count < takes ? count : takes;
    for (std::uint32_t i = 0; i < taken; ++i) {
      down[events[i].scanCode | (events[i].extended ? 0x80 : 0)] = !events[i].keyUp;
    }
    return taken;
  }
  bool AnyHeld() const {
    for (int key = 0; key < 256; ++key) {
      // Make code 0x60 has the extended prefix for its break code, so no pass can release it;
      // the scan-code set leaves it unused.
      if (down[key] && (key & 0x7F) != 0x60) {
        return true;
      }
    }
    return false;
  }
};

using Bytes = std::vector<std::uint8_t>;

Bytes DriverBytes(const DriverHost& host) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&host.driverState());
  return Bytes(p, p + sizeof(DriverState));
}

// A message: mostly a well-formed header over a known kind, so that the dispatch is reached.
Bytes NextMessage(FuzzInput& in) {
  const std::uint8_t shape = in.Byte();
  if (shape >= 224) {
    return in.Take(in.Word16() % 3000);
  }
  static constexpr std::uint32_t kKinds[] = {1, 2, 3, 0x100, 0x101};
  static constexpr std::uint32_t kCodes[] = {
      IOCTL_QUERY_STATE, IOCTL_SET_MACRO_TABLE, IOCTL_SET_MACRO_ENABLE, 0, 4, 1};
  const std::uint32_t kind = kKinds[shape % 5];
  const std::uint8_t codePick = in.Byte();
  const std::uint32_t code = codePick < 240 ? kCodes[codePick % 6] : in.Word();
  Bytes body;
  switch (in.Byte() % 4) {
    case 0:
      body = in.Take(in.Byte() % 64);
      break;
    case 1:  // a whole table or a whole poll record, as the programs send them
      body.resize(kind == 2 ? kJoyInfoExBytes : sizeof(MacroTable));
      in.Fill(body.data(), body.size());
      if (kind == 2) {
        WriteLinkWord(kJoyInfoExBytes, body.data());
      }
      break;
    case 2:
      body = in.Take(4);
      break;
    default:
      body = in.Take(in.Word16() % 3000);
      break;
  }
  const std::uint8_t outPick = in.Byte();
  const std::uint32_t outSize = outPick < 250 ? outPick : in.Word() % (kLinkMaxBuffer + 2);
  Bytes message(sizeof(RequestHeader) + body.size());
  WriteLinkRequestHeader({kind, code, static_cast<std::uint32_t>(body.size()), outSize},
                         message.data());
  if (!body.empty()) {
    std::memcpy(message.data() + sizeof(RequestHeader), body.data(), body.size());
  }
  // Now and then a header that lies about its sizes.
  if (in.Byte() % 16 == 0) {
    WriteLinkWord(in.Word(), message.data() + 8 + std::size_t{4} * (in.Byte() % 2));
  }
  return message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const bool control = in.Byte() % 2 == 0;
  HeldKeys keys;
  auto host = std::make_unique<DriverHost>(&keys, nullptr);
  FUZZ_CHECK(host->Start(1, nullptr) == 1);
  while (!in.empty()) {
    const Bytes message = NextMessage(in);
    // The message alone in a buffer of its size, as the pipe delivers it.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[message.size()]);
    if (!message.empty()) {
      std::memcpy(copy.get(), message.data(), message.size());
    }
    LinkRequest request{};
    const std::uint32_t checked = CheckLinkRequest(copy.get(), message.size(), control, &request);
    FUZZ_CHECK(checked == kResultSuccess || checked == kResultInvalidParameter ||
               checked == kResultNotSupported);
    if (checked == kResultSuccess) {
      FUZZ_CHECK(request.inSize <= kLinkMaxBuffer && request.outSize <= kLinkMaxBuffer);
      FUZZ_CHECK(request.in == copy.get() + sizeof(RequestHeader));
      FUZZ_CHECK(sizeof(RequestHeader) + request.inSize == message.size());
      FUZZ_CHECK(control || request.kind < static_cast<std::uint32_t>(LinkKind::kSetController));

      const Bytes before = DriverBytes(*host);
      const ControllerState controllerBefore = host->controller();
      std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[request.outSize]);
      std::uint32_t returned = 0xDEADu;
      const std::uint32_t result = host->Serve(request, out.get(), &returned);
      FUZZ_CHECK(returned <= request.outSize);
      if (request.kind == static_cast<std::uint32_t>(LinkKind::kTakeForcedKeys)) {
        FUZZ_CHECK(returned % sizeof(ForcedKeyEntry) == 0);
      }
      if (request.kind == static_cast<std::uint32_t>(LinkKind::kJoystickPoll)) {
        FUZZ_CHECK(result == kJoyNoError || result == kJoyErrParms || result == kJoyErrUnplugged);
        FUZZ_CHECK(returned == (result == kJoyNoError ? kJoyInfoExBytes : 0));
      }
      if (result == kResultInvalidParameter) {
        FUZZ_CHECK(returned == 0);
        FUZZ_CHECK(DriverBytes(*host) == before);
        const ControllerState after = host->controller();
        FUZZ_CHECK(std::memcmp(&after, &controllerBefore, sizeof after) == 0);
      }
    }
    // Mostly all taken; now and then a refusing spell (a window of a higher level in front).
    const std::uint8_t takes = in.Byte();
    keys.takes = takes < 192 ? kMaxPassBytes : takes % (kMaxPassBytes + 1);
    for (std::uint8_t ticks = in.Byte() % 40; ticks > 0; --ticks) {
      host->Tick();
    }
  }
  keys.takes = kMaxPassBytes;
  host->Stop();
  FUZZ_CHECK(!keys.AnyHeld());
  return 0;
}
