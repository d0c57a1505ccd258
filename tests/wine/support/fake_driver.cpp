/*
 * Answers driver link requests inside the test's process and keeps a record of them. The pipe
 * server hands each request to Serve, which stores a copy first and then passes it on by kind to
 * the I/O control or the joystick answers. The test sets those answers and reads the record and
 * the resulting state through the public methods. One mutex guards all that both sides touch, so a
 * test may look or change answers while requests are coming in.
 */
#include "tests/wine/support/fake_driver.h"

#include <cstring>

#include "common/control_codes.h"
#include "tests/wine/support/wine_test.h"

bool FakeDriver::Start(const char* pipeName, bool control, int instances) {
  // Taken before the server runs, since Serve measures each call's time from it. A second Start
  // resets only this clock: recorded calls, joystick answers, table and failure code stay.
  QueryPerformanceCounter(&start_);
  PipeServerOptions options;
  options.name = pipeName;
  options.control = control;
  options.instances = instances;
  return server_.Start(this, options);
}

void FakeDriver::Stop() {
  server_.Stop();
}

void FakeDriver::SetJoystick(std::uint32_t id, const JoystickAnswer& answer) {
  const std::lock_guard<std::mutex> lock(mutex_);
  joysticks_[id] = answer;
}

std::vector<FakeDriver::Call> FakeDriver::Calls() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<FakeDriver::Call> FakeDriver::Calls(std::uint32_t kind, std::uint32_t code) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Call> matching;
  for (const Call& call : calls_) {
    if (call.kind == kind && call.code == code) {
      matching.push_back(call);
    }
  }
  return matching;
}

void FakeDriver::ClearCalls() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Forgets the record only; the table and the enable value keep what earlier requests set.
  calls_.clear();
}

bool FakeDriver::WaitForCalls(std::uint32_t kind, std::uint32_t code, std::size_t count,
                              DWORD timeoutMs) const {
  // Holds no lock of its own: Calls locks the mutex for each look, and Serve needs it in between
  // to record the calls waited for.
  return wt::WaitUntil([&] { return Calls(kind, code).size() >= count; }, timeoutMs, 5);
}

std::array<std::uint8_t, sizeof(MacroTable)> FakeDriver::table() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return table_;
}

std::uint32_t FakeDriver::macroEnable() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return macroEnable_;
}

void FakeDriver::SetControlFailure(std::uint32_t result) {
  const std::lock_guard<std::mutex> lock(mutex_);
  controlFailure_ = result;
}

std::uint32_t FakeDriver::Serve(const LinkRequest& request, std::uint32_t connection,
                                std::uint8_t* out, std::uint32_t* returned) {
  LARGE_INTEGER now{}, frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // Ticks to milliseconds: 25000 ticks at 10000000 a second give 2.5.
  const double timeMs =
      1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / frequency.QuadPart;
  // Held until the answer is complete, so ServeIoControl and ServeJoystick run under it and must
  // not lock the mutex again.
  const std::lock_guard<std::mutex> lock(mutex_);
  // Recorded before it is judged, so refused and unsupported requests show up in Calls too.
  calls_.push_back({request.kind, request.code,
                    std::vector<std::uint8_t>(request.in, request.in + request.inSize),
                    request.outSize, connection, timeMs});
  switch (static_cast<LinkKind>(request.kind)) {
    case LinkKind::kDeviceIoControl:
      return ServeIoControl(request, out, returned);
    case LinkKind::kJoystickPoll:
      return ServeJoystick(request, out, returned);
    default:
      return kResultNotSupported;  // port access and control belong to the driver host
  }
}

// As the driver's control procedure; buffers shorter than a code needs are refused with 122.
std::uint32_t FakeDriver::ServeIoControl(const LinkRequest& request, std::uint8_t* out,
                                         std::uint32_t* returned) {
  // Comes before the switch, so a call failed this way leaves the table and the enable value
  // untouched.
  if (controlFailure_ != 0) {
    return controlFailure_;
  }
  switch (request.code) {
    case IOCTL_QUERY_STATE:
      if (request.outSize < 2) {
        return kResultBufferTooSmall;
      }
      out[0] = 1;  // deviceActive, 16-bit little-endian
      out[1] = 0;
      *returned = 2;
      return kResultSuccess;
    case IOCTL_SET_MACRO_TABLE:
      // Longer input is accepted and only its first table_.size() bytes are kept.
      if (request.inSize < table_.size()) {
        return kResultBufferTooSmall;
      }
      std::memcpy(table_.data(), request.in, table_.size());
      return kResultSuccess;
    case IOCTL_SET_MACRO_ENABLE:
      if (request.inSize < 4) {
        return kResultBufferTooSmall;
      }
      std::memcpy(&macroEnable_, request.in, 4);
      return kResultSuccess;
    case IOCTL_OPEN:
    case IOCTL_CLOSE:
      return kResultSuccess;
    default:
      return kResultNotSupported;
  }
}

std::uint32_t FakeDriver::ServeJoystick(const LinkRequest& request, std::uint8_t* out,
                                        std::uint32_t* returned) {
  // The input must be exactly one JOYINFOEX, while the output buffer may be larger.
  if (request.inSize != sizeof(JOYINFOEX) || request.outSize < sizeof(JOYINFOEX)) {
    return JOYERR_PARMS;
  }
  const auto found = joysticks_.find(request.code);
  // An id the test never set gets a default answer, whose result is JOYERR_PARMS, and so leaves at
  // the next check.
  const JoystickAnswer answer = found != joysticks_.end() ? found->second : JoystickAnswer{};
  if (answer.result != JOYERR_NOERROR) {
    return answer.result;
  }
  JOYINFOEX info;
  // Starts from the caller's own structure, so fields not set below, such as dwSize and dwFlags,
  // go back as they came.
  std::memcpy(&info, request.in, sizeof info);
  info.dwXpos = answer.x;
  info.dwYpos = answer.y;
  info.dwButtons = answer.buttons;
  std::memcpy(out, &info, sizeof info);
  *returned = sizeof info;
  return JOYERR_NOERROR;
}
