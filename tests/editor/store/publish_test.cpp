#include "editor/store/publish.h"
#include "tests/support/code_macro_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "editor/store/button_panels.h"
#include "tests/editor/store/fake_editor_platform.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::ptrdiff_t kRecord = sizeof(PackedRecord);  // 91

// Cuts out record k, for example bytes 364 to 454 for record 4. The map must already be known to
// be long enough, as nothing is checked here.
Bytes Record(const Bytes& map, int k) {
  return Bytes(map.begin() + kRecord * k, map.begin() + kRecord * (k + 1));
}

// Fills the texts and leaves the key records zero, so a text byte that slipped into the published
// map would stand out among zeros.
ProfileFile WithTexts() {
  ProfileFile p{};
  for (ButtonAssignment& a : p.assignment) {
    std::strcpy(a.text, "Text that stays home ");
  }
  return p;
}

TEST(Publish, ExampleRecordByteForByte) {
  ProfileFile p = WithTexts();
  // Three keys in two steps, two and then one. In the record the total is byte 0, the ten step
  // counts are bytes 1 to 10, and the keys start at byte 11.
  p.assignment[4].keys = {3, {2, 1}, {0x1D, 0x2E, 0x3B}};
  FakeEditorPlatform fake;
  EXPECT_EQ(PublishAssignments(fake, p), 1);
  const Bytes map = fake.RegistryValue(kValueButtonMap);
  ASSERT_EQ(map.size(), 1274u);
  Bytes expected = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x1D, 0x2E, 0x3B};
  expected.resize(91, 0);
  EXPECT_EQ(Record(map, 4), expected);
  EXPECT_EQ(map, [&] {  // every other record is the (zero) key part of its assignment
    Bytes all(1274, 0);
    std::copy(expected.begin(), expected.end(), all.begin() + kRecord * 4);
    return all;
  }());
}

// The hold choices go beside the map, in the user's own hive, as a REG_DWORD of the panels' bits;
// the map itself is the same whatever they are.
TEST(Publish, HoldChoicesGoBesideTheMap) {
  ProfileFile p = WithTexts();
  p.assignment[4].keys = {1, {1}, {0x1E}};
  const struct {
    // Bits above the sixth button are dropped: 0xC1 is published as 0x01, while 0x21, the first
    // and sixth buttons, passes unchanged.
    std::uint32_t holds;
    Bytes value;
  } cases[] = {{0, {0, 0, 0, 0}}, {0x21, {0x21, 0, 0, 0}}, {0xC1, {0x01, 0, 0, 0}}};
  Bytes firstMap;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    FakeEditorPlatform fake;
    EXPECT_EQ(PublishAssignments(fake, p, c.holds), 1);
    EXPECT_EQ(fake.RegistryValue(kValueHoldButtons), c.value);
    EXPECT_FALSE(fake.HasRegistryValue(kValueHoldButtons, RegistryRoot::kLocalMachine));
    // The first row's map becomes the reference for the rows after it.
    if (firstMap.empty()) {
      firstMap = fake.RegistryValue(kValueButtonMap);
    }
    EXPECT_EQ(fake.RegistryValue(kValueButtonMap), firstMap);
  }
}

TEST(Publish, EveryAssignmentAndEveryKeyByteIsCarried) {
  ProfileFile p = WithTexts();
  for (int k = 0; k < kAssignments; ++k) {
    PackedRecord& r = p.assignment[k].keys;
    // The step counts have to add up to the total: five steps of 8 and one of 5 make 45.
    r.totalKeys = 45;
    for (int j = 0; j < 5; ++j) {
      r.stepKeys[j] = 8;
    }
    r.stepKeys[5] = 5;
    for (int i = 0; i < 45; ++i) {
      // Records start 50 apart, so the same position differs between records and a swapped record
      // shows: record 0 begins with 1, record 1 with 51. Larger values wrap at 256.
      r.keys[i] = static_cast<std::uint8_t>(k * 50 + i + 1);
    }
  }
  // Left uninitialised on purpose of the comparison below, which covers all 91 bytes of a record,
  // so the builder has to write the zero bytes too.
  std::uint8_t block[kButtonMapPublishedBytes];
  BuildButtonMapBlock(p, block);
  for (int k = 0; k < kAssignments; ++k) {
    EXPECT_EQ(std::memcmp(block + kRecord * k, &p.assignment[k].keys, 91), 0) << k;
  }
}

