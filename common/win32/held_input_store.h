// The held-input record of a session (common/held_input.h) in the registry: written by the
// driver host as what it holds changes, replayed by whoever finds a dead host's record (the next
// host at its start, the installer's helper after ending a host by force).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/held_input.h"

// This process as a record names its writer.
HeldInputWriter ThisWriter();

// The driver host's sink: the record of `session` in HKEY_CURRENT_USER, under a key that is
// itself volatile (common/win32/session_key.h). Nothing held: the value goes.
class RegistryHeldInput final : public HeldInputSink {
 public:
  explicit RegistryHeldInput(std::uint32_t session);
  ~RegistryHeldInput();
  RegistryHeldInput(const RegistryHeldInput&) = delete;
  RegistryHeldInput& operator=(const RegistryHeldInput&) = delete;

  void Held(const HeldInput& held) override;

 private:
  bool Write(const HeldInput& held);

  std::string valueName_;
  HeldInputWriter self_;
  HKEY key_ = nullptr;
};

// Reads the record of `session` under `root` (HKEY_CURRENT_USER, or a user's hive under
// HKEY_USERS) and does what DecideHeldReplay says: sends the releases into this session's input
// and removes the record, when it is still the one read. Returns the decision.
HeldReplay ReplayHeldInput(HKEY root, std::uint32_t session);
