#include "editor/skin/dialog_template.h"

namespace {

constexpr std::uint32_t kSetFont = 0x40;    // DS_SETFONT
constexpr std::uint32_t kShellFont = 0x48;  // DS_SHELLFONT: DS_SETFONT | DS_FIXEDSYS

// Little-endian reads within the template; any read past its end fails the whole reading.
class Cursor {
 public:
  Cursor(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool Word(std::uint16_t& value) {
    if (!Has(2)) {
      return false;
    }
    value = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool Short(int& value) {
    std::uint16_t word = 0;
    if (!Word(word)) {
      return false;
    }
    value = static_cast<std::int16_t>(word);
    return true;
  }
  bool Dword(std::uint32_t& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (!Word(low) || !Word(high)) {
      return false;
    }
    value = low | static_cast<std::uint32_t>(high) << 16;
    return true;
  }
  bool Skip(std::size_t count) {
    if (!Has(count)) {
      return false;
    }
    at_ += count;
    return true;
  }
  // A string of UTF-16 units up to its terminating 0.
  bool SkipString() {
    std::uint16_t unit = 1;
    while (unit != 0) {
      if (!Word(unit)) {
        return false;
      }
    }
    return true;
  }
  // A name or a number: 0 for none, 0xFFFF and a number, else a string.
  bool SkipNameOrNumber() {
    std::uint16_t first = 0;
    if (!Word(first)) {
      return false;
    }
    if (first == 0) {
      return true;
    }
    if (first == 0xFFFF) {
      return Skip(2);
    }
    return SkipString();
  }
  // Controls start on a 4-byte boundary of the template.
  bool AlignDword() { return Skip((4 - at_ % 4) % 4); }
  bool Rect(TemplateRect& rect) {
    return Short(rect.x) && Short(rect.y) && Short(rect.cx) && Short(rect.cy);
  }

 private:
  bool Has(std::size_t count) const { return count <= size_ - at_; }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

int ReadDialogTemplate(const std::uint8_t* bytes, std::size_t size, TemplateLayout& layout) {
  layout = TemplateLayout{};
  if (bytes == nullptr) {
    return 0;
  }
  Cursor in(bytes, size);
  std::uint16_t version = 0;
  std::uint16_t signature = 0;
  if (!in.Word(version) || !in.Word(signature)) {
    return 0;
  }
  const bool extended = version == 1 && signature == 0xFFFF;
  Cursor header(bytes, size);
  std::uint32_t style = 0;
  std::uint32_t unused = 0;
  std::uint16_t count = 0;
  if (extended) {
    header = in;
    if (!header.Dword(unused) || !header.Dword(unused) || !header.Dword(style)) {
      return 0;
    }
  } else if (!header.Dword(style) || !header.Dword(unused)) {
    return 0;
  }
  if (!header.Word(count) || !header.Rect(layout.window) || count > kMaxTemplateControls) {
    return 0;
  }
  if (!header.SkipNameOrNumber() || !header.SkipNameOrNumber() || !header.SkipString()) {
    return 0;  // menu, class, title
  }
  if ((style & kSetFont) != 0 || (style & kShellFont) == kShellFont) {
    // Point size; the extended form adds weight, italic and character set.
    if (!header.Skip(extended ? 6 : 2) || !header.SkipString()) {
      return 0;
    }
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    TemplateControl& control = layout.controls[i];
    if (!header.AlignDword()) {
      return 0;
    }
    if (extended) {
      std::uint32_t id = 0;
      if (!header.Skip(12) || !header.Rect(control.rect) || !header.Dword(id)) {
        return 0;  // help id, extended style, style
      }
      control.id = static_cast<std::int32_t>(id);
    } else {
      std::uint16_t id = 0;
      if (!header.Skip(8) || !header.Rect(control.rect) || !header.Word(id)) {
        return 0;  // style, extended style
      }
      control.id = static_cast<std::int16_t>(id);
    }
    std::uint16_t extra = 0;
    if (!header.SkipNameOrNumber() || !header.SkipNameOrNumber() || !header.Word(extra) ||
        !header.Skip(extra)) {
      return 0;  // class, title, creation data
    }
  }
  layout.count = count;
  return 1;
}

const TemplateControl* FindTemplateControl(const TemplateLayout& layout, int id) {
  for (int i = 0; i < layout.count; ++i) {
    if (layout.controls[i].id == id) {
      return &layout.controls[i];
    }
  }
  return nullptr;
}
