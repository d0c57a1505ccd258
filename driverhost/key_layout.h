// Which virtual key a forced scan code gets. The driver hands over scan codes as if typed, so the
// character is the business of the layout of the program that receives them (AZERTY, QWERTZ),
// never of the driver host's own: the layout asked is that of the thread owning the foreground
// window, once per pass.
#pragma once

#include <cstdint>

class KeyboardLayouts {
 public:
  using Layout = std::uintptr_t;  // the platform's layout handle
  // The layout of the thread that owns the foreground window (or the host's when none is in front).
  virtual Layout ForegroundLayout() = 0;
  // The virtual key of a make code in `layout`; `extended` asks for the 0xE0-prefixed key. 0 when
  // the layout has none.
  virtual std::uint16_t VirtualKey(std::uint8_t scanCode, bool extended, Layout layout) = 0;

 protected:
  ~KeyboardLayouts() = default;
};

// One key of a pass as the keyboard input takes it: the scan code decides where the platform
// honours scan codes; the virtual key, from the receiving program's layout, serves where it needs
// one beside the code.
struct KeyInput {
  std::uint16_t virtualKey;
  std::uint8_t scanCode;
  bool extended;
  bool keyUp;
  bool operator==(const KeyInput&) const = default;
};

// The keys of one pass, mapped in the layout that was in front when the pass began: the layout is
// asked once, so a pass never mixes two layouts.
class PassKeys {
 public:
  explicit PassKeys(KeyboardLayouts& layouts)
      : layouts_(layouts), layout_(layouts.ForegroundLayout()) {}
  // An extended key that the layout does not list under its 0xE0 form takes the plain code's key.
  KeyInput Make(std::uint8_t scanCode, bool extended, bool keyUp) const;

 private:
  KeyboardLayouts& layouts_;
  KeyboardLayouts::Layout layout_;
};
