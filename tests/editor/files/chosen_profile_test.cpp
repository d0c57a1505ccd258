#include "editor/files/chosen_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kFolder[] = "C:\\Zolvan\\profile\\Doom";

TEST(ChosenProfile, FolderExtensionNameAndCut) {
  const std::string in = std::string(kFolder) + "\\";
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
      {"C:\\Zolvan\\profile\\Quake\\Anna.txt", ChosenProfileVerdict::kOtherFolder, "Anna", ""},
      {in + "Anna.txt", ChosenProfileVerdict::kNotAProfile, "Anna", ""},
      {in + "Anna", ChosenProfileVerdict::kNotAProfile, "Anna", ""},
      {in + "Anna.vpr.txt", ChosenProfileVerdict::kNotAProfile, "Anna.vpr", ""},
      {in + "CON.vpr", ChosenProfileVerdict::kRefusedName, "CON", ""},
      {in + " lead.vpr", ChosenProfileVerdict::kRefusedName, " lead", ""},
      {in + ".vpr", ChosenProfileVerdict::kRefusedName, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    const ChosenProfile chosen = CheckChosenProfile(c.chosen, kFolder);
    EXPECT_EQ(chosen.verdict, c.verdict);
    EXPECT_EQ(chosen.player, c.player);
    EXPECT_EQ(chosen.path, c.path.empty() ? c.chosen : c.path);
  }
}

TEST(ChosenProfile, DialogsOpenInTheGamesFolder) {
  EXPECT_EQ(GameFolder("C:\\Zolvan", "Doom"), kFolder);
  EXPECT_EQ(GameFolder("C:\\Zolvan", ""), "C:\\Zolvan");
}

}  // namespace
