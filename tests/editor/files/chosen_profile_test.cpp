/*
 * Checks how a path chosen or typed in a file dialog becomes a player name, a profile path and a
 * verdict. The path's folder is compared with the game's folder without regard to case, and the
 * name less its ".vpr" is the player. A name that is too long is cut, and the path is rewritten to
 * match.
 */
#include "editor/files/chosen_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kFolder[] = "C:\\Zolvan\\profile\\Doom";

// A wrong folder or a refused name still yields the player and the path, so each row checks all
// three results. Only a final ".vpr" is taken off: "Anna.vpr.txt" stays whole and its file becomes
// "Anna.vpr.txt.vpr".
TEST(ChosenProfile, FolderExtensionNameAndCut) {
  const std::string in = std::string(kFolder) + "\\";
  // The longest name kept whole has 29 characters, yet a longer one is cut to 28: the names of 30
  // and 40 both end up at 28.
  const std::string b29(29, 'b');
  const std::string b30 = std::string(28, 'c') + "de";
  const std::string b40(40, 'e');
  const struct {
    std::string chosen;
    ChosenProfileVerdict verdict;
    std::string player;
    std::string path;  // empty: the chosen path as it is
  } cases[] = {
      {in + "Anna.vpr", ChosenProfileVerdict::kUsable, "Anna", ""},
      {"c:\\zolvan\\PROFILE\\doom\\Anna.VPR", ChosenProfileVerdict::kUsable, "Anna", ""},
      {in + "Ann.Lee.vpr", ChosenProfileVerdict::kUsable, "Ann.Lee", ""},
      {in + b29 + ".vpr", ChosenProfileVerdict::kUsable, b29, ""},
      {in + b30 + ".vpr", ChosenProfileVerdict::kUsable, b30.substr(0, 28),
       in + b30.substr(0, 28) + ".vpr"},
      {in + b40 + ".vpr", ChosenProfileVerdict::kUsable, b40.substr(0, 28),
       in + b40.substr(0, 28) + ".vpr"},
      {"C:\\Zolvan\\profile\\Quake\\Anna.vpr", ChosenProfileVerdict::kOtherFolder, "Anna", ""},
      {in + "sub\\Anna.vpr", ChosenProfileVerdict::kOtherFolder, "Anna", ""},
      {"C:\\Zolvan\\profile\\Doomed\\Anna.vpr", ChosenProfileVerdict::kOtherFolder, "Anna", ""},
      {"C:\\Zolvan\\profile\\Quake\\Anna.txt", ChosenProfileVerdict::kOtherFolder, "Anna.txt",
       "C:\\Zolvan\\profile\\Quake\\Anna.txt.vpr"},
      // Typed without ".vpr" (the open dialog adds no extension before its create question):
      // the name is the player whole, and its file gets ".vpr".
      {in + "Anna", ChosenProfileVerdict::kUsable, "Anna", in + "Anna.vpr"},
      {in + "Ann.Lee", ChosenProfileVerdict::kUsable, "Ann.Lee", in + "Ann.Lee.vpr"},
      {in + "Anna.txt", ChosenProfileVerdict::kUsable, "Anna.txt", in + "Anna.txt.vpr"},
      {in + "Anna.vpr.txt", ChosenProfileVerdict::kUsable, "Anna.vpr.txt", in + "Anna.vpr.txt.vpr"},
      {in + b30, ChosenProfileVerdict::kUsable, b30.substr(0, 28), in + b30.substr(0, 28) + ".vpr"},
      {in + "CON", ChosenProfileVerdict::kRefusedName, "CON", in + "CON.vpr"},
      {"C:\\Zolvan\\profile\\Quake\\Anna", ChosenProfileVerdict::kOtherFolder, "Anna",
       "C:\\Zolvan\\profile\\Quake\\Anna.vpr"},
      {in + "CON.vpr", ChosenProfileVerdict::kRefusedName, "CON", ""},
      {in + " lead.vpr", ChosenProfileVerdict::kRefusedName, " lead", ""},
      {in + ".vpr", ChosenProfileVerdict::kRefusedName, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    const ChosenProfile chosen = CheckChosenProfile(c.chosen, kFolder);
    EXPECT_EQ(chosen.verdict, c.verdict);
    EXPECT_EQ(chosen.player, c.player);
    // An unchanged path keeps its own spelling, so "Anna.VPR" is not rewritten in lower case.
    EXPECT_EQ(chosen.path, c.path.empty() ? c.chosen : c.path);
  }
}

// With no game name the folder is the root itself, with no "profile" part and no trailing
// backslash.
TEST(ChosenProfile, DialogsOpenInTheGamesFolder) {
  EXPECT_EQ(GameFolder("C:\\Zolvan", "Doom"), kFolder);
  EXPECT_EQ(GameFolder("C:\\Zolvan", ""), "C:\\Zolvan");
}

}  // namespace
