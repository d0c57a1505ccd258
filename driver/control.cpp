// The control procedure: start, stop and the device I/O control requests.
#include <cstring>

#include "common/control_codes.h"
#include "driver/driver.h"

std::uint32_t JoystickDriver::ControlProc(std::uint32_t message, DeviceIoRequest* request) {
  switch (message) {
    case kSysDynamicDeviceInit:
      return Start();
    case kSysDynamicDeviceExit:
    case kSystemExit:
      Stop();
      return 1;
    case kW32DeviceIoControl:
      if (request != nullptr) {
        DeviceIoControl(*request);
      }
      return 1;
    default:
      return 1;
  }
}

std::uint32_t JoystickDriver::Start() {
  if (platform_.TrapPort(kGamePort, &PortTrapThunk, this) == 0) {
    return 0;
  }
  platform_.RegisterJoystickDriver({this, &PollThunk, &ConfigThunk, &CapsThunk, &JoyIdThunk});
  state_.deviceActive = 1;
  ArmTick();
  return 1;
}

void JoystickDriver::Stop() {
  platform_.UntrapPort(kGamePort);
  state_.deviceActive = 0;
  if (state_.tickHandle != 0) {
    platform_.CancelTimeout(state_.tickHandle);
    state_.tickHandle = 0;
  }
  // No tick follows, so a chord held down now would stay down: let it go.
  ResetPlayback();
}

std::uint32_t JoystickDriver::DeviceIoControl(DeviceIoRequest& request) {
  std::uint32_t result = kResultSuccess;
  std::uint32_t returned = 0;
  switch (request.code) {
    case IOCTL_QUERY_STATE:
      if (request.output == nullptr || request.outputSize < 2) {
        result = kResultBufferTooSmall;
        break;
      }
      {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(state_.deviceActive & 0xFF),
                                       static_cast<std::uint8_t>(state_.deviceActive >> 8)};
        std::memcpy(request.output, bytes, sizeof bytes);
      }
      returned = 2;
      break;
    case IOCTL_SET_MACRO_TABLE:
      if (request.input == nullptr || request.inputSize < sizeof(MacroTable)) {
        result = kResultBufferTooSmall;
        break;
      }
      ReplaceTable(request.input);
      break;
    case IOCTL_SET_MACRO_ENABLE:
      if (request.input == nullptr || request.inputSize < 4) {
        result = kResultBufferTooSmall;
        break;
      }
      std::memcpy(&state_.macroEnable, request.input, 4);
      if (state_.macroEnable == 0) {
        EndModes();
        ReleaseHolds(kHoldMask);  // output off lets go of every key it holds
        StopTimedPlay();
      }
      break;
    case IOCTL_SET_HOLD_BUTTONS:
      if (request.input == nullptr || request.inputSize < 4) {
        result = kResultBufferTooSmall;
        break;
      }
      {
        std::uint32_t buttons = 0;
        std::memcpy(&buttons, request.input, 4);
        SetHoldButtons(buttons);
      }
      break;
    case IOCTL_SET_TIMED_MACROS:
      // Damaged or not, the set sent before is gone: the next table plays its ten-step records.
      if (!StageTimedMacros(request.input, request.inputSize)) {
        result = kResultInvalidParameter;
      }
      break;
    case IOCTL_SET_SHIFT_SET:
      // As the timed macros: the one sent before is gone either way.
      if (!StageShiftSet(request.input, request.inputSize)) {
        result = kResultInvalidParameter;
      }
      break;
    case IOCTL_OPEN:
    case IOCTL_CLOSE:
      break;
    default:
      result = kResultNotSupported;
      break;
  }
  if (request.bytesReturned != nullptr) {
    *request.bytesReturned = returned;
  }
  request.result = result;
  return result;
}

void JoystickDriver::ReplaceTable(const void* table) {
  // Held chords keep their own bytes, so the reset lets them go after the copy.
  // One masked stretch over the chord release, the copy and the reset: a tick sees either the old
  // table with its playback or the new table with a fresh one, never a mixture.
  const std::uint32_t saved = platform_.MaskInterrupts();
  ReleaseHeldChord();
  std::memcpy(&state_.macroTable, table, sizeof(MacroTable));
  TakeStagedTimedMacros();
  TakeStagedShiftSet();
  ResetPlayback();
  platform_.RestoreInterrupts(saved);
}
