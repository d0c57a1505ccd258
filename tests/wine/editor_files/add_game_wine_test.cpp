// The Add Game dialog in a real window system, typed into with real keys: the game folders listed,
// a typed or picked name taken, the 20-character limit, Cancel, and the dialog of another language.
#include <windows.h>

#include <string>
#include <vector>

#include "editor/win32/dialogs/add_game_dialog.h"
#include "tests/wine/support/installed_editor_platform.h"
#include "tests/wine/editor_files/dialog_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

const char kLongFolder[] = "Longer than twenty chars";  // 24: listed, but refused when chosen

// What one run of the dialog left behind: DoModal's return code and the name field. It is filled
// on the test's thread once the dialog has ended.
struct Result {
  INT_PTR code = 0;
  std::string name;
};

// Game folders in the user's own folder, and a file beside them that is no game.
bool MakeInstallation() {
  // The results of these calls are ignored because the folders may exist from an earlier test.
  // Only the write of the plain file decides whether the setup succeeded.
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  for (const char* game : {"Quake", "Doom", kLongFolder}) {
    CreateDirectoryA(wt::UserPath(std::string("profile\\") + game).c_str(), nullptr);
  }
  return wt::WriteWholeFile(wt::UserPath("profile\\readme.txt"), "not a game");
}

// Runs the dialog on the calling thread and the steps on the driver thread. RunDriven joins that
// thread before returning, so steps may write to the caller's locals by reference, and those are
// settled when the result comes back.
Result RunAddGame(const std::string& title, const std::function<void(HWND)>& drive) {
  InstalledEditorPlatform platform(GetModuleHandleA(nullptr));
  Result result;
  RunDriven(
      [&] {
        CAddGameDialog dialog(platform);
        result.code = dialog.DoModal();
        result.name = dialog.m_gameName;
      },
      [&] {
        // The title is part of what is tested: a dialog in the wrong language is not found. The
        // steps are then skipped, and RunDriven's clean-up cancels what is open, so DoModal still
        // returns.
        HWND dialog = WaitForDialog(title);
        if (dialog == nullptr) {
          wt::Fail(__FILE__, __LINE__, "no dialog titled " + title);
          return;
        }
        drive(dialog);
      },
      title);
  return result;
}

HWND Combo(HWND dialog) {
  return GetDlgItem(dialog, 301);
}

WT_TEST(ListsTheGameFoldersAndTakesATypedName) {
  WT_REQUIRE(MakeInstallation());
  SetLanguage(0);
  std::vector<std::string> listed;
  // Starts as something other than the expected empty text, so steps that never ran cannot pass
  // the check.
  std::string field = "unread";
  const Result r = RunAddGame("Add Game", [&](HWND dialog) {
    listed = ComboItems(Combo(dialog));
    field = Text(Combo(dialog));
    ShootWindow("editor-add-game-en", dialog);
    TypeInto(dialog, "Heretic II", {"Return"});
  });
  // The folders were made as Quake, Doom, Longer, so this order shows that the list is sorted. The
  // exact comparison also proves that readme.txt was left out.
  WT_CHECK(listed == (std::vector<std::string>{"Doom", kLongFolder, "Quake"}));
  WT_CHECK_EQ(field, std::string());
  WT_CHECK_EQ(r.code, IDOK);
  WT_CHECK_EQ(r.name, std::string("Heretic II"));
}

WT_TEST(PicksAListedNameWithTheArrowKey) {
  WT_REQUIRE(MakeInstallation());
  const Result r = RunAddGame("Add Game", [&](HWND dialog) {
    // No text is typed, so the first Down goes from the empty field to the first listed name,
    // Doom.
    TypeInto(dialog, "", {"Down", "Return"});
  });
  WT_CHECK_EQ(r.code, IDOK);
  WT_CHECK_EQ(r.name, std::string("Doom"));
}

