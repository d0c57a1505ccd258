#include "installer/program_stop.h"

#include "common/names.h"

const StopStep kStopOrder[kStopSteps] = {
    {kEditorExe, kEditorWindowClass, 20000},
    {kAgentExe, kAgentWindowClass, 10000},
    {kDriverHostExe, kHostWindowClass, 10000},
};

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RunsProgram(const std::string& exeName, const std::string& imagePath,
                 const std::string& installDir, const char* program) {
  if (!SameText(exeName, program)) {
    return false;
  }
  if (imagePath.empty()) {
    return true;
  }
  std::string folder = installDir;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return !folder.empty() && SameText(imagePath, folder + "\\" + program);
}
