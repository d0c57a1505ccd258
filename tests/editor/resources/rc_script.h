// A reader for the editor's resource script and resource.h, enough to check what they hold:
// string tables, menus, dialog controls, accelerators and the files named for bitmaps and icons.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RcMenuItem {
  int depth = 0;     // 0 = the menu's popups, 1 = their items, ...
  std::string kind;  // "POPUP", "MENUITEM" or "SEPARATOR"
  std::string text;  // unescaped
  long command = 0;  // MENUITEM only
  bool grayed = false;
};

struct RcControl {
  long id = 0;
  std::string klass;  // window class, or the statement (COMBOBOX, LTEXT, ...)
  std::string style;  // as written
  int x = 0, y = 0, width = 0, height = 0;
  std::string extendedStyle;
  std::string text;
};

struct RcDialog {
  std::string header;  // the statement line, e.g. "DIALOGEX 0, 0, 374, 254"
  std::string style;
  std::string caption;
  std::string windowClass;
  std::string font;
  std::vector<RcControl> controls;
};

struct RcAccelerator {
  std::string key;  // "C" for a letter, else the virtual-key name
  long command = 0;
  std::string flags;  // the remaining words, comma-separated as written
};

struct RcScript {
  std::map<long, std::string> strings;
  std::map<long, std::vector<RcMenuItem>> menus;
  std::map<long, RcDialog> dialogs;
  std::map<long, std::vector<RcAccelerator>> accelerators;
  std::map<long, std::string> bitmaps;  // ID -> file named in the script
  std::map<long, std::string> icons;
  std::vector<std::string> errors;  // lines that could not be read
};

// #define NAME value lines of a header; values are decimal or hexadecimal numbers.
std::map<std::string, long> ReadDefines(const std::string& path);

// Reads a script whose symbolic IDs are resolved with defines. A file that cannot be opened
// gives an empty script with one error.
RcScript ReadRcScript(const std::string& path, const std::map<std::string, long>& defines);

// Facts of an 8-bit DIB file, or ok = false with a reason.
struct BitmapFacts {
  bool ok = false;
  std::string reason;
  long width = 0, height = 0;
  int bitCount = 0;
  unsigned compression = 0;
  unsigned clrUsed = 0;
  unsigned colorCount = 0;  // biClrUsed, or 2^bitCount for up to 8 bits when it is 0
};
BitmapFacts ReadBitmapFacts(const std::string& path);

// The square sizes and bit depths of an icon file's images; empty when unreadable.
struct IconImage {
  int size = 0;
  int bitCount = 0;
};
std::vector<IconImage> ReadIconImages(const std::string& path);
