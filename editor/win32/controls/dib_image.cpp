/*
 * Finds bitmap resources in the program, makes palettes from their colour tables and draws them on
 * a device context. LoadDibPicture ties the first two steps together and leaves in a DibPicture
 * what DrawDibImage needs later. The pixels are not copied: a DibImage points into the resource
 * itself, and the colour table and the bits are found by offsets from its header. The scaled
 * loaders pick another resource number for the display's scale and fall back to the plain number.
 */
#include "editor/win32/controls/dib_image.h"

#include <cstdlib>

#include "editor/skin/dib_layout.h"
#include "editor/skin/dpi_scale.h"
#include "editor/win32/controls/skin_error.h"

namespace {

PixelRect ToPixelRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

DibImage LoadBitmapResource(WORD bitmapId) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceExA(module, RT_BITMAP, MAKEINTRESOURCEA(bitmapId),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (found == nullptr) {
    return nullptr;
  }
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) {
    return nullptr;
  }
  return static_cast<DibImage>(LockResource(loaded));
}

std::uint16_t DibColorCount(const BITMAPINFOHEADER& header) {
  return DibColorCount(header.biBitCount, header.biClrUsed);
}

BOOL MakeDibPalette(DibImage image, CPalette& palette) {
  if (image == nullptr) {
    return 0;
  }
  const std::uint16_t count = DibColorCount(*image);
  // No colour table counts as a failure here, so LoadDibPicture then reports the palette text,
  // although DrawDibImage can draw such an image without a palette.
  if (count == 0) {
    return 0;
  }
  // LOGPALETTE declares a single entry, so the size is worked out by hand: two WORDs, then 4 bytes
  // an entry, which makes 4 + 4 * 256 = 1028 bytes for 256 colours.
  const std::size_t bytes = sizeof(WORD) * 2 + sizeof(PALETTEENTRY) * count;
  auto* entries = static_cast<LOGPALETTE*>(std::calloc(1, bytes));
  if (entries == nullptr) {
    return 0;
  }
  entries->palVersion = 0x300;
  entries->palNumEntries = count;
  // The colour table starts where the header says it ends.
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(image) +
                                                       *reinterpret_cast<const DWORD*>(image));
  // The fields are copied one by one because RGBQUAD stores blue first and PALETTEENTRY red first;
  // a block copy would swap the two colours.
  for (std::uint16_t i = 0; i < count; ++i) {
    entries->palPalEntry[i].peRed = table[i].rgbRed;
    entries->palPalEntry[i].peGreen = table[i].rgbGreen;
    entries->palPalEntry[i].peBlue = table[i].rgbBlue;
    entries->palPalEntry[i].peFlags = 0;
  }
  const BOOL made = palette.CreatePalette(entries) ? TRUE : FALSE;
  std::free(entries);
  return made;
}

int DrawDibImage(HDC dc, const RECT& destination, DibImage image, const RECT& source,
                 const CPalette* palette) {
  if (image == nullptr) {
    return 0;
  }
  const DWORD headerSize = *reinterpret_cast<const DWORD*>(image);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(image);
  const void* bits =
      reinterpret_cast<const BYTE*>(image) + DibBitsOffset(headerSize, DibColorCount(*image));

  HPALETTE previous = nullptr;
  if (palette != nullptr && palette->GetSafeHandle() != nullptr) {
    // TRUE selects it as a background palette, so drawing a control does not take over the system
    // palette from other windows.
    previous = SelectPalette(dc, palette->GetSafeHandle(), TRUE);
    RealizePalette(dc);
  }
  // COLORONCOLOR drops surplus lines when shrinking instead of combining their colours, which
  // would spoil palette pictures.
  SetStretchBltMode(dc, COLORONCOLOR);

  const DibBlitPlan plan =
      PlanDibBlit(ToPixelRect(destination), ToPixelRect(source), image->biHeight);
  const int width = destination.right - destination.left;
  const int height = destination.bottom - destination.top;
  int lines = 0;
  // The direct call copies pixel for pixel and takes its start and line count from the plan; the
  // stretching call is given the source rectangle itself.
  if (plan.direct) {
    lines = SetDIBitsToDevice(dc, destination.left, destination.top, width, height, plan.sourceX,
                              plan.sourceY, 0, plan.lines, bits, info, DIB_RGB_COLORS);
  } else {
    lines = StretchDIBits(dc, destination.left, destination.top, width, height, source.left,
                          source.top, source.right - source.left, source.bottom - source.top, bits,
                          info, DIB_RGB_COLORS, SRCCOPY);
  }
  // The caller's palette goes back into the DC, so that the picture's own is no longer selected
  // there and can be deleted or made again.
  if (previous != nullptr) {
    SelectPalette(dc, previous, TRUE);
  }
  return lines;
}

DibImage LoadScaledBitmapResource(WORD bitmapId, UINT dpi) {
  const WORD scaled = ScaledPictureId(bitmapId, static_cast<int>(dpi));
  // An unchanged number skips the first attempt, since the fallback below loads the same resource.
  DibImage image = scaled != bitmapId ? LoadBitmapResource(scaled) : nullptr;
  return image != nullptr ? image : LoadBitmapResource(bitmapId);
}

BOOL LoadScaledDibPicture(DibPicture& picture, WORD bitmapId, UINT dpi) {
  const WORD scaled = ScaledPictureId(bitmapId, static_cast<int>(dpi));
  // The scaled bitmap is looked up before LoadDibPicture is called, so that a missing one leads to
  // the plain picture and not to an error report.
  if (scaled != bitmapId && LoadBitmapResource(scaled) != nullptr) {
    return LoadDibPicture(picture, scaled);
  }
  return LoadDibPicture(picture, bitmapId);
}

BOOL LoadDibPicture(DibPicture& picture, WORD bitmapId) {
  picture.bitmapId = bitmapId;
  picture.image = LoadBitmapResource(bitmapId);
  if (picture.image == nullptr) {
    return ReportSkinError(kReadBitmapError);
  }
  picture.source = RECT{0, 0, picture.image->biWidth, picture.image->biHeight};
  if (!MakeDibPalette(picture.image, picture.palette)) {
    return ReportSkinError(kCreatePaletteError);
  }
  return TRUE;
}
