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

bool EndsWithExe(const std::string& text) {
  return text.size() >= 4 && StartsWith(text.c_str() + text.size() - 4, ".exe");
}

}  // namespace

bool IsAbsolutePath(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (path.size() >= 4 && letter(path[0]) && path[1] == ':' && separator(path[2])) {
    return true;
  }
  // "\\server\share\file" (also "\\?\C:\file"): a server name and something inside it.
  if (path.size() >= 5 && separator(path[0]) && separator(path[1]) && !separator(path[2])) {
    const std::size_t server = path.find_first_of("\\/", 2);
    return server != std::string::npos && server + 1 < path.size();
  }
  return false;
}

std::string CalibrateCommand(const std::string& systemFolder, const char* applet) {
  std::string folder = systemFolder;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  if (!IsAbsolutePath(folder + "\\") || folder.find('"') != std::string::npos) {
    return "";
  }
  return "\"" + folder + "\\" + kCalibrateProgram + "\" " + applet;
}

bool BrowserFromCommand(const std::string& registered, const std::string& address,
                        BrowserStart& start) {
  std::size_t at = registered.find_first_not_of(" \t");
  if (at == std::string::npos) {
    return false;
  }
  std::string program;
  std::size_t rest = 0;
  if (registered[at] == '"') {
    const std::size_t close = registered.find('"', at + 1);
    if (close == std::string::npos) {
      return false;
    }
    program = registered.substr(at + 1, close - at - 1);
    rest = close + 1;
  } else {
    // Unquoted, the system would try "C:\\Program" before "C:\\Program Files\\...": only a
    // start that names a program is taken.
    std::size_t blank = registered.find(' ', at);
    rest = std::string::npos;
    while (blank != std::string::npos) {
      if (EndsWithExe(registered.substr(at, blank - at))) {
        rest = blank;
        break;
      }
      blank = registered.find(' ', blank + 1);
    }
    if (rest == std::string::npos) {
      rest = registered.find(' ', at);
      if (rest == std::string::npos) {
        rest = registered.size();
      }
    }
    program = registered.substr(at, rest - at);
  }
  // A "%" left in it would be a variable nobody put in; a control character no file name holds.
  for (const char c : program) {
    if (static_cast<unsigned char>(c) < ' ' || c == '%' || c == '"') {
      return false;
    }
  }
  if (!IsAbsolutePath(program)) {
    return false;
  }
  std::string arguments = FillOpenCommand(registered.substr(rest), address);
  const std::size_t first = arguments.find_first_not_of(' ');
  arguments = first == std::string::npos ? std::string() : arguments.substr(first);
  start.program = program;
  start.arguments = arguments;
  return true;
}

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
