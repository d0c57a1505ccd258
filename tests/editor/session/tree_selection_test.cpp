// The game tree's selection over a model: finding the remembered item, saving the player being
// left before the next one loads, and the delete commands.
#include <map>
#include <vector>

#include "common/profiles/game_table.h"
#include "tests/editor/session/session_fixture.h"

namespace {

// A tree of items 1..n: item -> (parent, text), children in insertion order.
class ModelTree : public TreeModel {
 public:
  // The new size is the item's number, so numbering starts at 1 and 0 stays free to mean "no
  // item". The first item added, with parent 0, is the root.
  TreeItem Add(TreeItem parent, const std::string& text) {
    items_.push_back({parent, text});
    return items_.size();
  }
  TreeItem Root() const override { return items_.empty() ? 0 : 1; }
  TreeItem FirstChild(TreeItem item) const override { return After(item, 0); }
  TreeItem NextSibling(TreeItem item) const override { return After(Parent(item), item); }
  // Item numbers are one above the index, so 0 must not be passed here.
  std::string Text(TreeItem item) const override { return items_[item - 1].text; }

 private:
  struct Item {
    TreeItem parent;
    std::string text;
  };
  TreeItem Parent(TreeItem item) const { return items_[item - 1].parent; }
  // The first child of `parent` after `after` (0: from the start).
  TreeItem After(TreeItem parent, TreeItem after) const {
    // With root 1, Doom 2, Quake 3, Ann 4 and Bob 5, the first child of 3 is found at 4, the
    // sibling after 4 at 5, and after 5 the loop runs out and gives 0.
    for (TreeItem i = after + 1; i <= items_.size(); ++i) {
      if (Parent(i) == parent) {
        return i;
      }
    }
    return 0;
  }
  std::vector<Item> items_;
};

// Works on a copy, so the base profile stays as it was. Only the first panel's assignment differs,
// and that is the one the tests read back as panels.shown[0].
ProfileFile WithPanelText(const ProfileFile& base, const char* text) {
  ProfileFile p = base;
  p.assignment[kFirstPanelAssignment] = Keys(text, 1);
  return p;
}

// The raw bytes of the struct serve as file contents. The length is passed along because the bytes
// may hold zeros, which would otherwise end the string early.
std::string Bytes(const ProfileFile& p) {
  return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// The search falls back one level at a time: an unknown player gives its game, an unknown game
// gives the root. Doom with "Ann" gives Doom although Quake has an Ann, and "Quak" matches nothing
// because names are compared whole.
TEST(TreeSearch, NamesFindTheirItemWhateverTheCase) {
  ModelTree tree;
  const TreeItem root = tree.Add(0, "Games");
  const TreeItem doom = tree.Add(root, "Doom");
  const TreeItem quake = tree.Add(root, "Quake");
  const TreeItem ann = tree.Add(quake, "Ann");
  const TreeItem bob = tree.Add(quake, "Bob");
  const struct {
    const char* game;
    const char* player;
    TreeItem expected;
  } cases[] = {
      {"", "", root},        {"", "Ann", root},     {"Heretic", "Ann", root},
      {"Doom", "", doom},    {"Doom", "Ann", doom}, {"Quake", "Bob", bob},
      {"QUAKE", "ann", ann}, {"quake", "", quake},  {"Quake", "Carl", quake},
      {"Quak", "Ann", root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + "/" + c.player);
    EXPECT_EQ(FindItemByNames(tree, c.game, c.player), c.expected);
  }
  // With no games at all the root is still the answer, not 0.
  ModelTree onlyRoot;
  const TreeItem alone = onlyRoot.Add(0, "Games");
  EXPECT_EQ(FindItemByNames(onlyRoot, "Doom", "Ann"), alone);
}

TEST_F(SessionTest, LeavingAChangedPlayerWritesItsFileBeforeTheNextLoads) {
  const ProfileFile bob = WithPanelText(store.EmptyProfile(), "Bob ");
  fake.files[kBobFile] = Bytes(bob);
  // Selecting marks a change by itself, so the mark is cleared here to leave SetChanged below as
  // the only reason for the save. Ann has no file yet, so the selection shows the empty profile.
  SelectTreeItem(session, store, panels, Ann());
  session.ClearChanged();
  // The edit is made on the panels only, so the file can get these keys only if the save collects
  // what the panels show.
  panels.shown[0] = Keys("Ctrl+C ", 2);
  session.SetChanged();  // as the recorder does

  // The save has to come before the selection: once Bob is selected the panels hold his keys, and
  // Ann's edit is gone.
  MoveSelection(Ann(), Player("Bob"));

  // A missing file must stop the test here, because the copy below reads a whole ProfileFile from
  // the entry.
  ASSERT_EQ(fake.files.count(kAnnFile), 1u);
  ProfileFile written{};
  std::memcpy(&written, fake.files[kAnnFile].data(), sizeof written);
  EXPECT_STREQ(written.assignment[kFirstPanelAssignment].text, "Ctrl+C ");
  EXPECT_EQ(written.assignment[kFirstPanelAssignment].keys.totalKeys, 2);
  // Bob's file is what the panels show now, and the names are Bob's.
  EXPECT_STREQ(panels.shown[0].text, "Bob ");
  EXPECT_STREQ(store.CurrentGame(), "Doom");
  EXPECT_STREQ(store.CurrentPlayer(), "Bob");
  EXPECT_TRUE(session.Changed());  // a selection change marks the change
}

TEST_F(SessionTest, OnlyAChangedPlayerIsWrittenWhenLeft) {
  const struct {
    const char* label;
    // A pointer to one of the fixture's makers, so each case builds its item when it runs.
    TreeItemInfo (*from)();
    bool changed;
  } cases[] = {{"unchanged player", &Ann, false},
               {"changed game", &Game, true},
               {"changed root", &Root, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases share one fixture, so files from an earlier case must not count in this one.
    fake.files.clear();
    SelectTreeItem(session, store, panels, c.from());
    // The game and root cases keep the mark that the selection itself has just set; only the
    // player case needs it taken away.
    if (!c.changed) {
      session.ClearChanged();
    }
    MoveSelection(c.from(), Player("Bob"));
    EXPECT_TRUE(fake.files.empty());  // default profiles are never written
  }
}

TEST_F(SessionTest, SelectionSetsNamesAndLoadsTheProfileOfItsKind) {
  // A game loads the default profile that carries its name, and the root loads "no.vpr" from the
  // same folder.
  fake.files["C:\\Zolvan\\defaultprofile\\Doom.vpr"] =
      Bytes(WithPanelText(store.EmptyProfile(), "DoomDefault "));
  fake.files["C:\\Zolvan\\defaultprofile\\no.vpr"] =
      Bytes(WithPanelText(store.EmptyProfile(), "NoGame "));
  const struct {
    TreeItemInfo (*item)();
    const char* game;
    const char* player;
    const char* panelText;
  } cases[] = {{&Game, "Doom", "", "DoomDefault "},
               {&Root, "", "", "NoGame "},
               {&Ann, "Doom", "Ann", "None "}};  // no file: the empty profile
  // The cases run in one session, so every selection must also replace the names left by the one
  // before: the root has to empty the game name that the first case set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panelText);
    SelectTreeItem(session, store, panels, c.item());
    EXPECT_STREQ(store.CurrentGame(), c.game);
    EXPECT_STREQ(store.CurrentPlayer(), c.player);
    EXPECT_STREQ(panels.shown[0].text, c.panelText);
    EXPECT_GT(panels.repaints[5], 0);
  }
}

// The delete commands take no name. They act on the store's current names, so each delete needs a
// selection before it.
TEST_F(SessionTest, DeletesRemoveFromTheTableAndMarkTheChange) {
  SelectTreeItem(session, store, panels, Player("bob"));  // a case variant of a listed player
  session.ClearChanged();
  DeleteCurrentPlayer(session, store);
  EXPECT_TRUE(session.Changed());
  // The player was selected as "bob" but is listed as "Bob", so the delete has to match without
  // regard to case.
  EXPECT_FALSE(HasPlayer(store.Table(), "Doom", "Bob"));
  EXPECT_TRUE(HasPlayer(store.Table(), "Doom", "Ann"));

  // Ann is still listed under Doom at this point: a game can be deleted with players in it.
  SelectTreeItem(session, store, panels, Game());
  session.ClearChanged();
  DeleteCurrentGame(session, store);
  EXPECT_TRUE(session.Changed());
  // The fixture lists one game, so deleting it leaves an empty table.
  EXPECT_EQ(CountGames(store.Table()), 0);
  EXPECT_TRUE(fake.files.empty());  // no file is removed or written
}

// Over the tree, a game that names its program says which; anything else shows the tree's help.
TEST_F(SessionTest, HoverHelpOfAGameNamesItsProgram) {
  fake.texts[12] = "Select the game profile you want to edit .";
  fake.texts[62] = "Game program: %s";
  // No program has been set yet, so the game shows the same help as the rest of the tree.
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Game()), fake.texts[12]);
  // The program name holds a "%s" of its own, which must appear unchanged: the name is inserted as
  // text and is not taken as a format.
  ASSERT_EQ(SetGameProgram(store.Table(), "Doom", "doom%s.exe"), TableResult::kDone);
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Game()), "Game program: doom%s.exe");
  // The item's text differs in case from the table's "Doom" and must still find the same row.
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), TreeItemInfo{TreeItemKind::kGame, "DOOM", ""}),
            "Game program: doom%s.exe");
  // A player's item keeps the general help even though its game names a program.
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Ann()), fake.texts[12]);
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Root()), fake.texts[12]);
}

