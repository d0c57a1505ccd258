/*
 * Checks the reader that takes the window and control rectangles out of a Windows dialog template.
 * Bytes assembles templates field by field in memory, one in the extended form and one in the
 * plain form. ReadDialogTemplate fills a TemplateLayout from them and returns 1, or returns 0 when
 * it refuses the data. FindTemplateControl then looks a control up by its id in that layout.
 */
#include "editor/skin/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Writes template bytes as the resource compiler lays them out.
class Bytes {
 public:
  // Low byte first, as Windows stores words; bits above the sixteenth are dropped.
  Bytes& Word(int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    return *this;
  }
  Bytes& Dword(std::uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
  // UTF-16 units closed by a zero word, so an empty text is the same single zero word that marks
  // an absent menu, class or title.
  Bytes& Text(const std::u16string& text) {
    for (const char16_t c : text) {
      Word(c);
    }
    return Word(0);
  }
  // The word 0xFFFF says that a number follows where a name could stand, as for a predefined
  // window class.
  Bytes& Number(int value) { return Word(0xFFFF).Word(value); }
  // Each control entry starts on a 4-byte boundary counted from the start of the template.
  Bytes& Align() {
    while (bytes.size() % 4 != 0) {
      bytes.push_back(0);
    }
    return *this;
  }
  Bytes& Rect(int x, int y, int cx, int cy) { return Word(x).Word(y).Word(cx).Word(cy); }
  std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kSetFont = 0x40;

// An extended template like the main window's: a class name, a font, three controls of which one
// carries creation data and one a class and title by name.
std::vector<std::uint8_t> ExtendedTemplate() {
  Bytes b;
  // The words 1 and 0xFFFF mark the extended form. Help id, extended style, style and control
  // count follow.
  b.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(0x90000000u | kSetFont).Word(3);
  b.Rect(0, 0, 374, 254).Word(0).Text(u"Zolvan_Game_Profile").Text(u"");
  // Point size, weight, italic with character set, and typeface. These fields are there only
  // because the style above includes kSetFont.
  b.Word(8).Word(400).Word(0).Text(u"MS Sans Serif");
  b.Align().Dword(0).Dword(0).Dword(0x5000000Bu).Rect(107, 4, 44, 12).Dword(301);
  b.Number(0x80).Text(u"").Word(0);
  b.Align().Dword(0).Dword(0x200).Dword(0x50010003u).Rect(258, 38, 110, 84).Dword(315);
  b.Text(u"SysListView32").Text(u"").Word(3);
  // Three bytes of creation data, as counted by the word before them. The reader has to skip them
  // and then the padding to reach the next control.
  b.bytes.insert(b.bytes.end(), {1, 2, 3});
  b.Align().Dword(0).Dword(0x20).Dword(0x5000000Bu).Rect(5, 118, 58, 8).Dword(318);
  b.Number(0x80).Text(u"Panel").Word(0);
  return b.bytes;
}

// The plain form, like the About window's, with no font.
std::vector<std::uint8_t> PlainTemplate() {
  Bytes b;
  // The plain form begins with the style itself. Without the kSetFont bit no font fields follow
  // the title.
  b.Dword(0x90800000u).Dword(0).Word(2).Rect(0, 0, 373, 246).Word(0).Word(0).Text(u"");
  // Here the style comes before the extended style and the id is one word, where the extended form
  // uses a Dword.
  b.Align().Dword(0x5001000Bu).Dword(0).Rect(313, 229, 53, 14).Word(341).Number(0x80).Text(u"");
  b.Word(0);
  // Both class and title are given by number, so the reader must not look for a closing zero in
  // either.
  b.Align().Dword(0x5000000Eu).Dword(0).Rect(0, 0, 373, 246).Word(339).Number(0x82).Number(7);
  b.Word(0);
  return b.bytes;
}

TEST(DialogTemplate, ReadsWindowAndControlRectangles) {
  struct Expected {
    int id;
    TemplateRect rect;
  };
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
    TemplateRect window;
    std::vector<Expected> controls;
  };
  const Row rows[] = {
      {"extended",
       ExtendedTemplate(),
       {0, 0, 374, 254},
       {{301, {107, 4, 44, 12}}, {315, {258, 38, 110, 84}}, {318, {5, 118, 58, 8}}}},
      {"plain",
       PlainTemplate(),
       {0, 0, 373, 246},
       {{341, {313, 229, 53, 14}}, {339, {0, 0, 373, 246}}}},
  };
  for (const Row& row : rows) {
    TemplateLayout layout;
    // The rectangles below mean something only after a successful read, so a refusal ends the
    // test.
    ASSERT_EQ(ReadDialogTemplate(row.bytes.data(), row.bytes.size(), layout), 1) << row.what;
    EXPECT_EQ(layout.window.cx, row.window.cx) << row.what;
    EXPECT_EQ(layout.window.cy, row.window.cy) << row.what;
    ASSERT_EQ(layout.count, static_cast<int>(row.controls.size())) << row.what;
    for (const Expected& e : row.controls) {
      const TemplateControl* found = FindTemplateControl(layout, e.id);
      ASSERT_NE(found, nullptr) << row.what << " " << e.id;
      EXPECT_EQ(found->rect.x, e.rect.x);
      EXPECT_EQ(found->rect.y, e.rect.y);
      EXPECT_EQ(found->rect.cx, e.rect.cx);
      EXPECT_EQ(found->rect.cy, e.rect.cy);
    }
    EXPECT_EQ(FindTemplateControl(layout, 999), nullptr);
  }
}

// A template cut anywhere is refused rather than read past its end.
TEST(DialogTemplate, RefusesCutTemplates) {
  for (const auto& bytes : {ExtendedTemplate(), PlainTemplate()}) {
    // Runs from no bytes to one short of the whole. Both templates end in the word that counts
    // creation data, so even the longest cut splits a field.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + size);
      TemplateLayout layout;
      EXPECT_EQ(ReadDialogTemplate(cut.data(), cut.size(), layout), 0) << size;
    }
  }
  // A null pointer is refused even when the size claims there are bytes.
  TemplateLayout layout;
  EXPECT_EQ(ReadDialogTemplate(nullptr, 10, layout), 0);
}

TEST(DialogTemplate, RefusesMoreControlsThanItHolds) {
  Bytes b;
  // The header announces one control more than a layout can hold.
  b.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(0).Word(kMaxTemplateControls + 1);
  b.Rect(0, 0, 10, 10).Word(0).Word(0).Word(0);
  TemplateLayout layout;
  EXPECT_EQ(ReadDialogTemplate(b.bytes.data(), b.bytes.size(), layout), 0);
}

}  // namespace
