/*
 * Builds the guide's address and the command line that opens it, and checks a configured web
 * address before it is used. GuideAddress percent-encodes the path, which is what lets
 * FillOpenCommand insert the address without quotes.
 */
#include "editor/skin/launch_command.h"

#include <cstring>

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case. A text shorter
// than the prefix fails at its NUL, before anything past it is read.
bool StartsWith(const char* text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string GuideAddress(const std::string& installFolderUtf8, const char* anchor) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string path = installFolderUtf8 + "\\" + kGuideFolder + "\\" + kGuidePage;
  // A network folder, "\\server\share", is "file://server/share".
  const bool network = path.rfind("\\\\", 0) == 0;
  std::string address = network ? "file://" : "file:///";
  for (std::size_t i = network ? 2 : 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else if (c == '\\' || c == '/') {
      if (address.back() != '/') {  // "C:\dir\" and "\\" make one separator
        address += '/';
      }
    } else if (c == ':' && i == 1 && !network) {  // the drive, "C:"
      address += ':';
    } else {
      address += '%';
      // A blank, byte 0x20, becomes "%20"; a multi-byte UTF-8 character is encoded byte by byte.
      address += kHex[c >> 4];
      address += kHex[c & 15];
    }
  }
  address += '#';
  address += anchor;
  return address;
}

std::string FillOpenCommand(const std::string& registered, const std::string& address) {
  std::string line;
  bool placed = false;
  for (std::size_t i = 0; i < registered.size(); ++i) {
    if (registered[i] == '%' && i + 1 < registered.size()) {
      const char what = registered[i + 1];
      if (what == '1' || what == 'L' || what == 'l') {
        line += address;
        placed = true;
        ++i;
        continue;
      }
      if (what == '*') {
        ++i;
        continue;
      }
    }
    line += registered[i];
  }
  if (!placed) {
    // Trailing blanks go first, so that exactly one separates the command from the address.
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    line += ' ';
    line += address;
  }
  return line;
}

const char* ChooseWebAddress(const char* configured) {
  if (configured == nullptr) {
    return kDefaultWebAddress;
  }
  // The bounded count stops after 256 bytes even when no terminator is found.
  const std::size_t length = strnlen(configured, kLaunchBufferBytes);
  if (length >= kLaunchBufferBytes) {
    return kDefaultWebAddress;
  }
  if (!StartsWith(configured, "http://") && !StartsWith(configured, "https://")) {
    return kDefaultWebAddress;
  }
  // Blanks or quotes would let the shell read more than an address.
  for (std::size_t i = 0; i < length; ++i) {
    const char c = configured[i];
    // Where char is signed, bytes from 0x80 up are negative and are refused here too.
    if (c <= ' ' || c == '"') {
      return kDefaultWebAddress;
    }
  }
  // This is the caller's own buffer, not a copy, so it must outlive the use of the result.
  return configured;
}