TEST_F(SessionTest, HoverHelpOfAGameShowsItsKeyTimingUnlessStandard) {
  fake.texts[12] = "Select the game profile you want to edit .";
  fake.texts[62] = "Game program: %s";
  fake.texts[65] = "Key timing: games at 60 frames a second";
  fake.texts[66] = "Key timing: games at 30 frames a second";
  // A timing without a program gives the timing line alone, with no empty program line before it.
  ASSERT_EQ(SetGameKeyTiming(store.Table(), "Doom", KeyTiming::kFrames30), TableResult::kDone);
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Game()), fake.texts[66]);
  ASSERT_EQ(SetGameProgram(store.Table(), "Doom", "doom.exe"), TableResult::kDone);
  // With both set, the program comes first and a line break separates the two.
  ASSERT_EQ(SetGameKeyTiming(store.Table(), "Doom", KeyTiming::kFrames60), TableResult::kDone);
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Game()),
            "Game program: doom.exe\nKey timing: games at 60 frames a second");
  // Going back to the standard timing removes its line again, and the program line stays without a
  // trailing break.
  ASSERT_EQ(SetGameKeyTiming(store.Table(), "Doom", KeyTiming::kStandard), TableResult::kDone);
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Game()), "Game program: doom.exe");
  EXPECT_EQ(TreeItemHoverText(fake, store.Table(), Ann()), fake.texts[12]);
}

}  // namespace
