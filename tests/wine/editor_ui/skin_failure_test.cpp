// The skinned controls' failures and their diagnostics, and the bitmap routines on real
// device contexts.
#include <functional>
#include <string>
#include <vector>

#include "editor/win32/controls/dib_image.h"
#include "editor/win32/controls/skin_button.h"
#include "editor/win32/controls/skin_error.h"
#include "editor/win32/controls/skin_label.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/editor_ui_test_ids.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Tests the skinned button and label on their failure paths, then the bitmap routines behind them
// on a memory device context. The first test installs Record as the error sink, so each diagnostic
// a control emits lands in g_reports, where a table of calls compares it with the expected text.
// The second loads pictures from the resources, draws parts of one into a 32-bit surface and
// compares single pixels with those ImagePixel decodes straight from the resource's bytes.
std::vector<std::string> g_reports;

void Record(const char* text) {
  g_reports.emplace_back(text);
}

constexpr WORD kMissingBitmap = 9999;

WT_TEST(SkinFailuresReportTheirDiagnostic) {
  // The sink outlives this test, so the earlier one is kept and put back at the end.
  const SkinErrorSink previous = SetSkinErrorSink(&Record);
  CSkinButton button;
  CSkinLabel label;
  char text[256];
  struct Row {
    const char* label;
    std::function<BOOL()> call;
    BOOL result;
    const char* diagnostic;  // null: none
  };
  // The rows share one button and one label, so their order matters: the button's only successful
  // load comes after its failures, which lets the loop expect an empty caption until then and "OK"
  // afterwards.
  const Row rows[] = {
      {"button, true-colour normal picture",
       [&] { return button.LoadSkin(IDB_TEST_TRUE_COLOUR, IDB_OK_PUSHED, IDS_OK_CAPTION); }, 0,
       kCreatePaletteError},
      {"button, true-colour pushed picture",
       [&] { return button.LoadSkin(IDB_OK_NORMAL, IDB_TEST_TRUE_COLOUR, IDS_OK_CAPTION); }, 0,
       kCreatePaletteError},
      {"button, missing picture",
       [&] { return button.LoadSkin(IDB_OK_NORMAL, kMissingBitmap, IDS_OK_CAPTION); }, 0,
       kReadBitmapError},
      {"button, 242-colour picture",
       [&] { return button.LoadSkin(IDB_OK_NORMAL, IDB_OK_PUSHED, IDS_OK_CAPTION); }, 1, nullptr},
      {"label, true-colour picture", [&] { return label.LoadSkin(IDB_TEST_TRUE_COLOUR, 5); }, 0,
       kCreatePaletteError},
      {"label, missing picture", [&] { return label.LoadSkin(kMissingBitmap, 5); }, 0,
       kReadBitmapError},
      {"label, style 4", [&] { return label.SetFontStyle(4); }, 0, kInvalidParameterError},
      {"label, black", [&] { return label.SetColor(0); }, 0, kInvalidColorError},
      {"label, no text", [&] { return label.SetText(nullptr); }, 0, kCopyStringError},
      {"label, no buffer", [&] { return label.GetText(nullptr); }, 0, kCopyStringError},
      {"label, style 2", [&] { return label.SetFontStyle(2); }, 1, nullptr},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    g_reports.clear();
    WT_CHECK_EQ(row.call(), row.result);
    const std::vector<std::string> expected = row.diagnostic == nullptr
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{row.diagnostic};
    // Comparing the whole list also catches a diagnostic sent twice, or one sent by a call that
    // succeeds.
    WT_CHECK(g_reports == expected);
    // rfind with position 0 can match only at the start, so this is a prefix test that picks the
    // button rows.
    if (row.result == 0 && std::string(row.label).rfind("button", 0) == 0) {
      WT_CHECK_EQ(std::string(button.Caption()), std::string(""));  // no text after a failure
    }
  }
  WT_CHECK_EQ(std::string(button.Caption()), std::string("OK"));
  WT_CHECK(label.GetText(text) && text[0] == '\0');  // both label loads failed before the text

  // A refused style or colour leaves the label as it was.
  const HFONT font = label.Font();
  const COLORREF color = label.Color();
  label.SetFontStyle(7);
  label.SetColor(0);
  WT_CHECK(label.Font() == font);
  WT_CHECK_EQ(label.Color(), color);
  SetSkinErrorSink(previous);
}

// Works for 8-bit pictures with a positive height only: header, colour table and pixel indices lie
// one after another, and each pixel is one byte that indexes the table.
COLORREF ImagePixel(DibImage image, int x, int y) {
  const auto* table =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(image) + image->biSize);
  // A table entry takes 4 bytes, so 242 colours put the pixels 968 bytes after the table's start.
  const BYTE* bits = reinterpret_cast<const BYTE*>(table) + std::size_t{4} * DibColorCount(*image);
  // DIB rows are padded to a multiple of 4 bytes: a width of 53 gives a stride of 56.
  const int stride = (image->biWidth + 3) & ~3;
  const BYTE index = bits[(image->biHeight - 1 - y) * stride + x];  // rows bottom-up
  return RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

WT_TEST(PicturesDrawFromTheirResource) {
  DibImage image = LoadBitmapResource(IDB_CONTROLLER);
  WT_REQUIRE(image != nullptr);
  WT_CHECK_EQ(DibColorCount(*LoadBitmapResource(IDB_OK_PUSHED)), 242);

  CPalette palette;
  WT_REQUIRE(MakeDibPalette(LoadBitmapResource(IDB_OK_PUSHED), palette));
  // With no buffer given, the call returns the number of entries in the palette.
  WT_CHECK_EQ(GetPaletteEntries(palette.GetSafeHandle(), 0, 0, nullptr), 242u);
  CPalette none;
  WT_CHECK(!MakeDibPalette(LoadBitmapResource(IDB_TEST_TRUE_COLOUR), none));

  BITMAPINFO target{};
  // The negative height makes the surface top-down; 32 bits per pixel keep the table's colours
  // exact, so they can be compared for equality.
  target.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, surface);

  WT_CHECK_EQ(DrawDibImage(dc, RECT{0, 0, 10, 10}, nullptr, RECT{0, 0, 10, 10}, nullptr), 0);
  // A same-size part of the picture is copied 1:1 from the right rows.
  struct Row {
    const char* label;
    RECT source;
  };
  // Each source is 40 by 30, the size of the target, so nothing is stretched. For "inner", target
  // pixel (17, 11) must equal picture pixel (137, 111).
  const Row rows[] = {{"top left", {0, 0, 40, 30}},
                      {"inner", {120, 100, 160, 130}},
                      {"bottom", {200, 246, 240, 276}}};
  for (const Row& row : rows) {
    wt::Case c(row.label);
    WT_CHECK(DrawDibImage(dc, RECT{0, 0, 40, 30}, image, row.source, nullptr) != 0);
    GdiFlush();
    // Two opposite corners and an inner point show a shift by one row or column.
    for (const POINT p : {POINT{0, 0}, POINT{39, 29}, POINT{17, 11}}) {
      WT_CHECK_EQ(GetPixel(dc, p.x, p.y),
                  ImagePixel(image, row.source.left + p.x, row.source.top + p.y));
    }
  }
  // A bitmap still selected into a device context can't be deleted, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
}

}  // namespace
