// A model of game port 0x201: four axis one-shots that each stay 1 for a set number of reads after
// a write, and four button lines that read 0 while their button is down.
#pragma once

#include <cstdint>

class PortModel {
 public:
  // An axis set to this reads 1 on every read, before and after any write.
  static constexpr std::uint32_t kNeverRunsOut = 0xFFFFFFFFu;

  // Number of reads for which axis bit `axis` (0-3) reads 1 after the next write; 0 = never rises.
  void SetAxisReads(int axis, std::uint32_t reads);
  // Bit i set: button i+1 is down (its line reads 0).
  void SetButtons(std::uint32_t downMask) { buttonsDown_ = downMask & 0xF; }

  std::uint8_t Read();
  void Write(std::uint8_t value);

  std::uint32_t readCount() const { return readCount_; }
  std::uint32_t writeCount() const { return writeCount_; }

 private:
  std::uint32_t length_[4] = {};
  std::uint32_t remaining_[4] = {};
  std::uint32_t buttonsDown_ = 0;
  std::uint32_t readCount_ = 0;
  std::uint32_t writeCount_ = 0;
};
