#include "editor/session/recovery_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/editor/session/session_fixture.h"

namespace {

// A macro of `steps` chords of one key each, a wait after the first.
TimedMacro Macro(int steps, std::uint8_t key, std::uint32_t waitMs) {
  TimedMacro m{};
  for (int i = 0; i < steps; ++i) {
    TimedStep& s = m.step[m.stepCount++];
    s.keys[s.keyCount++] = key;
    SetStepWaitMs(s, i == 0 ? waitMs : 0);
  }
  return m;
}

KeptEdits SampleEdits() {
  KeptEdits edits{};
  std::strcpy(edits.game, "Quake");
  std::strcpy(edits.player, "Ann");
  for (int i = 0; i < kButtonPanels; ++i) {
    std::snprintf(edits.panels[i].text, sizeof edits.panels[i].text, "Ctrl + %c ", 'A' + i);
    edits.panels[i].keys.totalKeys = static_cast<std::uint8_t>(2 + i);
    edits.panels[i].keys.stepKeys[0] = static_cast<std::uint8_t>(2 + i);
    for (int k = 0; k < 2 + i; ++k) {
      edits.panels[i].keys.keys[k] = static_cast<std::uint8_t>(0x1D + k);
    }
  }
  // Every mode somewhere in both sets.
  edits.modes.entry[0][1] = MakeModeEntry(ButtonMode::kHold);
  edits.modes.entry[0][2] = MakeModeEntry(ButtonMode::kRepeat, 100);
  edits.modes.entry[0][5] = MakeModeEntry(ButtonMode::kToggleHold);
  edits.modes.entry[1][0] = MakeModeEntry(ButtonMode::kToggleRepeat, 1000);
  edits.modes.entry[1][3] = MakeModeEntry(ButtonMode::kTap, 250);
  edits.hasMacros = true;
  edits.macros.present = 0x04;
  edits.macros.macro[2] = Macro(12, 0x1E, 500);
  edits.shifted.present = 0x21;
  edits.shifted.macro[0] = Macro(3, 0x30, 40);
  edits.shifted.macro[5] = Macro(1, 0x11, 0);
  return edits;
}

std::vector<std::uint8_t> FileOf(const KeptEdits& edits) {
  std::vector<std::uint8_t> bytes(kRecoveryFileMaxBytes);
  bytes.resize(BuildRecoveryFile(edits, bytes.data()));
  return bytes;
}

void Reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t crc = RecoveryChecksum(bytes.data(), offsetof(RecoveryRecord, checksum));
  for (int i = 0; i < 4; ++i) {
    bytes[offsetof(RecoveryRecord, checksum) + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
}

bool Same(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// A file as an earlier editor wrote it: the record alone, version 1, with the panels' holds.
std::vector<std::uint8_t> VersionOneFile(const KeptEdits& edits, std::uint32_t holds) {
  std::vector<std::uint8_t> bytes = FileOf(edits);
  bytes.resize(sizeof(RecoveryRecord));
  bytes[8] = 1;
  for (int i = 0; i < 4; ++i) {
    bytes[offsetof(RecoveryRecord, holds) + i] = static_cast<std::uint8_t>(holds >> (8 * i));
  }
  Reseal(bytes);
  return bytes;
}

TEST(RecoveryRecord, RoundTripKeepsEveryEdit) {
  const KeptEdits edits = SampleEdits();
  const std::vector<std::uint8_t> bytes = FileOf(edits);
  ASSERT_GT(bytes.size(), sizeof(RecoveryRecord));
  KeptEdits back;
  std::memset(&back, 0x77, sizeof back);
  ASSERT_TRUE(ParseRecoveryFile(bytes.data(), bytes.size(), back));
  EXPECT_STREQ(back.game, "Quake");
  EXPECT_STREQ(back.player, "Ann");
  for (int i = 0; i < kButtonPanels; ++i) {
    EXPECT_TRUE(Same(&back.panels[i], &edits.panels[i], sizeof(ButtonAssignment))) << i;
  }
  EXPECT_TRUE(Same(&back.modes, &edits.modes, sizeof edits.modes));
  EXPECT_TRUE(back.hasMacros);
  EXPECT_TRUE(Same(&back.macros, &edits.macros, sizeof edits.macros));
  EXPECT_TRUE(Same(&back.shifted, &edits.shifted, sizeof edits.shifted));
  // The record's first bytes and its numbers are fixed, little-endian; its holds are the first
  // set's hold and toggle hold, for a reader of the record alone.
  EXPECT_EQ(std::memcmp(bytes.data(), "KELMKEPT", 8), 0);
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[12] | bytes[13] << 8, 2166);
  EXPECT_EQ(bytes[offsetof(RecoveryRecord, holds)], 0x22);
  // The side data after it is the profile's own format, written beside the record's bytes.
  TimedMacroSet set{};
  ShiftSideData side{};
  ASSERT_TRUE(ParseSideData(bytes.data() + sizeof(RecoveryRecord),
                            bytes.size() - sizeof(RecoveryRecord), bytes.data(),
                            sizeof(RecoveryRecord), set, side));
  EXPECT_TRUE(side.hasModes);

  // Modes that only tap and hold, and no macros: the modes are kept all the same.
  KeptEdits plain = SampleEdits();
  plain.modes = ModesFromHoldButtons(0x01);
  plain.macros = TimedMacroSet{};
  plain.shifted = TimedMacroSet{};
  const std::vector<std::uint8_t> plainBytes = FileOf(plain);
  ASSERT_TRUE(ParseRecoveryFile(plainBytes.data(), plainBytes.size(), back));
  EXPECT_TRUE(Same(&back.modes, &plain.modes, sizeof plain.modes));
  EXPECT_EQ(back.macros.present, 0);
  EXPECT_EQ(back.shifted.present, 0);
}

TEST(RecoveryRecord, AFileOfAnEarlierEditorReadsAsItsHoldsWithoutMacros) {
  const std::vector<std::uint8_t> bytes = VersionOneFile(SampleEdits(), 0x22);
  ASSERT_EQ(bytes.size(), 2166u);
  KeptEdits back;
  std::memset(&back, 0x77, sizeof back);
  ASSERT_TRUE(ParseRecoveryFile(bytes.data(), bytes.size(), back));
  EXPECT_STREQ(back.player, "Ann");
  const ButtonModes holds = ModesFromHoldButtons(0x22);
  EXPECT_TRUE(Same(&back.modes, &holds, sizeof holds));
  EXPECT_FALSE(back.hasMacros);
  EXPECT_EQ(back.macros.present, 0);
  EXPECT_EQ(back.shifted.present, 0);
}

TEST(RecoveryRecord, NothingToKeepWithoutAGameAndAPlayer) {
  std::vector<std::uint8_t> out(kRecoveryFileMaxBytes);
  KeptEdits edits = SampleEdits();
  edits.player[0] = '\0';
  EXPECT_EQ(BuildRecoveryFile(edits, out.data()), 0u);
  edits = SampleEdits();
  edits.game[0] = '\0';
  EXPECT_EQ(BuildRecoveryFile(edits, out.data()), 0u);
  edits = SampleEdits();
  std::memset(edits.player, 'x', kNameBytes);  // no end inside the field
  EXPECT_EQ(BuildRecoveryFile(edits, out.data()), 0u);
  edits = SampleEdits();
  edits.modes.entry[1][2].mode = 9;  // no mode the player could choose
  EXPECT_EQ(BuildRecoveryFile(edits, out.data()), 0u);
}

TEST(RecoveryRecord, DamagedFilesReadAsNone) {
  const std::vector<std::uint8_t> good = FileOf(SampleEdits());
  constexpr std::size_t kSide = sizeof(RecoveryRecord);
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
    bool
        reseal;  // the record's checksum made to match, so that the check behind it is the one seen
  };
  const Case cases[] = {
      {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, false},
      {"the record alone", [](std::vector<std::uint8_t>& b) { b.resize(kSide); }, false},
      {"cut in the record", [](std::vector<std::uint8_t>& b) { b.resize(kSide - 1); }, false},
      {"cut in the side data", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }, false},
      {"one byte more", [](std::vector<std::uint8_t>& b) { b.push_back(0); }, false},
      {"longer than any file",
       [](std::vector<std::uint8_t>& b) { b.resize(kRecoveryFileMaxBytes + 1); }, false},
      {"a key byte flipped", [](std::vector<std::uint8_t>& b) { b[500] ^= 0x01; }, false},
      {"the checksum flipped",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, checksum)] ^= 0x80; }, false},
      {"a macro's byte flipped", [](std::vector<std::uint8_t>& b) { b[b.size() - 900] ^= 0x01; },
       false},
      {"all zero", [](std::vector<std::uint8_t>& b) { std::fill(b.begin(), b.end(), 0); }, false},
      {"another magic", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }, true},
      {"a later version", [](std::vector<std::uint8_t>& b) { b[8] = 3; }, true},
      {"version 1 with side data", [](std::vector<std::uint8_t>& b) { b[8] = 1; }, true},
      {"another size", [](std::vector<std::uint8_t>& b) { b[12] ^= 1; }, true},
      {"holds beyond the panels",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, holds)] |= 0x40; }, true},
      // The side data was written beside the record as it was: another record has other bytes.
      {"a panel changed under the side data",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, panels) + 2] ^= 0x01; }, true},
      {"holds other than the modes'",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, holds)] ^= 0x01; }, true},
      {"an empty player",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, player)] = 0; }, true},
      {"a game name without its end",
       [](std::vector<std::uint8_t>& b) {
         std::fill_n(b.begin() + offsetof(RecoveryRecord, game), kNameBytes, 'g');
       },
       true},
      {"a panel's text without its end",
       [](std::vector<std::uint8_t>& b) {
         std::fill_n(b.begin() + offsetof(RecoveryRecord, panels) + 3 * sizeof(ButtonAssignment),
                     kKeyTextBytes, 't');
       },
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    if (c.reseal) {
      Reseal(bytes);
    }
    KeptEdits edits;
    std::memset(&edits, 0x33, sizeof edits);
    EXPECT_FALSE(ParseRecoveryFile(bytes.data(), bytes.size(), edits)) << c.what;
    EXPECT_EQ(static_cast<unsigned char>(edits.game[0]), 0x33) << c.what << ": edits touched";
  }
  // Side data without its modes: a file this version never writes.
  KeptEdits edits = SampleEdits();
  std::vector<std::uint8_t> noModes(kRecoveryFileMaxBytes);
  std::memcpy(noModes.data(), good.data(), kSide);
  noModes[offsetof(RecoveryRecord, holds)] = 0;  // as the modes' absence would say
  Reseal(noModes);
  noModes.resize(kSide +
                 BuildSideData(edits.macros, noModes.data(), kSide, noModes.data() + kSide));
  EXPECT_FALSE(ParseRecoveryFile(noModes.data(), noModes.size(), edits));
  // The version 1 record still needs its own checks.
  std::vector<std::uint8_t> old = VersionOneFile(SampleEdits(), 0x40);
  EXPECT_FALSE(ParseRecoveryFile(old.data(), old.size(), edits)) << "holds beyond the panels";
  // The checksum is what zip files carry: "123456789" gives 0xCBF43926.
  const char nine[] = "123456789";
  EXPECT_EQ(RecoveryChecksum(reinterpret_cast<const std::uint8_t*>(nine), 9), 0xCBF43926u);
}