WT_TEST(NamesOverTwentyCharactersAreRefusedAndTheDialogStays) {
  WT_REQUIRE(MakeInstallation());
  // The longest name accepted. One more character makes 21, the shortest that is refused; the
  // second Down in the other row reaches the 24-character folder.
  const std::string twenty(20, 'x');
  struct Row {
    const char* label;
    std::vector<std::string> keys;  // after the typed text
    std::string typed;
  };
  const Row rows[] = {
      {"typed", {"Return"}, twenty + "y"},
      {"picked from the list", {"Down", "Down", "Return"}, ""},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    std::string message = "none";
    bool stayed = false;
    const Result r = RunAddGame("Add Game", [&](HWND dialog) {
      TypeInto(dialog, row.typed, row.keys);
      HWND box = nullptr;
      wt::WaitUntil(
          [&] {
            // GetLastActivePopup gives back the dialog itself while it has no popup, so a result
            // equal to the dialog means that no message has come yet.
            box = GetLastActivePopup(dialog);
            return box != nullptr && box != dialog;
          },
          5000);
      if (box == nullptr || box == dialog) {
        return;
      }
      message = MessageBoxText(box);
      if (row.typed.empty()) {
        ShootWindow("editor-add-game-too-long", box);
      }
      TypeInto(box, "", {"Return"});
      // The message must be gone before the next keys are sent, since the dialog cannot take input
      // while it is open.
      wt::WaitUntil([&] { return !IsWindow(box); }, 3000);
      stayed = IsWindowVisible(dialog) != 0;
      // The refused text is selected in the field: typing replaces it.
      TypeInto(dialog, "Short", {"Return"});
    });
    WT_CHECK_EQ(message, std::string("Please enter no more than 20 characters."));
    WT_CHECK(stayed);
    WT_CHECK_EQ(r.code, IDOK);
    WT_CHECK_EQ(r.name, std::string("Short"));
  }
  wt::Case c("exactly twenty");
  // The limit itself is allowed: these 20 characters must come back whole, with no message to
  // answer.
  const Result r =
      RunAddGame("Add Game", [&](HWND dialog) { TypeInto(dialog, twenty, {"Return"}); });
  WT_CHECK_EQ(r.name, twenty);
}

WT_TEST(CancelLeavesTheNameEmpty) {
  WT_REQUIRE(MakeInstallation());
  // A full valid name is typed before Escape, so an empty result proves that the field was not
  // copied on Cancel.
  const Result r =
      RunAddGame("Add Game", [&](HWND dialog) { TypeInto(dialog, "Doom", {"Escape"}); });
  WT_CHECK_EQ(r.code, IDCANCEL);
  WT_CHECK_EQ(r.name, std::string());
}

WT_TEST(OtherLanguagesHaveTheirOwnCopy) {
  WT_REQUIRE(MakeInstallation());
  struct Row {
    DWORD language;
    const char* title;
    const char* cancel;
  };
  // Language 10 has no resources of its own: the English copy.
  const Row rows[] = {{2, "Spiel Hinzuf\xfcgen", "Abbrechen"}, {10, "Add Game", "Cancel"}};
  for (const Row& row : rows) {
    wt::Case c("language " + std::to_string(row.language));
    SetLanguage(row.language);
    std::string cancel;
    const Result r = RunAddGame(row.title, [&](HWND dialog) {
      // Read while the dialog is still open, because the Return below ends it and destroys its
      // controls.
      cancel = Text(GetDlgItem(dialog, IDCANCEL));
      if (row.language == 2) {
        ShootWindow("editor-add-game-de", dialog);
      }
      TypeInto(dialog, "Quake", {"Return"});
    });
    WT_CHECK_EQ(cancel, std::string(row.cancel));
    WT_CHECK_EQ(r.name, std::string("Quake"));
  }
  // Other tests look for the English title without setting a language themselves, so the choice
  // must not outlast this one.
  SetLanguage(0);
}

}  // namespace
