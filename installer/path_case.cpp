/*
 * Compares paths by turning each into a list of upper-cased code points and testing the lists for
 * equality. FinalForm drops the prefix, decodes with NextCodePoint and maps letters through
 * UpperCaseLetter. That map is a binary search, so the runs in kUpperRuns must be in ascending
 * order and must not overlap.
 */
#include "installer/path_case.h"

#include <vector>

namespace {

// Covers `first` to `last`, both included, but only every `stride`-th code point from `first` is
// shifted by `delta`. A run from 0x101 with stride 2 and delta -1 would take 0x103 to 0x102 and
// leave 0x102 alone. The stride must not be 0.
struct UpperRun {
  std::uint16_t first;
  std::uint16_t last;
  std::int32_t delta;
  std::uint8_t stride;
};

constexpr UpperRun kUpperRuns[] = {
#include "installer/upper_case_table.inc"
};

// The next code point of UTF-8 `text` from `*at`; false at the end or on a malformed sequence.
bool NextCodePoint(const std::string& text, std::size_t* at, std::uint32_t* out) {
  if (*at >= text.size()) {
    return false;
  }
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(*at);
  std::uint32_t value = 0;
  std::size_t length = 0;
  if (lead < 0x80) {
    value = lead;
    length = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    value = lead & 0x1Fu;
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    value = lead & 0x0Fu;
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    value = lead & 0x07u;
    length = 4;
  } else {
    return false;
  }
  if (*at + length > text.size()) {
    return false;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) {
      return false;
    }
    // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
    // 0xE9.
    value = (value << 6) | (byte(*at + i) & 0x3Fu);
  }
  // Indexed by length, the smallest value that needs that many bytes. C0 AF decodes to 0x2F, below
  // 0x80, and is refused, so '/' has one spelling.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return false;  // overlong forms and surrogates name no letter
  }
  *at += length;
  *out = value;
  return true;
}

// The path as code points in its final form; false when it is not UTF-8.
bool FinalForm(const std::string& path, std::vector<std::uint32_t>* out) {
  std::string text = path;
  // Tested before the shorter prefix, which also matches here and would leave "UNC\server".
  if (text.rfind("\\\\?\\UNC\\", 0) == 0) {
    text = "\\\\" + text.substr(8);
  } else if (text.rfind("\\\\?\\", 0) == 0) {
    text = text.substr(4);
  }
  std::size_t at = 0;
  std::uint32_t cp = 0;
  while (at < text.size()) {
    if (!NextCodePoint(text, &at, &cp)) {
      return false;
    }
    out->push_back(cp == '/' ? '\\' : UpperCaseLetter(cp));
  }
  // A path of separators alone ends up empty, which SamePath refuses.
  while (!out->empty() && out->back() == '\\') {
    out->pop_back();
  }
  return true;
}

}  // namespace

std::uint32_t UpperCaseLetter(std::uint32_t codePoint) {
  std::size_t low = 0;
  std::size_t high = sizeof kUpperRuns / sizeof kUpperRuns[0];
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const UpperRun& run = kUpperRuns[middle];
    if (codePoint < run.first) {
      high = middle;
    } else if (codePoint > run.last) {
      low = middle + 1;
    } else {
      return (codePoint - run.first) % run.stride == 0
                 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(codePoint) + run.delta)
                 : codePoint;
    }
  }
  return codePoint;
}

bool SamePath(const std::string& a, const std::string& b) {
  std::vector<std::uint32_t> left;
  std::vector<std::uint32_t> right;
  return FinalForm(a, &left) && FinalForm(b, &right) && !left.empty() && left == right;
}
