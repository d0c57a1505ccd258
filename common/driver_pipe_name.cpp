#include "common/driver_pipe_name.h"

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
