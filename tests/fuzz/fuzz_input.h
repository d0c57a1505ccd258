// Reads a fuzzer's bytes as a stream of small values; past the end every value reads as 0, so a
// target never runs off its input whatever its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::size_t left() const { return size_ - pos_; }

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t Word16() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  std::uint32_t Word() {
    const std::uint32_t low = Word16();
    return low | static_cast<std::uint32_t>(Word16()) << 16;
  }
  // Up to `count` bytes (fewer when the input ends first).
  std::vector<std::uint8_t> Take(std::size_t count) {
    const std::size_t n = count < left() ? count : left();
    std::vector<std::uint8_t> out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }
  // Exactly `count` bytes into `out`, zeros past the end of the input.
  void Fill(void* out, std::size_t count) {
    std::memset(out, 0, count);
    const std::size_t n = count < left() ? count : left();
    if (n != 0) {
      std::memcpy(out, data_ + pos_, n);
    }
    pos_ += n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A property that failed is a finding: report it and stop, as a sanitizer would.
#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)
