/*
 * Builds and recognises the driver host's pipe names, and decides which name to use. A plain name
 * ends in the session number; a host's own name adds a dot and a hexadecimal suffix. Clients get
 * their candidates from PipeNamesToTry, and a starting host turns what it found into an action
 * through ChooseHostPipe.
 */
#include "common/driver_pipe_name.h"

#include <cstring>

#include "common/names.h"

std::string DriverPipeName(std::uint32_t session) {
  return std::string(kDriverPipeBaseName) + "." + std::to_string(session);
}

int ParseSessionNumber(const char* text, std::uint32_t* session) {
  if (text == nullptr || *text == '\0') {
    return 0;
  }
  std::uint64_t value = 0;
  int digits = 0;
  for (const char* p = text; *p != '\0'; ++p, ++digits) {
    // Stopping at an eleventh digit keeps the value well inside 64 bits. Ten digits can still be
    // too large, as 4294967296 is, so the range is tested after the loop.
    if (*p < '0' || *p > '9' || digits == 10) {
      return 0;
    }
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (value > 0xFFFFFFFFull) {
    return 0;
  }
  *session = static_cast<std::uint32_t>(value);
  return 1;
}

std::string DriverPipeNameWithSuffix(std::uint32_t session,
                                     const std::uint8_t (&suffix)[kPipeSuffixBytes]) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = DriverPipeName(session) + ".";
  for (const std::uint8_t byte : suffix) {
    name += kHex[byte >> 4];
    name += kHex[byte & 0x0F];
  }
  return name;
}

int PlainPipeSession(const char* name, std::uint32_t* session) {
  const std::size_t base = std::strlen(kDriverPipeBaseName);
  if (name == nullptr || std::strncmp(name, kDriverPipeBaseName, base) != 0 || name[base] != '.') {
    return 0;
  }
  std::uint32_t parsed = 0;
  // Only the form DriverPipeName writes: no leading zeros but for session 0 itself.
  if (!ParseSessionNumber(name + base + 1, &parsed) || DriverPipeName(parsed) != name) {
    return 0;
  }
  *session = parsed;
  return 1;
}

namespace {

bool IsOwnName(std::uint32_t session, const char* published) {
  // The closing dot is part of the prefix, so session 1 does not match a name published for
  // session 12.
  const std::string plain = DriverPipeName(session) + ".";
  if (published == nullptr || std::strncmp(published, plain.c_str(), plain.size()) != 0) {
    return false;
  }
  const char* suffix = published + plain.size();
  if (std::strlen(suffix) != std::size_t{kPipeSuffixBytes} * 2) {
    return false;
  }
  for (const char* p = suffix; *p != '\0'; ++p) {
    if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int PipeNamesToTry(std::uint32_t session, const char* published, std::string (&names)[2]) {
  int count = 0;
  if (IsOwnName(session, published)) {
    names[count++] = published;
  }
  // The plain name is always added, so a missing or malformed published value still leaves one
  // name to try; names[1] is then untouched.
  names[count++] = DriverPipeName(session);
  return count;
}

HostPipeChoice ChooseHostPipe(bool ownHostAnswers, bool plainFree) {
  // Tested first, so a host already serving under a suffixed name ends the new one even when the
  // plain name is free.
  if (ownHostAnswers) {
    return HostPipeChoice::kAlreadyRuns;
  }
  return plainFree ? HostPipeChoice::kServePlain : HostPipeChoice::kServeOwn;
}
