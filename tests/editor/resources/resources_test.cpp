// Checks the editor's resource script, resource.h and pictures against what the editor loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/skin/dpi_scale.h"
#include "editor/win32/res/resource.h"
#include "tests/editor/resources/rc_script.h"

namespace {

// Directory of the resource files, given as a string macro by the build. It has no trailing slash,
// so code that joins a file name to it adds one.
const std::string kRes = EDITOR_RES_DIR;
// Index of each language the script must hold; an ID in the script is the index times
// EDITOR_LANGUAGE_ID_STEP plus a base ID. There is no index 10, so a string numbered for it would
// be reported as stray.
const long kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
// Base IDs of the strings that every language must have. A new string has to be added here too, or
// EveryLanguageHasEveryStringAndNoOthers reports it as stray. Entries such as IDS_INPUT_DPAD_UP +
// 1 stand for runs of consecutive IDs that are reached from the first one.
const long kStringIds[] = {IDS_APP_TITLE,
                           IDS_WARNING_CAPTION,
                           IDS_WELCOME,
                           IDS_HINT_FILE,
                           IDS_HINT_EDIT,
                           IDS_HINT_MINIMIZE,
                           IDS_HINT_CLOSE,
                           IDS_HINT_HELP,
                           IDS_HINT_CONTROLLER_LIST,
                           IDS_HINT_GAME_TREE,
                           IDS_HINT_PANELS,
                           IDS_SAVE_QUESTION,
                           IDS_SETTINGS_CAPTION,
                           IDS_DRIVER_NOT_LOADED,
                           IDS_CANNOT_OPEN,
                           IDS_ERROR_CAPTION,
                           IDS_CANNOT_CREATE,
                           IDS_FILE_NOT_IN_GAME,
                           IDS_NONE,
                           IDS_RECORDING_PROMPT,
                           IDS_GAME_LABEL,
                           IDS_CONTROLLER_LABEL,
                           IDS_HELP_CAPTION,
                           IDS_FILE_CAPTION,
                           IDS_EDIT_CAPTION,
                           IDS_OK_CAPTION,
                           IDS_LIST_FULL,
                           IDS_KEPT_ENTRIES,
                           IDS_KEPT_EMPTY_NAME,
                           IDS_KEPT_RESERVED_NAME,
                           IDS_KEPT_NOT_A_FILE_NAME,
                           IDS_KEPT_SAME_PLAYER,
                           IDS_KEPT_TOO_MANY_PLAYERS,
                           IDS_KEPT_SAME_GAME,
                           IDS_KEPT_TOO_MANY_GAMES,
                           IDS_HINT_GAME_PROGRAM,
                           IDS_PROGRAM_DIALOG_TITLE,
                           IDS_PROGRAM_FILTER,
                           IDS_HINT_KEY_TIMING_60,
                           IDS_HINT_KEY_TIMING_30,
                           IDS_HOLD_MARK,
                           IDS_PRESS_INPUT_FOR,
                           IDS_INPUT_BUTTON,
                           IDS_INPUT_LEFT_TRIGGER,
                           IDS_INPUT_RIGHT_TRIGGER,
                           IDS_INPUT_DPAD_UP,
                           IDS_INPUT_DPAD_UP + 1,
                           IDS_INPUT_DPAD_UP + 2,
                           IDS_INPUT_DPAD_UP + 3,
                           IDS_INPUT_AXIS,
                           IDS_INPUT_NONE,
                           IDS_XBOX_CONTROLLER,
                           IDS_CONTROLLER_ABSENT,
                           IDS_PROGRAMMABLE_BUTTON,
                           IDS_CONTROLLER_INPUTS_HINT,
                           IDS_CONTROLLER_INPUTS_TITLE,
                           IDS_LEFT_STICK_LEFT,
                           IDS_LEFT_STICK_LEFT + 1,
                           IDS_LEFT_STICK_LEFT + 2,
                           IDS_LEFT_STICK_LEFT + 3,
                           IDS_RIGHT_STICK_LEFT,
                           IDS_RIGHT_STICK_LEFT + 1,
                           IDS_RIGHT_STICK_LEFT + 2,
                           IDS_RIGHT_STICK_LEFT + 3,
                           IDS_SHIFT_INPUT_LABEL,
                           IDS_PRESS_INPUT_FOR_SHIFT,
                           IDS_SHIFT_TOOK_BUTTON_INPUT,
                           IDS_BUTTON_TOOK_SHIFT_INPUT,
                           IDS_SHIFT_NOT_SAVED,
                           IDS_OTHER_ACCOUNT,
                           IDS_OTHER_ACCOUNT_ADVICE,
                           IDS_REST_ADD_GAME,
                           IDS_REST_ADD_PLAYER,
                           IDS_REST_SAVED_PLAYER,
                           IDS_REST_SAVED_GAME,
                           IDS_REST_SAVED_NO_GAME,
                           IDS_REST_RECORDED_UNSAVED,
                           IDS_REST_RECORDED_NOTHING,
                           IDS_REST_CHANGED_UNSAVED,
                           IDS_REST_RECORD_ON_A_PANEL,
                           IDS_NO_BROWSER,
                           IDS_RECOVERY_OFFER,
                           IDS_WAIT_CAPTION,
                           IDS_WAIT_PROMPT,
                           IDS_WAIT_STEP_LABEL,
                           IDS_WAIT_MS_LABEL,
                           IDS_WAIT_PLAYED,
                           IDS_WAIT_REFUSED,
                           IDS_TIMELINE_CAPTION,
                           IDS_TIMELINE_HEADER,
                           IDS_TIMELINE_WAIT,
                           IDS_TIMELINE_END,
                           IDS_TIMELINE_HELD,
                           IDS_TIMELINE_EMPTY,
                           IDS_MOUSE_LEFT,
                           IDS_MOUSE_LEFT + 1,
                           IDS_MOUSE_LEFT + 2,
                           IDS_MOUSE_LEFT + 3,
                           IDS_MOUSE_LEFT + 4,
                           IDS_WHEEL_UP,
                           IDS_WHEEL_DOWN,
                           IDS_INTERVAL_CAPTION,
                           IDS_INTERVAL_PROMPT,
                           IDS_INTERVAL_LABEL,
                           IDS_INTERVAL_PLAYED,
                           IDS_INTERVAL_REFUSED,
                           IDS_MODE_MARK_REPEAT,
                           IDS_MODE_MARK_TOGGLE,
                           IDS_MODE_MARK_TOGGLE_REPEAT,
                           IDS_MODE_NAME_HOLD,
                           IDS_MODE_NAME_REPEAT,
                           IDS_MODE_NAME_TOGGLE_HOLD,
                           IDS_MODE_NAME_TOGGLE_REPEAT,
                           IDS_TIMELINE_UNTIL_NEXT_PRESS,
                           IDS_SHIFTED,
                           IDS_SHIFTED_INPUT,
                           IDS_SHIFT_HOVER_INPUT,
                           IDS_SHIFT_HOVER_NO_INPUT,
                           IDS_SHIFT_SHOWN_INPUT,
                           IDS_SHIFT_SHOWN_NO_INPUT};

// Parses resource.h and the main script once and lets all tests read the same result. Parsing does
// not fail by itself: a script that cannot be opened comes back empty with one error.
// ScriptReadsWithoutErrors then prints that error, and the tests that call at() fail with an
// exception.
class EditorResources : public ::testing::Test {
 protected:
  // googletest calls this once, before the first test of the suite. The defines must be complete
  // before the script is read, because its symbolic IDs are resolved while reading.
  static void SetUpTestSuite() {
    // Kept for the whole suite, since PictureSetsForEveryScale reads a second script with the same
    // names.
    defines_ = new std::map<std::string, long>(ReadDefines(kRes + "/resource.h"));
    // The resource compiler knows these from the platform headers.
    (*defines_)["IDOK"] = 1;
    (*defines_)["IDCANCEL"] = 2;
    (*defines_)["VS_VERSION_INFO"] = 1;
    // Must come after the three names added above, or the statements that use them would have no
    // number to resolve to.
    script_ = new RcScript(ReadRcScript(kRes + "/kelmar.rc", *defines_));
  }
  // Runs once, after the suite's last test. References taken from rc() must not outlive it.
  static void TearDownTestSuite() {
    delete script_;
    delete defines_;
  }
  // Read-only access, so that no test can change what later tests see. It is valid only between
  // SetUpTestSuite and TearDownTestSuite.
  static const RcScript& rc() { return *script_; }

