// The editor's view of the controllers: every connected one, each once, and the live reading of
// the one the user's setting names (the driver host reads them for play; this is for showing and
// choosing).
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/controller_list.h"
#include "common/win32/direct_input_controllers.h"
#include "common/win32/xinput_library.h"

class ControllerReader {
 public:
  ControllerReader() = default;
  ~ControllerReader();
  ControllerReader(const ControllerReader&) = delete;
  ControllerReader& operator=(const ControllerReader&) = delete;

  // `window`: a top-level window of the process, for DirectInput. False when neither DirectInput
  // nor XInput is there.
  bool Open(HWND window);
  // Every connected controller (every XInput slot is asked: slow, so not for every tick).
  std::uint32_t List(ControllerEntry* out, std::uint32_t capacity);
  // Finds the controller `choice` names (no choice: the first) and keeps it for Read; false when
  // it is not there.
  bool Select(const ControllerChoice& choice);
  bool Read(ControllerReading* reading);

 private:
  void CloseDevice();

  HWND window_ = nullptr;
  IDirectInput8A* input_ = nullptr;
  IDirectInputDevice8A* device_ = nullptr;
  bool hasAxis_[6] = {};
  XInputLibrary xinput_;
  bool xinputLoaded_ = false;
  ControllerTarget target_{ControllerKind::kFirst, 0, 0};
};
