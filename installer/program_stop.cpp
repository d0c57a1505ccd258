#include "installer/program_stop.h"

#include "common/names.h"
#include "common/profiles/name_rules.h"

const StopStep kStopOrder[kStopSteps] = {
    {kEditorExe, kEditorWindowClass, 20000},
    {kAgentExe, kAgentWindowClass, 10000},
    {kDriverHostExe, kHostWindowClass, 10000},
};

bool NamesProgram(const std::string& exeName, const char* program) {
  return SameNameIgnoringCase(exeName.c_str(), program);
}

bool RunsProgram(const std::string& exeName, const std::string& imagePath,
                 const std::string& installDir, const char* program) {
  if (!NamesProgram(exeName, program)) {
    return false;
  }
  if (imagePath.empty()) {
    return true;
  }
  std::string folder = installDir;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return !folder.empty() &&
         SameNameIgnoringCase(imagePath.c_str(), (folder + "\\" + program).c_str());
}
