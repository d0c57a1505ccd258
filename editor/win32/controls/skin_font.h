// Creates the font of a skinned control for the current language.
#pragma once

#include <cstdint>

#include "editor/skin/skin_style.h"
#include "editor/win32/framework/gdi_object.h"

bool CreateSkinFont(CFont& font, SkinFontUse use, std::uint32_t language);
// The same for a choice whose height the control has changed.
bool CreateSkinFont(CFont& font, const SkinFontChoice& choice);
