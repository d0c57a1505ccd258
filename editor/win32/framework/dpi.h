// The display scale of a window, and laying a dialog out from its template at a scale: the
// template's rectangles through the one scaling rule of editor/skin/dpi_scale.h, whatever the
// dialog font and whatever the system would do on its own.
#pragma once

#include <windows.h>

#include "editor/win32/framework/gdi_object.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The dots per inch the window is drawn at: its monitor's for a per-monitor aware program, the
// system's for a system-aware one, 96 for one that is not aware.
UINT WindowDpi(HWND window);

// Tells the system not to scale the dialog's fonts or rectangles when its scale changes (Windows
// 10 1703 and later do that for per-monitor v2 dialogs): the dialog lays itself out.
void KeepOwnDialogLayout(HWND dialog);

// Moves and sizes the dialog and every control of template `templateId` to the template's
// rectangles at `dpi`. The window is centred on `suggested` (WM_DPICHANGED's rectangle) when
// given, else stays centred where it is. false when the template cannot be read.
bool LayOutDialog(HWND dialog, WORD templateId, UINT dpi, const RECT* suggested);

// The template's font ("MS Sans Serif", 8 point) at `dpi`, for the standard controls; at other
// scales than 100 % its outline face, "Microsoft Sans Serif", which takes every size.
bool CreateTemplateFont(CFont& font, UINT dpi, BYTE charset = DEFAULT_CHARSET);

// The character set of the system's code page (DEFAULT_CHARSET when it has none): a font asked
// for in it is one that has the letters of that system's texts (Japanese, Chinese, Cyrillic).
BYTE SystemCodePageCharset();
