/*
 * Turns raw set-1 scan code bytes into readable text. KeyNames walks a pass and folds each 0xE0
 * into the byte after it, and KeyName clears the break bit and looks the code up. Plain codes
 * index an array directly, while extended ones are searched for in a short list. Whatever neither
 * table names goes through Unknown, so every key leaves some text behind.
 */
#include "simulator/key_names.h"

#include <cstdio>

namespace {

// Set-1 make codes 0x00-0x58, eight to a row; an empty entry has no name.
// clang-format off
constexpr const char* kPlainNames[0x59] = {
    "",       "Esc",   "1",     "2",      "3",        "4",         "5",          "6",     // 00
    "7",      "8",     "9",     "0",      "-",        "=",         "Backspace",  "Tab",   // 08
    "Q",      "W",     "E",     "R",      "T",        "Y",         "U",          "I",     // 10
    "O",      "P",     "[",     "]",      "Enter",    "Ctrl",      "A",          "S",     // 18
    "D",      "F",     "G",     "H",      "J",        "K",         "L",          ";",     // 20
    "'",      "`",     "Shift", "\\",     "Z",        "X",         "C",          "V",     // 28
    "B",      "N",     "M",     ",",      ".",        "/",         "RShift",     "Num*",  // 30
    "Alt",    "Space", "CapsLock", "F1",  "F2",       "F3",        "F4",         "F5",    // 38
    "F6",     "F7",    "F8",    "F9",     "F10",      "NumLock",   "ScrollLock", "Num7",  // 40
    "Num8",   "Num9",  "Num-",  "Num4",   "Num5",     "Num6",      "Num+",       "Num1",  // 48
    "Num2",   "Num3",  "Num0",  "Num.",   "SysRq",    "",          "<>",         "F11",   // 50
    "F12",                                                                               // 58
};
// clang-format on

struct ExtendedName {
  std::uint8_t code;
  const char* name;
};

// Keys that arrive as 0xE0 followed by their code.
constexpr ExtendedName kExtendedNames[] = {
    {0x10, "PrevTrack"}, {0x19, "NextTrack"}, {0x1C, "NumEnter"},  {0x1D, "RCtrl"},
    {0x20, "Mute"},      {0x22, "PlayPause"}, {0x24, "StopMedia"}, {0x2E, "VolumeDown"},
    {0x30, "VolumeUp"},  {0x32, "WebHome"},   {0x35, "Num/"},      {0x37, "PrtSc"},
    {0x38, "RAlt"},      {0x46, "Break"},     {0x47, "Home"},      {0x48, "Up"},
    {0x49, "PgUp"},      {0x4B, "Left"},      {0x4D, "Right"},     {0x4F, "End"},
    {0x50, "Down"},      {0x51, "PgDn"},      {0x52, "Insert"},    {0x53, "Delete"},
    {0x5B, "LWin"},      {0x5C, "RWin"},      {0x5D, "Menu"},      {0x5E, "Power"},
    {0x5F, "Sleep"},     {0x63, "Wake"},
};

std::string Unknown(std::uint8_t code, bool extended) {
  // The longest text, such as "?E0:5A", takes six characters and the terminator, so eight bytes
  // are enough.
  char text[8];
  std::snprintf(text, sizeof text, extended ? "?E0:%02X" : "?%02X", code);
  return text;
}

}  // namespace

std::string KeyName(std::uint8_t code, bool extended) {
  // Press and release share one name: 0x9D becomes 0x1D, "Ctrl". Unknown codes are therefore shown
  // as make codes too.
  const std::uint8_t make = code & 0x7F;
  if (!extended) {
    // The bound comes first because `make` can reach 0x7F while the array ends at 0x58. Holes
    // inside it, such as 0x55, hold "" and also fall through.
    if (make < sizeof kPlainNames / sizeof kPlainNames[0] && kPlainNames[make][0] != '\0') {
      return kPlainNames[make];
    }
    return Unknown(make, false);
  }
  for (const ExtendedName& entry : kExtendedNames) {
    if (entry.code == make) {
      return entry.name;
    }
  }
  return Unknown(make, true);
}

std::string KeyNames(const std::uint8_t* bytes, std::size_t count) {
  std::string names;
  for (std::size_t i = 0; i < count; ++i) {
    if (!names.empty()) {
      names += ' ';
    }
    if (bytes[i] != 0xE0) {
      names += KeyName(bytes[i], false);
    } else if (i + 1 < count) {
      // The increment consumes the code byte, so the loop does not name it again. A second 0xE0
      // counts as that code: E0 E0 gives "?E0:60".
      names += KeyName(bytes[++i], true);
    } else {
      names += "?E0";
    }
  }
  return names;
}
