#include "common/settings_scope.h"

#include <cstring>

#include "common/names.h"

bool IsPerUserSetting(const char* name) {
  return std::strcmp(name, kValueButtonMap) == 0 || std::strcmp(name, kValueHoldButtons) == 0 ||
         std::strcmp(name, kValueButtonMacros) == 0 || std::strcmp(name, kValueCurrentGame) == 0 ||
         std::strcmp(name, kValueCurrentPlayer) == 0 || std::strcmp(name, kValueController) == 0 ||
         std::strcmp(name, kValueControllerInputs) == 0 ||
         std::strcmp(name, kValueControllerShift) == 0;
}
