// Creates the font of a skinned control for the current language.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/skin/skin_style.h"
#include "editor/win32/framework/gdi_object.h"

// At the display's scale `dpi`.
bool CreateSkinFont(CFont& font, SkinFontUse use, std::uint32_t language, UINT dpi = kDesignDpi);
// The same for a choice whose height the control has changed.
bool CreateSkinFont(CFont& font, const SkinFontChoice& choice);
