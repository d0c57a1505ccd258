// The driver host and the editor, started from a folder holding libraries named as the system's
// XInput and DirectInput ones (as a Downloads folder may), and then with the same libraries beside
// them too: neither program loads any of them, though the system's XInput is absent and a planted
// DirectInput would be taken before the system's wherever a search finds it (CMakeLists.txt). The
// planted library writes its path to "planted.log" whenever it is loaded; the test loads it once
// itself first, so an empty log says it was not loaded, not that it could not tell.
#include <windows.h>

#include <string>

#include "common/names.h"
#include "tests/wine/support/wine_test.h"

namespace {

const char* const kPlantedNames[] = {"xinput1_4.dll", "xinput9_1_0.dll", "dinput8.dll"};

std::string LogPath() {
  return wt::InstallPath("planted.log");
}

std::string PlantedLog() {
  return wt::ReadWholeFile(LogPath()).value_or("");
}

bool PlantIn(const std::string& folder) {
  for (const char* name : kPlantedNames) {
    const std::string planted = folder + "\\" + name;
    if (!CopyFileA(wt::InstallPath("planted.dll").c_str(), planted.c_str(), FALSE)) {
      return false;
    }
  }
  return true;
}

// True once the window's thread takes messages: past the program's start, in which the host loads
// its controller libraries and the editor's listing thread loads its own.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return window != nullptr &&
         SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

// Starts the host, then the editor, both in `folder`, lets each get past its start and ends both:
// what the planted library wrote meanwhile.
std::string LogOfProgramsStartedIn(const std::string& folder) {
  DeleteFileA(LogPath().c_str());
  wt::Process host = wt::Process::Start(kDriverHostExe, "", folder);
  WT_CHECK(host.started());
  WT_CHECK(Answers(wt::WaitForWindow(kHostWindowClass, 10000)));
  wt::Process editor = wt::Process::Start(kEditorExe, "", folder);
  WT_CHECK(editor.started());
  WT_CHECK(Answers(wt::WaitForWindow(kEditorWindowClass, 20000)));
  // The editor's list takes the listing thread's result when it first fills; the thread may
  // still be loading when the window answers.
  Sleep(1500);
  editor.Kill();
  host.Kill();
  return PlantedLog();
}

}  // namespace

WT_TEST(LibrariesPlantedInTheCurrentFolderOrBesideTheProgramsAreNotLoaded) {
  // The planted library tells when it is loaded.
  DeleteFileA(LogPath().c_str());
  HMODULE self = LoadLibraryA(wt::InstallPath("planted.dll").c_str());
  WT_REQUIRE(self != nullptr);
  FreeLibrary(self);
  WT_REQUIRE(PlantedLog().find("planted.dll") != std::string::npos);

  const std::string downloads = wt::InstallPath("Downloads");
  WT_REQUIRE(CreateDirectoryA(downloads.c_str(), nullptr) != 0);
  WT_REQUIRE(PlantIn(downloads));
  {
    wt::Case c("planted in the current folder");
    WT_CHECK_EQ(LogOfProgramsStartedIn(downloads), std::string());
  }
  WT_REQUIRE(PlantIn(wt::InstallDir()));
  {
    wt::Case c("planted in the current folder and beside the programs");
    WT_CHECK_EQ(LogOfProgramsStartedIn(downloads), std::string());
  }
}
