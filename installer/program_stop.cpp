#include "installer/program_stop.h"

#include "common/names.h"
#include "common/profiles/name_rules.h"
#include "installer/path_case.h"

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
  // Trimmed so that "C:\App" and "C:\App\" give the same joined path. An empty folder matches
  // nothing.
  std::string folder = installDir;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return !folder.empty() && SamePath(imagePath, folder + "\\" + program);
}

StopStage FirstStopStage(bool signalSet) {
  return signalSet ? StopStage::kClose : StopStage::kAsk;
}

StopStage NextStopStage(StopStage stage) {
  switch (stage) {
    case StopStage::kClose:
      return StopStage::kAsk;
    case StopStage::kAsk:
      return StopStage::kForce;
    case StopStage::kForce:
      return StopStage::kTerminate;
    case StopStage::kTerminate:
    case StopStage::kGiveUp:
      break;
  }
  // kGiveUp leads back to itself, so a caller's loop must test for it to end.
  return StopStage::kGiveUp;
}

// For the editor's step kAsk waits 5000 ms with the signal and 20000 ms without it.
std::uint32_t StopStageWaitMs(StopStage stage, const StopStep& step, bool signalSet) {
  switch (stage) {
    case StopStage::kClose:
      return step.waitMs;
    case StopStage::kAsk:
      // The step's own time where the request is the first the programs hear.
      return signalSet ? kAskWaitMs : step.waitMs;
    case StopStage::kForce:
    case StopStage::kTerminate:
      return kForceWaitMs;
    case StopStage::kGiveUp:
      break;
  }
  return 0;
}

bool ReplaysHeldInput(const char* program, std::uint32_t processSession, std::uint32_t ownSession) {
  return NamesProgram(program, kDriverHostExe) && processSession == ownSession;
}
