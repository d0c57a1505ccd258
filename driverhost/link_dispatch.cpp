// The driver link's requests, served by the driver host.
#include <bit>
#include <cstring>

#include "common/control_codes.h"
#include "common/driver_link_request.h"
#include "driverhost/driver_host.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The whole answer record from the driver's poll: nothing of the caller's record comes back but
// its size and the flags it asked with. Axes the poll did not report read 0.
void WriteJoyInfo(const PollRecord& record, std::uint32_t flags, std::uint8_t* out) {
  std::memset(out, 0, kJoyInfoExBytes);
  WriteLinkWord(kJoyInfoExBytes, out + kJoyInfoSizeOffset);
  WriteLinkWord(flags, out + kJoyInfoFlagsOffset);
  WriteLinkWord(record.x, out + kJoyInfoXOffset);
  WriteLinkWord(record.y, out + kJoyInfoYOffset);
  WriteLinkWord(record.z, out + kJoyInfoZOffset);
  WriteLinkWord(record.r, out + kJoyInfoROffset);
  WriteLinkWord(record.u, out + kJoyInfoUOffset);
  WriteLinkWord(record.v, out + kJoyInfoVOffset);
  WriteLinkWord(record.buttons, out + kJoyInfoButtonsOffset);
  // As the joystick function counts it: the number of buttons down.
  WriteLinkWord(static_cast<std::uint32_t>(std::popcount(record.buttons)),
                out + kJoyInfoButtonNumberOffset);
  // The driver's "no hat" (all bits set) is the joystick function's centred value.
  WriteLinkWord(record.pointOfView == 0xFFFFFFFFu ? kJoyPovCentred : record.pointOfView,
                out + kJoyInfoPovOffset);
}

}  // namespace

std::uint32_t DriverHost::Serve(const LinkRequest& request, std::uint8_t* out,
                                std::uint32_t* returned) {
  *returned = 0;
  switch (static_cast<LinkKind>(request.kind)) {
    case LinkKind::kDeviceIoControl:
      return ServeIoControl(request, out, returned);
    case LinkKind::kJoystickPoll:
      return ServePoll(request, out, returned);
    case LinkKind::kDosPortAccess:
      return ServePortAccess(request, out, returned);
    case LinkKind::kSetController:
      return ServeSetController(request);
    case LinkKind::kOpenPollChannel:
      break;  // the pipe server's own: its polls come here as kJoystickPoll
    case LinkKind::kTakeForcedKeys: {
      Guard guard(platform_.interruptLock());
      *returned = platform_.keyLog().Take(out, request.outSize);
      return kResultSuccess;
    }
  }
  return kResultNotSupported;
}

std::uint32_t DriverHost::ServeIoControl(const LinkRequest& request, std::uint8_t* out,
                                         std::uint32_t* returned) {
  if (request.code == IOCTL_SET_TICK_PERIOD) {
    return ServeTickPeriod(request);
  }
  if (request.code == IOCTL_CONTROLLER_CHANGED) {
    // The host's own, like the tick period: the driver core never sees it.
    void (*changed)(void*) = nullptr;
    void* context = nullptr;
    {
      Guard guard(platform_.interruptLock());
      changed = settingChanged_;
      context = settingContext_;
    }
    if (changed != nullptr) {
      changed(context);
    }
    return kResultSuccess;
  }
  DeviceIoRequest call;
  call.code = request.code;
  call.input = request.inSize != 0 ? request.in : nullptr;
  call.inputSize = request.inSize;
  call.output = request.outSize != 0 ? out : nullptr;
  call.outputSize = request.outSize;
  call.bytesReturned = returned;
  Guard guard(platform_.interruptLock());
  driver_.ControlProc(kW32DeviceIoControl, &call);
  if (*returned > request.outSize) {
    *returned = request.outSize;
  }
  return call.result;
}

std::uint32_t DriverHost::ServeTickPeriod(const LinkRequest& request) {
  // The platform's timer is the host's: the driver core never sees this code.
  if (request.inSize < 4) {
    return kResultBufferTooSmall;
  }
  const std::uint32_t periodMs = ReadLinkWord(request.in);
  if (periodMs < kStandardTickMs || periodMs > kMaxTickMs) {
    return kResultInvalidParameter;
  }
  Guard guard(platform_.interruptLock());
  tickPeriodMs_ = periodMs;
  driver_.SetTickPeriod(periodMs);  // a timed macro's waits count in it
  return kResultSuccess;
}

std::uint32_t DriverHost::ServePoll(const LinkRequest& request, std::uint8_t* out,
                                    std::uint32_t* returned) {
  // The joystick function's own checks: a whole record whose size field is right, both ways.
  if (request.inSize != kJoyInfoExBytes || request.outSize < kJoyInfoExBytes ||
      ReadLinkWord(request.in + kJoyInfoSizeOffset) != kJoyInfoExBytes) {
    return kJoyErrParms;
  }
  PollRecord record{};
  record.identifier = request.code;
  std::uint32_t delivered = 0;
  {
    Guard guard(platform_.interruptLock());
    const JoystickRoutines& joystick = platform_.joystick();
    if (joystick.poll == nullptr) {
      return kJoyErrUnplugged;
    }
    delivered = joystick.poll(joystick.context, kPollTwoAxes, &record);
  }
  if (delivered == 0) {
    return request.code >= kMaxJoystickId ? kJoyErrParms : kJoyErrUnplugged;
  }
  WriteJoyInfo(record, ReadLinkWord(request.in + kJoyInfoFlagsOffset), out);
  *returned = kJoyInfoExBytes;
  return kJoyNoError;
}

std::uint32_t DriverHost::ServePortAccess(const LinkRequest& request, std::uint8_t* out,
                                          std::uint32_t* returned) {
  const bool output = request.code == kDosAccessByteOutput;
  // An output carries its byte and reads nothing back; any other access reads one byte.
  if (output ? request.inSize != 1 : (request.inSize != 0 || request.outSize < 1)) {
    return kResultInvalidParameter;
  }
  Guard guard(platform_.interruptLock());
  const std::uint8_t value = platform_.CallPortTrap(request.code, output ? request.in[0] : 0);
  if (!output) {
    out[0] = value;
    *returned = 1;
  }
  return kResultSuccess;
}

std::uint32_t DriverHost::ServeSetController(const LinkRequest& request) {
  if (request.inSize != sizeof(ControllerState)) {
    return kResultInvalidParameter;
  }
  ControllerState state;
  state.buttons = ReadLinkWord(request.in);
  for (std::uint32_t axis = 0; axis < 4; ++axis) {
    state.axisReads[axis] = ReadLinkWord(request.in + 4 + std::size_t{4} * axis);
  }
  SetController(state);
  return kResultSuccess;
}

void DriverHost::SetControllerSettingHook(void (*changed)(void*), void* context) {
  Guard guard(platform_.interruptLock());
  settingChanged_ = changed;
  settingContext_ = context;
}
