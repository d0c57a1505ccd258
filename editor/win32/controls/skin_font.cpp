#include "editor/win32/controls/skin_font.h"

#include <cstring>

bool CreateSkinFont(CFont& font, SkinFontUse use, std::uint32_t language) {
  const SkinFontChoice choice = ChooseSkinFont(use, language);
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
    logFont.lfCharSet = ANSI_CHARSET;
    logFont.lfOutPrecision = OUT_STRING_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH;
    std::strncpy(logFont.lfFaceName, choice.face, LF_FACESIZE - 1);
  }
  return font.CreateFontIndirect(logFont);
}
