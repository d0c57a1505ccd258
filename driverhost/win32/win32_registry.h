// The driver's registry calls on the real registry: handles of the driver's kind (32-bit numbers)
// stand for open HKEYs; the local-machine hive is the driver's kHkeyLocalMachine.
#pragma once

#include <windows.h>

#include "driverhost/host_platform.h"

class Win32Registry final : public HostRegistry {
 public:
  ~Win32Registry();
  std::uint32_t Open(RegKey parent, const char* subKey, RegKey* key) override;
  std::uint32_t Enum(RegKey key, std::uint32_t index, char* name, std::uint32_t nameSize) override;
  std::uint32_t Query(RegKey key, const char* name, void* data, std::uint32_t* size) override;
  std::uint32_t Close(RegKey key) override;

 private:
  static constexpr int kSlots = 16;
  HKEY Find(RegKey key) const;

  HKEY slots_[kSlots] = {};  // handle i+1 is slots_[i]
};