  // Static because googletest builds a new fixture object for each test, while the parsed data has
  // to last for the suite.
  static std::map<std::string, long>* defines_;
  static RcScript* script_;
};
// Static members that are not inline need one definition outside the class. They stay null until
// SetUpTestSuite fills them.
std::map<std::string, long>* EditorResources::defines_ = nullptr;
RcScript* EditorResources::script_ = nullptr;

// Turns a file name as written in the script into a path that can be opened from any working
// directory, as far as kRes itself can.
std::string ResPath(const std::string& file) {
  std::string path = kRes;
  path += '/';
  path += file;
  return path;
}

// Splits a style at its blanks, so "WS_POPUP | WS_VISIBLE" gives two words and the order in the
// script does not matter. The bars need blanks around them: "A|B" would stay one word and not
// match. A word written twice counts once.
std::set<std::string> StyleWords(const std::string& style) {
  std::set<std::string> words;
  std::istringstream in(style);
  std::string word;
  while (in >> word) {
    if (word != "|") {
      words.insert(word);
    }
  }
  return words;
}

// The key a menu text shows after its tab: "Ctrl+S" and "Strg+S" both name S.
std::string ShortcutKey(const std::string& text) {
  // The tab separates a menu text from its shortcut. A text without one has no shortcut and gives
  // an empty string, which also compares equal between languages.
  size_t tab = text.find('\t');
  if (tab == std::string::npos) {
    return "";
  }
  std::string shortcut = text.substr(tab + 1);
  size_t plus = shortcut.rfind('+');
  // Keeps what follows the last plus: "Ctrl+S" gives "S", while "F1" has no plus and is returned
  // whole.
  return plus == std::string::npos ? shortcut : shortcut.substr(plus + 1);
}

// Adds one failure for each recorded error, so a single run lists all the unreadable lines. Look
// at this test first when others fail, as a line that was not read can also show up there as an
// absent item.
TEST_F(EditorResources, ScriptReadsWithoutErrors) {
  for (const std::string& e : rc().errors) {
    ADD_FAILURE() << e;
  }
}

// Checks both directions: each language and base ID must be in the script, and each string in the
// script must belong to such a pair. The first loop collects the expected IDs that the second one
// needs.
TEST_F(EditorResources, EveryLanguageHasEveryStringAndNoOthers) {
  std::set<long> expected;
  for (long language : kLanguages) {
    for (long base : kStringIds) {
      // With a step of 1000, language 2 and base 44 give 2044.
      long id = language * EDITOR_LANGUAGE_ID_STEP + base;
      expected.insert(id);
      auto it = rc().strings.find(id);
      // Stops the test here, because the next check dereferences the iterator.
      ASSERT_NE(it, rc().strings.end()) << "language " << language << " string " << base;
      EXPECT_FALSE(it->second.empty()) << id;
    }
  }
  for (const auto& [id, text] : rc().strings) {
    // A string is stray when its language index is not in kLanguages or its base ID is not in
    // kStringIds.
    EXPECT_TRUE(expected.count(id)) << "stray " << id;
  }
}

TEST_F(EditorResources, TitleAndNoneEndInABlankInEveryLanguage) {
  // The title scrolls with its blanks as the gap; a panel shows "None " without its last byte.
  for (long language : kLanguages) {
    for (long base : {IDS_APP_TITLE, IDS_NONE}) {
      const std::string& text = rc().strings.at(language * EDITOR_LANGUAGE_ID_STEP + base);
      // Two bytes at least, so that something is left in front of the final blank.
      EXPECT_GE(text.size(), 2u) << language << "/" << base;
      EXPECT_EQ(text.back(), ' ') << language << "/" << base;
    }
  }
}

// Compares byte for byte, so blanks before a full stop, doubled trailing blanks and unusual
// spellings are all part of what is fixed here. A change of wording in the script has to be made
// in this table too.
TEST_F(EditorResources, GivenTextsAreExact) {
  // English (index 0) and the two given translations of the recording prompt.
  const std::pair<long, const char*> given[] = {
      {1, "Zolvan Velmora  "},
      {3, "Zolvan Game Controller Settings Warning"},
      {5, "Welcome to Zolvan Velmora !"},
      {6, "Open file menu ."},
      {7, "Open edit menu ."},
      {8, "Make the window minimize ."},
      {9, "Close Zolvan Velmora ."},
      {10, "Open help menu ."},
      {11, "Select the Game Controller you want to set ."},
      {12, "Select the game profile you want to edit ."},
      {15, "Set Game Controller programmable buttons function ."},
      {17,
       "The current configuration is different from the old one!\n"
       "Do your want to save the new configuration?"},
      {28, "Zolvan Game Controller Settings"},
      {29, "Zolvan Game Controller driver has not been loaded !"},
      {39, "Cann't open"},
      {40, "Zolvan Game Controller Settings Error"},
      {41, "Cann't create"},
      {42, "The file cann't match the game !"},
      {43, "None "},
      {44, "Recording: Press 'Pause' key to stop recording!"},
      {47, "Game"},
      {48, "Game Controller "},
      {49, "Help"},
      {50, "File"},
      {51, "Edit"},
      {52, "OK"},
      {53, "No room to add: at most 20 games and 15 profiles per game !"},
      {2044, "Programmierung: Drücken Sie [Pause], um die Programmierung abzubrechen!"},
      {1044, "Enregistrement : Pressez la touche 'Pause' pour interrompre l'enregistrement!"},
  };
  for (const auto& [id, text] : given) {
    // The left side is a std::string, so this compares the characters and not the pointers. An ID
    // that is not in the script makes at() throw, which fails the test.
    EXPECT_EQ(rc().strings.at(id), text) << id;
  }
}

// What a menu entry must have in common in all languages. The text is left out because it is
// translated; it is checked separately.
struct MenuShape {
  int depth;
  char kind;  // 'P' popup, 'I' item, '-' separator
  long command;
  bool grayed;
  // Needed so that EXPECT_EQ can compare whole vectors of shapes.
  bool operator==(const MenuShape&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuShape. Without it a mismatch would be printed as raw bytes; with it a greyed Save reads
// "{depth 1 I 576 grey}".
void PrintTo(const MenuShape& s, std::ostream* os) {
  *os << "{depth " << s.depth << " " << s.kind << " " << s.command << (s.grayed ? " grey}" : "}");
}

// Reduces a parsed menu to its shapes, in the same order, so that one expected list serves all
// languages.
std::vector<MenuShape> Shape(const std::vector<RcMenuItem>& items) {
  std::vector<MenuShape> shape;
  for (const RcMenuItem& i : items) {
    // A kind that is neither POPUP nor SEPARATOR counts as an item. Popups and separators keep the
    // command 0 that RcMenuItem starts with.
    char kind = i.kind == "POPUP" ? 'P' : i.kind == "SEPARATOR" ? '-' : 'I';
    shape.push_back({i.depth, kind, i.command, i.grayed});
  }
  return shape;
}

// Builds the expected menu as one flat list in script order, where depth alone gives the nesting:
// an entry belongs to the nearest earlier popup that is one level higher. Each language's menu is
// then compared with that list as a whole.
TEST_F(EditorResources, MenusHaveTheSameItemsCommandsAndFlagsInEveryLanguage) {
  // These parts hold a popup at depth 1 with its items at depth 2, so they can be appended after
  // any popup of depth 0. File, Game and Game Controller share them, and a change here applies to
  // all three.
  const std::vector<MenuShape> add = {
      {1, 'P', 0, false}, {2, 'I', 571, false}, {2, 'I', 572, true}};
  const std::vector<MenuShape> remove = {
      {1, 'P', 0, false}, {2, 'I', 573, false}, {2, 'I', 574, true}, {2, 'I', 575, true}};
  std::vector<MenuShape> expected;
  // Takes a copy, so the shared parts stay unchanged and can be appended again.
  auto append = [&](std::vector<MenuShape> part) {
    expected.insert(expected.end(), part.begin(), part.end());
  };
  append({{0, 'P', 0, false}});  // File
  append(add);
  append(remove);
  // Save, Save As, the game's program and its key timing (a submenu of three choices).
  const std::vector<MenuShape> saveAndProgram = {
      {1, 'I', 576, true}, {1, 'I', 577, true}, {1, 'I', 593, true}, {1, 'I', 594, true},
      {1, 'P', 0, false},  {2, 'I', 595, true}, {2, 'I', 596, true}, {2, 'I', 597, true}};
  // First of two uses: the File menu and the Game right-click menu end their common part with
  // these entries. In File a separator and command 578 follow.
  append(saveAndProgram);
  append({{1, '-', 0, false}, {1, 'I', 578, false}});
  append({{0, 'P', 0, false},  // Edit
          {1, 'I', 579, true},
          {1, 'I', 580, true},
          {1, 'I', 589, true},
          {1, 'I', 581, false},
          {1, 'I', 583, true},
          {1, '-', 0, false}});
  // The modes: Tap, Hold keys while the button is held, Repeat..., Toggle hold, Toggle repeat...
  const std::vector<MenuShape> modes = {{1, 'I', 800, true},
                                        {1, 'I', 600, true},
                                        {1, 'I', 801, true},
                                        {1, 'I', 802, true},
                                        {1, 'I', 803, true}};
  append(modes);
  append({{0, 'P', 0, false}});  // Game, right click
  append(add);
  append(remove);
  append(saveAndProgram);
  append({{0, 'P', 0, false}});  // Game Controller, right click
  append(add);
  append(remove);
  append({{1, 'I', 581, false}, {1, 'I', 610, false}});  // Calibrate, Controller inputs
  append({{0, 'P', 0, false},                            // Settings, right click on a panel
          {1, 'I', 579, true},
          {1, 'I', 580, true},
          {1, 'I', 589, true},
          {1, 'I', 583, true},
          {1, '-', 0, false}});
  // A panel's macro: Wait after step..., Add mouse step (seven clicks, a separator, the wheel up
  // and down), Keep pauses when recording, Timeline..., a separator.
  append({{1, 'I', 700, true}, {1, 'P', 0, false}});
  // Seven consecutive commands, 701 to 707, all at depth 2 and so inside the popup appended just
  // before.
  for (long command = 701; command <= 707; ++command) {
    append({{2, 'I', command, false}});
  }
  append({{2, '-', 0, false}, {2, 'I', 708, false}, {2, 'I', 709, false}});
  append({{1, 'I', 710, false}, {1, 'I', 711, false}, {1, '-', 0, false}});
  append(modes);               // still the last items
  append({{0, 'P', 0, false},  // Help
          {1, 'I', 584, false},
          {1, '-', 0, false},
          {1, 'I', 32793, false},
          {1, 'I', 586, false}});

  // Language 0 has no offset, so the base ID is the English menu itself. It is the reference for
  // the shortcut keys below.
  const std::vector<RcMenuItem>& english = rc().menus.at(IDR_MAIN_MENU);
  for (long language : kLanguages) {
    long id = language * EDITOR_LANGUAGE_ID_STEP + IDR_MAIN_MENU;
    // Stops with the menu's ID in the message instead of letting at() throw on the next line.
    ASSERT_TRUE(rc().menus.count(id)) << "menu " << id;
    const std::vector<RcMenuItem>& menu = rc().menus.at(id);
    EXPECT_EQ(Shape(menu), expected) << "menu " << id;
    // Bounded by both sizes because the shape check above does not stop the test: a menu with an
    // entry too many or too few still gets here.
    for (size_t i = 0; i < menu.size() && i < english.size(); ++i) {
      // A separator has neither text nor shortcut.
      if (menu[i].kind == "SEPARATOR") {
        continue;
      }
      EXPECT_FALSE(menu[i].text.empty()) << id << " item " << i;
      // Only the key is compared, since the names of the modifier keys are translated. The
      // accelerator table checked in AcceleratorTable names these same keys, so a translated
      // letter would promise a shortcut that does something else.
      EXPECT_EQ(ShortcutKey(menu[i].text), ShortcutKey(english[i].text)) << id << " item " << i;
    }
  }
  // Each language's menu was found above, so an equal count means that the script holds no further
  // menu.
  EXPECT_EQ(rc().menus.size(), std::size(kLanguages));
  EXPECT_EQ(english[0].text, "&File ");
  // Entry 9 follows from the order above: File is 0, the add part takes 1 to 3, the remove part 4
  // to 7, Save is 8 and Save As 9.
  EXPECT_EQ(english[9].text, "Save   &As ...");
}

// Languages 6 and 12 must carry the same texts, so an edit to one has to be repeated in the other.
// The IDs are written out with a step of 1000: 6132 and 12132 are menu 132 of the two languages.
TEST_F(EditorResources, PortugueseTwelveIsSix) {
  for (long base : kStringIds) {
    EXPECT_EQ(rc().strings.at(12000 + base), rc().strings.at(6000 + base)) << base;
  }
  const auto& six = rc().menus.at(6132);
  const auto& twelve = rc().menus.at(12132);
  // Has to stop on a difference, because the loop uses one index for both menus.
  ASSERT_EQ(six.size(), twelve.size());
  for (size_t i = 0; i < six.size(); ++i) {
    EXPECT_EQ(six[i].text, twelve[i].text) << i;
  }
  EXPECT_EQ(rc().dialogs.at(6155).caption, rc().dialogs.at(12155).caption);
}

// The layout is the same in every language and only the texts differ, so one list of controls is
// filled with each language's texts in turn.
TEST_F(EditorResources, AddGameDialogInEveryLanguage) {
  struct Texts {
    int language;
    const char *caption, *label, *ok, *cancel, *hint;
  };
  // Language 8 has its own caption but English labels and buttons. Language 12 repeats the texts
  // of 6, as PortugueseTwelveIsSix also demands for strings and menus.
  const Texts texts[] = {
      {0, "Add Game", "Game Name:", "OK", "Cancel", "You can input a game name or select a game ."},
      {1, "Ajouter un Jeu", "Nom du jeu :", "OK", "Annuler",
       "Vous pouvez taper le nom d'un jeu, ou sélectionner un jeu existant."},
      {2, "Spiel Hinzufügen", "Spielname:", "OK", "Abbrechen",
       "Sie können einen Spielnamen eingeben, oder ein Spiel auswählen."},
      {3, "Aggiungi Gioco", "Nome gioco:", "OK", "Annulla",
       "Inserire un nome o selezionare un gioco."},
      {4, "Añadir un Juego", "Nombre:", "Aceptar", "Cancelar",
       "Introduzca el nombre de un juego o seleccione uno."},
      {5, "Добавить набор Игра ", "Название:", "OK", "Отменить",
       "Вы можете ввести название игры или выбрать игру."},
      {6, "Adicionar Jogo", "Nome:", "OK", "Cancelar",
       "Pode introduzir ou seleccionar o nome de um jogo."},
      {7, "Spel Toevoegen ", "Naam spel:", "OK", "Annuleren",
       "U kunt een naam invoeren voor het spel of een spel selecteren."},
      {8, "ゲ-ムを一つ増加して下さい!", "Game Name:", "OK", "Cancel",
       "You can input a game name or select a game ."},
      {9, "增加遊戲", "遊戲名稱：", "確定", "取消", "請輸入或選擇一個遊戲名稱。"},
      {11, "增加游戏名", "游戏名：", "确定", "取消", "请输入或选择一个游戏的名字。"},
      {12, "Adicionar Jogo", "Nome:", "OK", "Cancelar",
       "Pode introduzir ou seleccionar o nome de um jogo."},
  };
  for (const Texts& t : texts) {
    long id = t.language * EDITOR_LANGUAGE_ID_STEP + IDD_ADD_GAME;
    ASSERT_TRUE(rc().dialogs.count(id)) << id;
    const RcDialog& d = rc().dialogs.at(id);
    EXPECT_EQ(d.header, "DIALOG 0, 0, 198, 89") << id;
    EXPECT_EQ(d.caption, t.caption) << id;
    EXPECT_EQ(d.font, "8, \"MS Sans Serif\"") << id;
    // Looks only for these two words, so further styles are allowed here, unlike in the templates
    // compared as whole sets.
    EXPECT_TRUE(StyleWords(d.style).count("WS_CAPTION") && StyleWords(d.style).count("WS_SYSMENU"))
        << id;
    // One expected control, with the statement that creates it and its place in dialog units.
    struct Control {
      const char* statement;
      long id;
      int x, y, w, h;
      std::string text;
    };
    // Listed in script order, which for a Windows dialog is also the order in which controls are
    // created and tabbed through. IDs 1 and 2 are IDOK and IDCANCEL; -1 is shared by the labels
    // and the icon, so they can be told apart only by position.
    const Control expected[] = {
        // The label and the hint have room beyond the design's (a wider font must not cut them).
        {"COMBOBOX", 301, 56, 7, 135, 73, ""},        {"DEFPUSHBUTTON", 1, 28, 68, 50, 14, t.ok},
        {"PUSHBUTTON", 2, 141, 68, 50, 14, t.cancel}, {"LTEXT", -1, 7, 9, 47, 8, t.label},
        {"ICON", -1, 16, 34, 20, 20, "IDI_GAME"},     {"LTEXT", -1, 42, 40, 149, 20, t.hint},
    };
    // Must stop on a difference, since the loop below indexes the parsed controls by the expected
    // count.
    ASSERT_EQ(d.controls.size(), std::size(expected)) << id;
    for (size_t i = 0; i < std::size(expected); ++i) {
      const RcControl& c = d.controls[i];
      const Control& e = expected[i];
      EXPECT_EQ(c.klass, e.statement) << id << " #" << i;
      EXPECT_EQ(c.id, e.id) << id << " #" << i;
      EXPECT_EQ(std::make_tuple(c.x, c.y, c.width, c.height), std::make_tuple(e.x, e.y, e.w, e.h))
          << id << " #" << i;
      // For the ICON statement the text is the name of the icon as written, which is why
      // "IDI_GAME" is expected and not a number.
      EXPECT_EQ(c.text, e.text) << id << " #" << i;
    }
    // Control 0 is the combo box. Its style is compared as a whole set, so an added or dropped
    // word fails.
    EXPECT_EQ(StyleWords(d.controls[0].style),
              (std::set<std::string>{"CBS_DROPDOWN", "CBS_SORT", "WS_VSCROLL", "WS_TABSTOP"}));
  }
  // The dialog refers to the icon by name only, so its number is fixed here;
  // IconsHaveSmallAndLargeImages expects an icon with that number.
  EXPECT_EQ(IDI_GAME, 147);
}

// Wait after step: its controls in every language, and the texts the dialog and the timeline fill
// in with numbers hold each of their marks once.
TEST_F(EditorResources, WaitDialogAndTimelineTextsInEveryLanguage) {
  for (long language : kLanguages) {
    const long id = language * EDITOR_LANGUAGE_ID_STEP + IDD_WAIT_AFTER_STEP;
    ASSERT_TRUE(rc().dialogs.count(id)) << id;
    const RcDialog& d = rc().dialogs.at(id);
    EXPECT_FALSE(d.caption.empty()) << id;
    // IDs in script order, so the comparison below catches a control that was moved as well as one
    // that was added or dropped.
    std::vector<long> ids;
    for (const RcControl& c : d.controls) {
      ids.push_back(c.id);
    }
    // The last two are IDOK and IDCANCEL, so the buttons come after the fields in tab order.
    const std::vector<long> expected = {IDC_WAIT_PROMPT,
                                        IDC_WAIT_STEP_LABEL,
                                        IDC_WAIT_STEP,
                                        IDC_WAIT_MS_LABEL,
                                        IDC_WAIT_MS,
                                        IDC_WAIT_PLAYED,
                                        1L,
                                        2L};
    EXPECT_EQ(ids, expected) << id;
    const long step = language * EDITOR_LANGUAGE_ID_STEP;
    // Number of marks each text must hold, counted from %1: 2 means %1 and %2 but not %3, and 0
    // means none of the three.
    const struct {
      long base;
      int marks;
    } filled[] = {{IDS_WAIT_PROMPT, 1},   {IDS_WAIT_PLAYED, 3},  {IDS_TIMELINE_HEADER, 2},
                  {IDS_TIMELINE_WAIT, 1}, {IDS_TIMELINE_END, 0}, {IDS_MOUSE_LEFT, 0},
                  {IDS_WAIT_REFUSED, 0}};
    for (const auto& f : filled) {
      const std::string& text = rc().strings.at(step + f.base);
      for (int mark = 1; mark <= 3; ++mark) {
        const std::string tag = "%" + std::to_string(mark);
        const std::size_t at = text.find(tag);
        // True when the mark is there exactly if it should be. For the timeline header with 2
        // marks, %1 and %2 must be found and %3 must not.
        EXPECT_EQ(at != std::string::npos, mark <= f.marks) << step + f.base << " " << tag;
        // First and last position agree only if the mark occurs once. When it is absent both are
        // npos, so the check also holds for marks that are not expected.
        EXPECT_EQ(at, text.rfind(tag)) << step + f.base << " " << tag;
      }
    }
  }
}

// The interval of a repeating mode: its controls in every language, and the texts the dialog, the
// panels, the hover help and the timeline fill in with numbers hold each of their marks once.
TEST_F(EditorResources, IntervalDialogAndModeTextsInEveryLanguage) {
  for (long language : kLanguages) {
    const long id = language * EDITOR_LANGUAGE_ID_STEP + IDD_MODE_INTERVAL;
    ASSERT_TRUE(rc().dialogs.count(id)) << id;
    const RcDialog& d = rc().dialogs.at(id);
    // The same words stand in the dialog and in the string table, and this keeps the two from
    // drifting apart in any language.
    EXPECT_EQ(d.caption, rc().strings.at(language * EDITOR_LANGUAGE_ID_STEP + IDS_INTERVAL_CAPTION))
        << id;
    std::vector<long> ids;
    for (const RcControl& c : d.controls) {
      ids.push_back(c.id);
    }
    // Position matters beyond this check: the number field is third, and the style check below
    // picks it by index 2.
    const std::vector<long> expected = {
        IDC_INTERVAL_PROMPT, IDC_INTERVAL_LABEL, IDC_INTERVAL_MS, IDC_INTERVAL_PLAYED, 1L, 2L};
    EXPECT_EQ(ids, expected) << id;
    // ES_NUMBER makes the edit field accept only digits as they are typed.
    EXPECT_TRUE(StyleWords(d.controls[2].style).count("ES_NUMBER")) << id;
    const long step = language * EDITOR_LANGUAGE_ID_STEP;
    // Same meaning as in the wait dialog's test: marks run from %1 up to this count.
    const struct {
      long base;
      int marks;
    } filled[] = {{IDS_INTERVAL_PROMPT, 1},          {IDS_INTERVAL_PLAYED, 3},
                  {IDS_INTERVAL_REFUSED, 0},         {IDS_MODE_MARK_REPEAT, 1},
                  {IDS_MODE_MARK_TOGGLE, 0},         {IDS_MODE_MARK_TOGGLE_REPEAT, 1},
                  {IDS_MODE_NAME_HOLD, 0},           {IDS_MODE_NAME_REPEAT, 1},
                  {IDS_MODE_NAME_TOGGLE_HOLD, 0},    {IDS_MODE_NAME_TOGGLE_REPEAT, 1},
                  {IDS_TIMELINE_UNTIL_NEXT_PRESS, 0}};
    for (const auto& f : filled) {
      const std::string& text = rc().strings.at(step + f.base);
      // Needed for the texts with 0 marks, which would pass the mark checks below even if they
      // were empty.
      EXPECT_FALSE(text.empty()) << step + f.base;
      for (int mark = 1; mark <= 3; ++mark) {
        const std::string tag = "%" + std::to_string(mark);
        const std::size_t at = text.find(tag);
        EXPECT_EQ(at != std::string::npos, mark <= f.marks) << step + f.base << " " << tag;
        EXPECT_EQ(at, text.rfind(tag)) << step + f.base << " " << tag;
      }
    }
    // The three marks and the hold's are four different words in each language.
    const std::set<std::string> marks = {rc().strings.at(step + IDS_HOLD_MARK),
                                         rc().strings.at(step + IDS_MODE_MARK_REPEAT),
                                         rc().strings.at(step + IDS_MODE_MARK_TOGGLE),
                                         rc().strings.at(step + IDS_MODE_MARK_TOGGLE_REPEAT)};
    // Equal words fall together in the set, so two modes with the same mark would leave only 3.
    EXPECT_EQ(marks.size(), 4u) << language;
  }
}

// The Controller inputs dialog: the same controls in every language, its texts from the language's
// table, and the texts its code fills in with one number or name where they take one.
TEST_F(EditorResources, ControllerInputsDialogInEveryLanguage) {
  for (long language : kLanguages) {
    const long id = language * EDITOR_LANGUAGE_ID_STEP + IDD_CONTROLLER_INPUTS;
    ASSERT_TRUE(rc().dialogs.count(id)) << id;
    const RcDialog& d = rc().dialogs.at(id);
    EXPECT_FALSE(d.caption.empty()) << id;
    EXPECT_EQ(d.font, "8, \"MS Sans Serif\"") << id;
    std::vector<long> ids;
    for (const RcControl& c : d.controls) {
      ids.push_back(c.id);
      // Only buttons must have a text in the script; the other controls may be empty there.
      if (c.klass == "PUSHBUTTON" || c.klass == "DEFPUSHBUTTON") {
        EXPECT_FALSE(c.text.empty()) << id << " control " << c.id;
      }
    }
    // Builds the IDs in script order: the prompt, six rows of four controls, the four shift
    // controls, then the remaining buttons.
    std::vector<long> expected = {IDC_CI_PROMPT};
    for (long row = 0; row < 6; ++row) {
      // Each kind of control has its own run of consecutive IDs, but the script lists them row by
      // row. Row 2 is therefore IDC_CI_LABEL_1 + 2, IDC_CI_INPUT_1 + 2, IDC_CI_STATE_1 + 2 and
      // IDC_CI_SET_1 + 2.
      for (long first : {IDC_CI_LABEL_1, IDC_CI_INPUT_1, IDC_CI_STATE_1, IDC_CI_SET_1}) {
        expected.push_back(first + row);
      }
    }
    // The conversions to long are needed because a braced list in a for loop must have a single
    // element type, and 1L and 2L are already long.
    for (long last : {long{IDC_CI_SHIFT_LABEL}, long{IDC_CI_SHIFT_INPUT}, long{IDC_CI_SHIFT_STATE},
                      long{IDC_CI_SHIFT_SET}, long{IDC_CI_CLEAR}, long{IDC_CI_DEFAULTS}, 1L, 2L}) {
      expected.push_back(last);
    }
    EXPECT_EQ(ids, expected) << id;
    const long step = language * EDITOR_LANGUAGE_ID_STEP;
    for (long base :
         {IDS_PRESS_INPUT_FOR, IDS_INPUT_BUTTON, IDS_XBOX_CONTROLLER, IDS_PROGRAMMABLE_BUTTON,
          IDS_SHIFT_TOOK_BUTTON_INPUT, IDS_BUTTON_TOOK_SHIFT_INPUT}) {
      const std::string& text = rc().strings.at(step + base);
      // Holds for one %d and also for none, so the next check is needed to require that there is
      // one.
      EXPECT_EQ(text.find("%d"), text.rfind("%d")) << step + base;
      EXPECT_NE(text.find("%d"), std::string::npos) << step + base;
      // Rules out any other percent sign, such as a %s or a second number, for which a
      // printf-style call would expect one more argument.
      EXPECT_EQ(std::count(text.begin(), text.end(), '%'), 1) << step + base;
    }
    for (long base : {IDS_INPUT_AXIS, IDS_CONTROLLER_ABSENT, IDS_CONTROLLER_INPUTS_TITLE}) {
      const std::string& text = rc().strings.at(step + base);
      EXPECT_NE(text.find("%s"), std::string::npos) << step + base;
      // With %s found above, a single percent sign means that it occurs once and that nothing else
      // is to be filled in.
      EXPECT_EQ(std::count(text.begin(), text.end(), '%'), 1) << step + base;
    }
  }
}

// One expected control of a template that is compared in full. The style is a set because its
// order has no meaning, while the extended style is compared as one string and is empty when there
// is none.
struct TemplateControl {
  long id;
  const char* klass;
  int x, y, w, h;
  std::set<std::string> style;
  const char* extendedStyle;
};

// Compares a dialog's controls one by one in script order. It returns void because ASSERT_EQ
// leaves the function with a plain return; that ends only this helper, and the calling test goes
// on.
void ExpectControls(const RcDialog& d, const std::vector<TemplateControl>& expected) {
  ASSERT_EQ(d.controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const RcControl& c = d.controls[i];
    const TemplateControl& e = expected[i];
    // Reports the position, because the ID itself may be what is wrong. The checks after it report
    // the expected ID.
    EXPECT_EQ(c.id, e.id) << "#" << i;
    EXPECT_EQ(c.klass, e.klass) << e.id;
    EXPECT_EQ(std::make_tuple(c.x, c.y, c.width, c.height), std::make_tuple(e.x, e.y, e.w, e.h))
        << e.id;
    // Compares whole sets, so a style too many fails as well as one too few.
    EXPECT_EQ(StyleWords(c.style), e.style) << e.id;
    EXPECT_EQ(c.extendedStyle, e.extendedStyle) << e.id;
  }
}

// Fixes the main window's template down to each control. The script has to be changed together
// with this table.
TEST_F(EditorResources, MainDialogTemplate) {
  const RcDialog& d = rc().dialogs.at(IDD_MAIN_DIALOG);
  // The number is fixed besides the name, so that renumbering in resource.h does not go unnoticed.
  EXPECT_EQ(IDD_MAIN_DIALOG, 102);
  EXPECT_EQ(d.header, "DIALOGEX 0, 0, 374, 254");
  EXPECT_EQ(d.windowClass, "Zolvan_Game_Profile");
  EXPECT_EQ(d.caption, "");
  EXPECT_EQ(d.font, "8, \"MS Sans Serif\"");
  // Together 0x968A0B40: no caption bar and no sizing frame.
  EXPECT_EQ(StyleWords(d.style),
            (std::set<std::string>{"WS_POPUP", "WS_VISIBLE", "WS_CLIPSIBLINGS", "WS_CLIPCHILDREN",
                                   "WS_BORDER", "WS_SYSMENU", "WS_MINIMIZEBOX", "DS_CENTER",
                                   "DS_SETFOREGROUND", "DS_NOIDLEMSG", "DS_SETFONT"}));
  // The three button styles used below differ in how a control takes part in input: reachable with
  // the Tab key, left out of the tab order, or disabled.
  const std::set<std::string> button = {"BS_OWNERDRAW", "WS_TABSTOP"};
  const std::set<std::string> label = {"BS_OWNERDRAW"};
  const std::set<std::string> disabled = {"BS_OWNERDRAW", "WS_DISABLED"};
  const char* transparent = "WS_EX_TRANSPARENT";
  // The order is part of the check, as it decides creation and tab order. Button 331 covers x 10
  // to 246 and y 20 to 204 and stands before the buttons that overlap it, 317 to 324 and 820.
  ExpectControls(
      d, {
             {301, "Button", 107, 4, 44, 12, button, ""},
             {302, "Button", 155, 4, 44, 12, button, ""},
             {303, "Button", 202, 4, 44, 12, button, ""},
             {304, "Button", 334, 4, 14, 12, button, ""},
             {305, "Button", 352, 4, 13, 12, button, ""},
             {306, "Button", 7, 4, 98, 12, label, ""},
             {307, "Button", 258, 20, 110, 18, label, ""},
             {315,
              "SysListView32",
              258,
              38,
              110,
              84,
              {"LVS_ICON", "LVS_SINGLESEL", "LVS_SHOWSELALWAYS", "LVS_ALIGNLEFT", "WS_TABSTOP"},
              "WS_EX_CLIENTEDGE"},
             {308, "Button", 258, 127, 110, 18, label, ""},
             {314,
              "SysTreeView32",
              258,
              144,
              110,
              105,
              {"TVS_HASBUTTONS", "TVS_HASLINES", "TVS_LINESATROOT", "TVS_SHOWSELALWAYS",
               "TVS_DISABLEDRAGDROP", "WS_BORDER", "WS_TABSTOP"},
              "WS_EX_CLIENTEDGE"},
             {331, "Button", 10, 20, 236, 184, disabled, ""},
             {317, "Button", 5, 75, 58, 8, button, transparent},
             {318, "Button", 5, 118, 58, 8, button, transparent},
             {319, "Button", 5, 155, 58, 8, button, transparent},
             {320, "Button", 187, 74, 58, 8, button, transparent},
             {321, "Button", 187, 118, 58, 8, button, transparent},
             {322, "Button", 187, 155, 58, 8, button, transparent},
             {323, "Button", 187, 61, 58, 8, button, transparent},
             {324, "Button", 10, 61, 58, 8, button, transparent},
             {820, "Button", 150, 25, 94, 12, button, ""},
             {334, "Button", 10, 210, 236, 39, disabled, transparent},
         });
}

// Same kind of full comparison as MainDialogTemplate, for a dialog without a caption and without a
// system menu.
TEST_F(EditorResources, AboutTemplate) {
  const RcDialog& d = rc().dialogs.at(IDD_ABOUT_SPLASH);
  EXPECT_EQ(IDD_ABOUT_SPLASH, 162);
  EXPECT_EQ(d.header, "DIALOG 0, 0, 373, 246");
  EXPECT_EQ(d.caption, "");
  EXPECT_EQ(d.font, "8, \"MS Sans Serif\"");
  EXPECT_EQ(StyleWords(d.style), (std::set<std::string>{"DS_SETFONT", "DS_CENTER", "WS_POPUP",
                                                        "WS_VISIBLE", "WS_BORDER"}));
  // The picture, 339, has exactly the size of the dialog, 373 by 246, and stands after the two
  // buttons that lie within it.
  ExpectControls(d, {
                        {341, "Button", 313, 229, 53, 14, {"BS_OWNERDRAW", "WS_TABSTOP"}, ""},
                        {340, "Button", 166, 182, 170, 15, {"BS_OWNERDRAW", "WS_TABSTOP"}, ""},
                        {339, "Static", 0, 0, 373, 246, {"SS_BITMAP"}, ""},
                    });
}

// Commands such as 576, 579 and 580 are those of the menu items, so key and menu lead to the same
// action. 585 and 590 to 592 do not occur in the expected menus and are reached here by key alone.
TEST_F(EditorResources, AcceleratorTable) {
  ASSERT_TRUE(rc().accelerators.count(132));
  // Must be in script order, since whole vectors are compared. The flags are matched as one
  // string, so their order and the commas without blanks count too.
  const std::vector<std::tuple<std::string, long, std::string>> expected = {
      {"C", 580, "VIRTKEY,CONTROL,NOINVERT"}, {"E", 591, "VIRTKEY,ALT,NOINVERT"},
      {"F", 590, "VIRTKEY,ALT,NOINVERT"},     {"H", 592, "VIRTKEY,ALT,NOINVERT"},
      {"S", 576, "VIRTKEY,CONTROL,NOINVERT"}, {"T", 581, "VIRTKEY,CONTROL,NOINVERT"},
      {"V", 589, "VIRTKEY,CONTROL,NOINVERT"}, {"VK_DELETE", 585, "VIRTKEY,NOINVERT"},
      {"VK_F1", 584, "VIRTKEY,NOINVERT"},     {"X", 579, "VIRTKEY,CONTROL,NOINVERT"},
  };
  // Copied into tuples because these can be compared and printed without further code, which
  // RcAccelerator cannot.
  std::vector<std::tuple<std::string, long, std::string>> actual;
  for (const RcAccelerator& a : rc().accelerators.at(132)) {
    actual.emplace_back(a.key, a.command, a.flags);
  }
  EXPECT_EQ(actual, expected);
}

// Reads each picture named in the script, so the test covers both the script's entry and the file
// behind it.
TEST_F(EditorResources, BitmapsHaveTheirSizesAndColourCounts) {
  struct Expected {
    long id, width, height;
    unsigned colours;
  };
  // Number, width, height and colours. Picture 154 is the only one with fewer than the full 256
  // colours of 8 bits.
  const Expected table[] = {
      {136, 500, 380, 256}, {146, 228, 26, 256}, {147, 228, 26, 256},  {153, 79, 23, 256},
      {154, 79, 23, 242},   {161, 157, 26, 256}, {165, 560, 400, 256}, {166, 350, 54, 256},
      {167, 169, 33, 256},  {169, 22, 20, 256},  {172, 22, 20, 256},   {173, 66, 20, 256},
      {180, 354, 276, 256},
  };
  // Together with the lookup of each number below, this means that the script names these pictures
  // and no others.
  EXPECT_EQ(rc().bitmaps.size(), std::size(table));
  for (const Expected& e : table) {
    ASSERT_TRUE(rc().bitmaps.count(e.id)) << e.id;
    BitmapFacts f = ReadBitmapFacts(ResPath(rc().bitmaps.at(e.id)));
    // The other facts mean nothing when the file could not be read, so the test stops and gives
    // the reader's reason.
    ASSERT_TRUE(f.ok) << e.id << ": " << f.reason;
    EXPECT_EQ(f.width, e.width) << e.id;
    EXPECT_EQ(f.height, e.height) << e.id;  // positive: rows bottom-up
    EXPECT_EQ(f.bitCount, 8) << e.id;
    // 0 is BI_RGB, plain rows of pixels without run-length coding.
    EXPECT_EQ(f.compression, 0u) << e.id;
    EXPECT_EQ(f.colorCount, e.colours) << e.id;
  }
  // A count left at 0 in the header would be read as 2^8 = 256, so the 242 has to stand in the
  // file itself.
  EXPECT_EQ(ReadBitmapFacts(ResPath(rc().bitmaps.at(154))).clrUsed, 242u);
}

// Each picture again for 125, 150 and 200 %, under number + set * 1000: the size of the first
// set's at that scale (halves up), the same kind, so that the editor never stretches it by more
// than a small step.
TEST_F(EditorResources, PictureSetsForEveryScale) {
  // A separate script that holds only the further sets; it is read here because no other test
  // needs it.
  const RcScript scaled = ReadRcScript(kRes + "/scaled_pictures.rc", *defines_);
  // Set 0 is the main script's own, hence the minus one. With 13 pictures and three further scales
  // this makes 39.
  EXPECT_EQ(scaled.bitmaps.size(), rc().bitmaps.size() * (kPictureSetCount - 1));
  for (const auto& [id, file] : rc().bitmaps) {
    const BitmapFacts first = ReadBitmapFacts(ResPath(file));
    ASSERT_TRUE(first.ok) << id;
    // Starts at 1 because set 0 is the picture that the others are measured against.
    for (int set = 1; set < kPictureSetCount; ++set) {
      const long scaledId = id + set * kPictureSetIdStep;
      ASSERT_TRUE(scaled.bitmaps.count(scaledId)) << scaledId;
      const BitmapFacts f = ReadBitmapFacts(ResPath(scaled.bitmaps.at(scaledId)));
      ASSERT_TRUE(f.ok) << scaledId << ": " << f.reason;
      const int percent = kPictureSetPercent[set];
      // Adding 50 before the division rounds to the nearest pixel in whole numbers: a width of 22
      // at 125 % is (2750 + 50) / 100 = 28, where the exact value is 27.5.
      EXPECT_EQ(f.width, (first.width * percent + 50) / 100) << scaledId;
      EXPECT_EQ(f.height, (first.height * percent + 50) / 100) << scaledId;
      EXPECT_EQ(f.bitCount, 8) << scaledId;
      EXPECT_EQ(f.compression, 0u) << scaledId;
      // Compared with the first picture and not with 256, so the 242 colours of picture 154 must
      // be kept at each scale.
      EXPECT_EQ(f.colorCount, first.colorCount) << scaledId;
    }
  }
}

// Compares the set of sizes in each icon file and then the set of icon numbers, so neither an
// extra size nor an extra icon passes.
TEST_F(EditorResources, IconsHaveSmallAndLargeImages) {
  const std::set<long> ids = {130, 133, 147, 148, 174};
  std::set<long> listed;
  for (const auto& [id, file] : rc().icons) {
    listed.insert(id);
    // A set, so images of the same size in several bit depths count once.
    std::set<int> sizes;
    // An unreadable file gives no images, and the empty set then fails below with the file's name.
    for (const IconImage& image : ReadIconImages(ResPath(file))) {
      sizes.insert(image.size);
    }
    // The tree's 16 and the list's 32 pixels at 100, 125, 150 and 200 %.
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64})) << id << " " << file;
  }
  // Catches an icon that the script does not list, which the loop above would simply never visit.
  EXPECT_EQ(listed, ids);
}

}  // namespace
