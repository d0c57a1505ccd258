// The rectangles of a dialog template resource (DLGTEMPLATE or DLGTEMPLATEEX): the window's size
// and each control's place, in template units, read from the template itself so that the
// template stays the one statement of the layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/skin/dpi_scale.h"

inline constexpr int kMaxTemplateControls = 64;

struct TemplateControl {
  int id;
  TemplateRect rect;
};

struct TemplateLayout {
  TemplateRect window;  // x and y as the template gives them; cx, cy the client size
  int count;
  TemplateControl controls[kMaxTemplateControls];
};

// 1 when `bytes` hold a whole template of at most kMaxTemplateControls controls, else 0 (and
// `layout` is not to be used).
int ReadDialogTemplate(const std::uint8_t* bytes, std::size_t size, TemplateLayout& layout);

// The control with that id, or null.
const TemplateControl* FindTemplateControl(const TemplateLayout& layout, int id);