TEST(Publish, WritesEvenWithoutTheAgentAndNotifiesOnlyAnAgent) {
  const ProfileFile empty{};
  FakeEditorPlatform alone;
  PublishAssignments(alone, empty);
  EXPECT_EQ(alone.RegistryValue(kValueButtonMap), Bytes(1274, 0));
  // The user's own buttons: the machine's value, maybe another user's, is left alone.
  EXPECT_FALSE(alone.HasRegistryValue(kValueButtonMap, RegistryRoot::kLocalMachine));
  EXPECT_TRUE(alone.posts.empty());

  FakeEditorPlatform withAgent;
  withAgent.windows[kAgentWindowClass] = 42;
  withAgent.registryWriteError = 5;  // a failed write still notifies
  // The result is 1 although the registry write fails, so it can't be taken as proof that the map
  // was stored.
  EXPECT_EQ(PublishAssignments(withAgent, empty), 1);
  ASSERT_EQ(withAgent.posts.size(), 1u);
  EXPECT_EQ(withAgent.posts[0].window, 42u);
  EXPECT_EQ(withAgent.posts[0].message, WM_AGENT_RELOAD);
  EXPECT_EQ(withAgent.posts[0].wParam, 0u);
  EXPECT_EQ(withAgent.posts[0].lParam, 0);
}

class RecordingPanels : public ButtonPanels {
 public:
  void FitAssignment(int panel, const ButtonAssignment& a) override {
    log += "fit" + std::to_string(panel) + ":" + a.text + ";";
  }
  void GetAssignment(int panel, ButtonAssignment& a) const override {
    a = ButtonAssignment{};
    a.text[0] = static_cast<char>('a' + panel);
    a.keys.totalKeys = static_cast<std::uint8_t>(panel + 1);
  }
  void Repaint(int panel) override { log += "paint" + std::to_string(panel) + ";"; }
  ButtonModeEntry Mode(int panel) const override {
    return MakeModeEntry(panel == 2 ? ButtonMode::kHold : ButtonMode::kTap);
  }
  void SetMode(int panel, const ButtonModeEntry& mode) override {
    log += "mode" + std::to_string(panel) + ":" + std::to_string(mode.mode) + ";";
  }
  const MacroNames& Names() const override { return names; }
  CodeMacroNames names;
  std::string log;
};

TEST(Panels, ButtonsOneToSixAreAssignmentsFourToNine) {
  ProfileFile p = WithTexts();
  std::strcpy(p.name, "Keep");
  const ProfileFile before = p;
  RecordingPanels panels;
  StorePanelsInProfile(panels, p);
  for (int k = 0; k < kAssignments; ++k) {
    const bool panel = k >= 4 && k <= 9;
    const ButtonAssignment& expected = before.assignment[k];
    if (panel) {
      EXPECT_EQ(p.assignment[k].text[0], 'a' + (k - 4)) << k;
      // Panel k - 4 reports one key more than its number, hence k - 3: assignment 4 has 1 and
      // assignment 9 has 6.
      EXPECT_EQ(p.assignment[k].keys.totalKeys, k - 3) << k;
    } else {
      EXPECT_EQ(std::memcmp(&p.assignment[k], &expected, sizeof expected), 0) << k;
    }
  }
  EXPECT_STREQ(p.name, "Keep");

  for (int k = 0; k < kAssignments; ++k) {
    // Marks each assignment with the last digit of its index, so "fit0:a4" in the log shows that
    // panel 0 was given assignment 4.
    p.assignment[k].text[1] = static_cast<char>('0' + k % 10);
  }
  // Panels are all fitted before the first is repainted. No "hold" entry is expected, so loading a
  // profile leaves the hold choices alone.
  LoadPanelsFromProfile(p, panels);
  EXPECT_EQ(panels.log,
            "fit0:a4;fit1:b5;fit2:c6;fit3:d7;fit4:e8;fit5:f9;"
            "paint0;paint1;paint2;paint3;paint4;paint5;");
}

}  // namespace