// From the store and back: both sets' macros and every mode, whichever set the panels show; a
// file of an earlier editor gives the first set's records and holds and leaves the rest as loaded.
TEST_F(SessionTest, KeptEditsComeBackIntoTheStoreAndThePanels) {
  SelectTreeItem(session, store, panels, Ann());
  KeptEdits edits = SampleEdits();
  std::strcpy(edits.game, "Doom");
  // The first set's timed macro plays for its panel's record.
  LegacyRecordOf(edits.macros.macro[2], edits.panels[2].keys);
  const std::vector<std::uint8_t> bytes = FileOf(edits);
  store.ClearSideChoices();
  KeptEdits back{};
  ASSERT_TRUE(ParseRecoveryFile(bytes.data(), bytes.size(), back));
  PutKeptEditsInStore(back, store);
  LoadPanels(store, panels);
  EXPECT_TRUE(Same(&store.CurrentModes(), &edits.modes, sizeof edits.modes));
  EXPECT_TRUE(Same(&store.CurrentMacros(), &edits.macros, sizeof edits.macros));
  EXPECT_TRUE(Same(&store.ShiftMacros(), &edits.shifted, sizeof edits.shifted));
  for (int i = 0; i < kButtonPanels; ++i) {
    EXPECT_TRUE(Same(&panels.shown[i], &edits.panels[i], sizeof(ButtonAssignment))) << i;
    EXPECT_TRUE(Same(&panels.modes[i], &edits.modes.entry[0][i], sizeof(ButtonModeEntry))) << i;
  }
  // Kept again from the store, the same bytes.
  KeptEdits again{};
  KeptEditsOfStore(store, again);
  EXPECT_EQ(FileOf(again), bytes);

  // An earlier editor's file: its records and holds; the shift set stays as loaded, and a loaded
  // macro whose record the file changed no longer plays.
  store.SetCurrentModes(edits.modes);
  const std::vector<std::uint8_t> old = VersionOneFile(SampleEdits(), 0x01);
  ASSERT_TRUE(ParseRecoveryFile(old.data(), old.size(), back));
  PutKeptEditsInStore(back, store);
  EXPECT_EQ(ModeOf(store.CurrentModes().entry[0][0]), ButtonMode::kHold);
  EXPECT_EQ(ModeOf(store.CurrentModes().entry[0][2]), ButtonMode::kTap);
  EXPECT_TRUE(
      Same(&store.CurrentModes().entry[1], &edits.modes.entry[1], sizeof edits.modes.entry[1]));
  EXPECT_EQ(store.CurrentMacros().present, 0) << "button 3's record is the file's now";
  EXPECT_TRUE(Same(&store.ShiftMacros(), &edits.shifted, sizeof edits.shifted));
}

