#include "editor/win32/controls/skin_font.h"

#include <cstring>

namespace {

// The controls draw 8-bit text of the system's code page, which the platform reads in the code
// page of the font's character set: the Western set would show a Cyrillic text in Latin letters.
BYTE SystemCharset() {
  CHARSETINFO charset{};
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the code page is passed in the pointer's place
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(GetACP())), &charset,
                            TCI_SRCCODEPAGE)) {
    return ANSI_CHARSET;
  }
  return static_cast<BYTE>(charset.ciCharset);
}

}  // namespace

bool CreateSkinFont(CFont& font, SkinFontUse use, std::uint32_t language, UINT dpi) {
  return CreateSkinFont(font, ChooseSkinFont(use, language, static_cast<int>(dpi)));
}

bool CreateSkinFont(CFont& font, const SkinFontChoice& choice) {
  LOGFONTA logFont{};
  if (choice.iconTitleFont) {
    // The system's font covers the scripts that the named faces lack.
    if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof logFont, &logFont, 0)) {
      return false;
    }
    logFont.lfHeight = choice.height;
  } else {
    logFont.lfHeight = choice.height;
    logFont.lfWeight = choice.weight;
    logFont.lfItalic = choice.italic ? TRUE : FALSE;
    logFont.lfCharSet = choice.latinText ? ANSI_CHARSET : SystemCharset();
    logFont.lfOutPrecision = OUT_STRING_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH;
    std::strncpy(logFont.lfFaceName, choice.face, LF_FACESIZE - 1);
  }
  return font.CreateFontIndirect(logFont);
}
