// Pictures drawn straight from the program's bitmap resources (packed DIBs) through a palette
// made from their colour tables.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/win32/framework/gdi_object.h"

// A loaded bitmap resource: its header, followed by the colour table and the pixel bits. The
// resource belongs to the module and is never freed.
using DibImage = const BITMAPINFOHEADER*;

inline constexpr char kReadBitmapError[] = "---Read bitmap resource error---";
inline constexpr char kCreatePaletteError[] = "---Create DIB palette error---";

// The bitmap resource with that number (neutral language) of the program, or null.
DibImage LoadBitmapResource(WORD bitmapId);

std::uint16_t DibColorCount(const BITMAPINFOHEADER& header);

// Makes a logical palette from the image's colour table; 0 when the image is null, has no colour
// table or the palette cannot be made.
BOOL MakeDibPalette(DibImage image, CPalette& palette);

// Draws `source` of the image into `destination`: 1:1 when the sizes match, else scaled. Returns
// the scan lines drawn, 0 on failure or for a null image. palette may be null.
int DrawDibImage(HDC dc, const RECT& destination, DibImage image, const RECT& source,
                 const CPalette* palette);

// One picture of a control.
struct DibPicture {
  WORD bitmapId = 0;
  DibImage image = nullptr;
  CPalette palette;
  RECT source{0, 0, 0, 0};
};

// Loads the picture and makes its palette; failures are reported with the texts above. The
// image stays when only the palette fails.
BOOL LoadDibPicture(DibPicture& picture, WORD bitmapId);

// The bitmap of the picture set drawn for `dpi` (editor/skin/dpi_scale.h), or the first set's
// when that set lacks it.
DibImage LoadScaledBitmapResource(WORD bitmapId, UINT dpi);
// LoadDibPicture of that bitmap.
BOOL LoadScaledDibPicture(DibPicture& picture, WORD bitmapId, UINT dpi);