TEST(StepsOnEndRequest, KeptOnceFromOutsideNeverAfterTheUsersAnswer) {
  struct Case {
    EndRequest request;
    bool changed, player, kept;
    bool keep, drop, end;
  };
  const Case cases[] = {
      // The user's own close asked about saving: nothing is kept whatever the answer.
      {EndRequest::kUserClose, true, true, false, false, false, false},
      // An update's stop signal or the agent: the edits are kept, the window ends as it would.
      {EndRequest::kOutsideClose, true, true, false, true, false, false},
      {EndRequest::kOutsideClose, false, true, false, false, false, false},
      {EndRequest::kOutsideClose, true, false, false, false, false, false},  // no player's edits
      // The session's question: kept before the answer; once only.
      {EndRequest::kSessionQuery, true, true, false, true, false, false},
      {EndRequest::kSessionQuery, true, true, true, false, false, false},
      {EndRequest::kSessionQuery, false, false, false, false, false, false},
      // The session ends: the window ends; kept now if the question never came.
      {EndRequest::kSessionEnds, true, true, true, false, false, true},
      {EndRequest::kSessionEnds, true, true, false, true, false, true},
      {EndRequest::kSessionEnds, false, false, false, false, false, true},
      // The end was cancelled: the edits are in the window, the file goes.
      {EndRequest::kSessionGoesOn, true, true, true, false, true, false},
      {EndRequest::kSessionGoesOn, true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    const EndSteps steps = StepsOnEndRequest(c.request, c.changed, c.player, c.kept);
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(steps.keep, c.keep) << "row " << row;
    EXPECT_EQ(steps.drop, c.drop) << "row " << row;
    EXPECT_EQ(steps.end, c.end) << "row " << row;
  }
}

}  // namespace
