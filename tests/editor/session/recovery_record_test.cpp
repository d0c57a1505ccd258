#include "editor/session/recovery_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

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
  edits.holds = 0x22;  // buttons 2 and 6
  return edits;
}

std::vector<std::uint8_t> Bytes(const RecoveryRecord& record) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(&record);
  return {begin, begin + sizeof record};
}

void Reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t crc = RecoveryChecksum(bytes.data(), offsetof(RecoveryRecord, checksum));
  for (int i = 0; i < 4; ++i) {
    bytes[offsetof(RecoveryRecord, checksum) + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
}

TEST(RecoveryRecord, RoundTripKeepsEveryEdit) {
  const KeptEdits edits = SampleEdits();
  RecoveryRecord record;
  ASSERT_TRUE(BuildRecoveryRecord(edits, record));
  KeptEdits back;
  std::memset(&back, 0x77, sizeof back);
  const std::vector<std::uint8_t> bytes = Bytes(record);
  ASSERT_TRUE(ParseRecoveryRecord(bytes.data(), bytes.size(), back));
  EXPECT_STREQ(back.game, "Quake");
  EXPECT_STREQ(back.player, "Ann");
  EXPECT_EQ(back.holds, 0x22u);
  for (int i = 0; i < kButtonPanels; ++i) {
    EXPECT_EQ(std::memcmp(&back.panels[i], &edits.panels[i], sizeof(ButtonAssignment)), 0) << i;
  }
  // The file's first bytes and its numbers are fixed, little-endian.
  EXPECT_EQ(std::memcmp(bytes.data(), "KELMKEPT", 8), 0);
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(bytes[12] | bytes[13] << 8, 2166);
}

TEST(RecoveryRecord, NothingToKeepWithoutAGameAndAPlayer) {
  RecoveryRecord record;
  KeptEdits edits = SampleEdits();
  edits.player[0] = '\0';
  EXPECT_FALSE(BuildRecoveryRecord(edits, record));
  edits = SampleEdits();
  edits.game[0] = '\0';
  EXPECT_FALSE(BuildRecoveryRecord(edits, record));
  edits = SampleEdits();
  std::memset(edits.player, 'x', kNameBytes);  // no end inside the field
  EXPECT_FALSE(BuildRecoveryRecord(edits, record));
}

TEST(RecoveryRecord, DamagedFilesReadAsNone) {
  RecoveryRecord record;
  ASSERT_TRUE(BuildRecoveryRecord(SampleEdits(), record));
  const std::vector<std::uint8_t> good = Bytes(record);
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
    bool reseal;  // the checksum made to match, so that the check behind it is the one seen
  };
  const Case cases[] = {
      {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, false},
      {"cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }, false},
      {"one byte more", [](std::vector<std::uint8_t>& b) { b.push_back(0); }, false},
      {"a key byte flipped", [](std::vector<std::uint8_t>& b) { b[500] ^= 0x01; }, false},
      {"the checksum flipped", [](std::vector<std::uint8_t>& b) { b.back() ^= 0x80; }, false},
      {"all zero", [](std::vector<std::uint8_t>& b) { std::fill(b.begin(), b.end(), 0); }, false},
      {"another magic", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }, true},
      {"another version", [](std::vector<std::uint8_t>& b) { b[8] = 2; }, true},
      {"another size", [](std::vector<std::uint8_t>& b) { b[12] ^= 1; }, true},
      {"holds beyond the panels",
       [](std::vector<std::uint8_t>& b) { b[offsetof(RecoveryRecord, holds)] = 0x40; }, true},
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
    EXPECT_FALSE(ParseRecoveryRecord(bytes.data(), bytes.size(), edits)) << c.what;
    EXPECT_EQ(static_cast<unsigned char>(edits.game[0]), 0x33) << c.what << ": edits touched";
  }
  // The checksum is what zip files carry: "123456789" gives 0xCBF43926.
  const char nine[] = "123456789";
  EXPECT_EQ(RecoveryChecksum(reinterpret_cast<const std::uint8_t*>(nine), 9), 0xCBF43926u);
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
