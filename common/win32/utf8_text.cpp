/*
 * Converts in two passes: the first call measures the result, the second fills a string of that
 * size. Empty input, or a measurement of zero, gives an empty string.
 */
#include "common/win32/utf8_text.h"

#include <windows.h>

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  // With an explicit length no terminator is counted, and embedded nulls are converted like other
  // characters.
  const int chars = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(chars > 0 ? chars : 0, L'\0');
  if (chars > 0) {
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), chars);
  }
  return wide;
}

std::string WideToUtf8(const std::wstring& text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes > 0 ? bytes : 0, '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
  }
  return utf8;
}
