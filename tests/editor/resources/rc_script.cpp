/*
 * Turns a resource script into plain data and checks picture files by their headers. ReadDefines
 * comes first, since its map gives ReadRcScript the numbers behind symbolic IDs. ReadRcScript
 * trims and filters the lines, then Reader walks them with one shared cursor, pos_, handing each
 * block to a method that consumes it up to its END. What cannot be read is added to the errors and
 * reading goes on. The bitmap and icon functions stand apart from this: each loads a whole file
 * and compares its fields with one another.
 */
#include "tests/editor/resources/rc_script.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/byte_words.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  // All-blank text has to leave here, because substr throws for a start of npos.
  if (b == std::string::npos) {
    return "";
  }
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits at commas outside string literals; each part trimmed.
std::vector<std::string> SplitArgs(const std::string& s) {
  std::vector<std::string> parts;
  std::string current;
  bool quoted = false;
  for (char c : s) {
    if (c == '"') {
      quoted = !quoted;  // a doubled quote toggles twice
    }
    if (c == ',' && !quoted) {
      parts.push_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // Blank input gives no parts, but after a comma the last part counts even when empty: "a," gives
  // "a" and "".
  if (!Trim(current).empty() || !parts.empty()) {
    parts.push_back(Trim(current));
  }
  return parts;
}

// The length test keeps a lone quote from counting as both ends. Unquote cuts one character off
// each end unseen, so callers ask this first.
bool IsLiteral(const std::string& token) {
  return token.size() >= 2 && token.front() == '"' && token.back() == '"';
}

std::string Unquote(const std::string& token) {
  std::string out;
  std::string body = token.substr(1, token.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"' && i + 1 < body.size() && body[i + 1] == '"') {
      out += '"';
      ++i;
    } else if (c == '\\' && i + 1 < body.size()) {
      char n = body[++i];
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return out;
}

// Splits "KEYWORD rest" at the first blank.
std::pair<std::string, std::string> Keyword(const std::string& line) {
  size_t space = line.find_first_of(" \t");
  if (space == std::string::npos) {
    return {line, ""};
  }
  return {line.substr(0, space), Trim(line.substr(space))};
}

bool ParseNumber(const std::string& token, long* value) {
  std::string t = token;
  // Outer parentheses come off pair by pair, so "(-1)" gives -1.
  while (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    t = Trim(t.substr(1, t.size() - 2));
  }
  if (t.empty()) {
    return false;
  }
  char* end = nullptr;
  // Base 0 reads 0x10 as 16. The end test then refuses names such as IDOK and numbers with a tail,
  // and *value stays as it was.
  long v = std::strtol(t.c_str(), &end, 0);
  if (*end != '\0') {
    return false;
  }
  *value = v;
  return true;
}

// Makes one pass over the trimmed lines. It keeps only a reference to the defines, so the map must
// outlive it, and Run moves the result out, so a reader serves for one run.
class Reader {
 public:
  Reader(std::vector<std::string> lines, const std::map<std::string, long>& defines)
      : lines_(std::move(lines)), defines_(defines) {}

  RcScript Run() {
    while (pos_ < lines_.size()) {
      // The cursor moves on before the dispatch, so a block method starts at the line after its
      // header.
      std::string line = lines_[pos_++];
      auto [first, rest] = Keyword(line);
      if (first == "LANGUAGE") {
        continue;
      }
      // This statement has no ID in front; the others read as ID, type and rest, as in "132 MENU".
      if (first == "STRINGTABLE") {
        ReadStrings();
        continue;
      }
      auto [type, args] = Keyword(rest);
      long id = 0;
      bool known = Resolve(first, &id);
      if (type == "MENU" && known) {
        ReadMenu(id);
      } else if ((type == "DIALOG" || type == "DIALOGEX") && known) {
        ReadDialog(id, rest);
      } else if (type == "ACCELERATORS" && known) {
        ReadAccelerators(id);
      } else if ((type == "BITMAP" || type == "ICON") && known && IsLiteral(args)) {
        (type == "BITMAP" ? script_.bitmaps : script_.icons)[id] = Unquote(args);
      } else if (type == "VERSIONINFO") {
        SkipBlock();
      } else {
        // An unknown type or ID ends here. Only this line has been consumed, so the lines of its
        // block are taken as statements next and may add errors of their own.
        Error(line);
      }
    }
    return std::move(script_);
  }

 private:
  bool Resolve(const std::string& token, long* value) const {
    if (ParseNumber(token, value)) {
      return true;
    }
    auto it = defines_.find(token);
    if (it == defines_.end()) {
      return false;
    }
    *value = it->second;
    return true;
  }

  // An unknown symbol becomes 0 plus an error, so its item is still stored and the ones after it
  // keep their positions.
  long ResolveOrError(const std::string& token) {
    long v = 0;
    if (!Resolve(token, &v)) {
      Error("unknown symbol " + token);
    }
    return v;
  }

  void Error(const std::string& what) { script_.errors.push_back(what); }

  // The cursor moves only on a match, which leaves an unexpected line for whatever reads next.
  bool Expect(const std::string& word) {
    if (pos_ < lines_.size() && lines_[pos_] == word) {
      ++pos_;
      return true;
    }
    Error("expected " + word + " at " + (pos_ < lines_.size() ? lines_[pos_] : "end"));
    return false;
  }

  // Counts nested blocks and stops at the END that closes the outermost BEGIN; nothing inside is
  // kept.
  void SkipBlock() {
    int depth = 0;
    while (pos_ < lines_.size()) {
      const std::string& line = lines_[pos_++];
      if (line == "BEGIN") {
        ++depth;
      }
      if (line == "END" && --depth == 0) {
        return;
      }
    }
  }

  void ReadStrings() {
    if (!Expect("BEGIN")) {
      return;
    }
    while (pos_ < lines_.size() && lines_[pos_] != "END") {
      auto args = SplitArgs(lines_[pos_++]);
      long id = 0;
      if (args.size() != 2 || !Resolve(args[0], &id) || !IsLiteral(args[1])) {
        // The cursor is already past the refused line, hence the step back.
        Error(lines_[pos_ - 1]);
        continue;
      }
      // emplace keeps the first text of a repeated ID.
      if (!script_.strings.emplace(id, Unquote(args[1])).second) {
        Error("string ID twice: " + args[0]);
      }
    }
    Expect("END");
  }

  void ReadMenu(long id) {
    std::vector<RcMenuItem>& items = script_.menus[id];
    if (!Expect("BEGIN")) {
      return;
    }
    // Counts open POPUPs, not BEGINs: a POPUP raises it and its END lowers it, so BEGIN lines can
    // be passed over. Expect has consumed the menu's own BEGIN, so an END at depth 0 closes the
    // menu.
    int depth = 0;
    while (pos_ < lines_.size()) {
      std::string line = lines_[pos_++];
      if (line == "BEGIN") {
        continue;
      }
      if (line == "END") {
        if (depth-- == 0) {
          return;
        }
        continue;
      }
      auto [kind, rest] = Keyword(line);
      RcMenuItem item;
      item.depth = depth;
      if (kind == "POPUP" && IsLiteral(rest)) {
        item.kind = "POPUP";
        item.text = Unquote(rest);
        ++depth;
      } else if (kind == "MENUITEM" && rest == "SEPARATOR") {
        item.kind = "SEPARATOR";
      } else if (kind == "MENUITEM") {
        auto args = SplitArgs(rest);
        if (args.size() < 2 || !IsLiteral(args[0])) {
          Error(line);
          continue;
        }
        item.kind = "MENUITEM";
        item.text = Unquote(args[0]);
        item.command = ResolveOrError(args[1]);
        for (size_t i = 2; i < args.size(); ++i) {
          item.grayed |= args[i] == "GRAYED";
        }
      } else {
        Error(line);
        continue;
      }
      items.push_back(item);
    }
  }

  void ReadDialog(long id, const std::string& header) {
    RcDialog dialog;
    dialog.header = header;
    // Options other than the four below are passed over without an error.
    while (pos_ < lines_.size() && lines_[pos_] != "BEGIN") {
      auto [option, value] = Keyword(lines_[pos_++]);
      if (option == "STYLE") {
        dialog.style = value;
      }
      if (option == "CAPTION" && IsLiteral(value)) {
        dialog.caption = Unquote(value);
      }
      if (option == "CLASS" && IsLiteral(value)) {
        dialog.windowClass = Unquote(value);
      }
      if (option == "FONT") {
        dialog.font = value;
      }
    }
    Expect("BEGIN");
    while (pos_ < lines_.size() && lines_[pos_] != "END") {
      std::string line = lines_[pos_++];
      auto [statement, rest] = Keyword(line);
      auto args = SplitArgs(rest);
      RcControl c;
      // Where the ID and the rectangle stand in each statement's arguments.
      size_t idAt = 1, rectAt = 2;
      // CONTROL has text, ID, class, style, then the rectangle at 4 to 7. COMBOBOX has no text, so
      // its ID is at 0 and the rectangle at 1 to 4. The others, such as LTEXT, have text, ID and
      // the rectangle at 2 to 5.
      if (statement == "CONTROL") {
        rectAt = 4;
      } else if (statement == "COMBOBOX") {
        idAt = 0;
        rectAt = 1;
      }
      // Covers each index used below without a test of its own; what follows the rectangle is
      // optional.
      if (args.size() < rectAt + 4) {
        Error(line);
        continue;
      }
      if (statement == "CONTROL") {
        c.text = IsLiteral(args[0]) ? Unquote(args[0]) : args[0];
        c.klass = IsLiteral(args[2]) ? Unquote(args[2]) : args[2];
        c.style = args[3];
        if (args.size() > 8) {
          c.extendedStyle = args[8];
        }
      } else {
        c.klass = statement;
        if (idAt == 1) {
          c.text = IsLiteral(args[0]) ? Unquote(args[0]) : args[0];
        }
        if (args.size() > rectAt + 4) {
          c.style = args[rectAt + 4];
        }
      }
      c.id = ResolveOrError(args[idAt]);
      c.x = std::atoi(args[rectAt].c_str());
      c.y = std::atoi(args[rectAt + 1].c_str());
      c.width = std::atoi(args[rectAt + 2].c_str());
      c.height = std::atoi(args[rectAt + 3].c_str());
      dialog.controls.push_back(c);
    }
    Expect("END");
    if (!script_.dialogs.emplace(id, dialog).second) {
      Error("dialog ID twice");
    }
  }

  void ReadAccelerators(long id) {
    std::vector<RcAccelerator>& table = script_.accelerators[id];
    if (!Expect("BEGIN")) {
      return;
    }
    while (pos_ < lines_.size() && lines_[pos_] != "END") {
      auto args = SplitArgs(lines_[pos_++]);
      if (args.size() < 3) {
        Error(lines_[pos_ - 1]);
        continue;
      }
      RcAccelerator a;
      a.key = IsLiteral(args[0]) ? Unquote(args[0]) : args[0];
      a.command = ResolveOrError(args[1]);
      for (size_t i = 2; i < args.size(); ++i) {
        // The parts are already trimmed, so "VIRTKEY, CONTROL" is stored as "VIRTKEY,CONTROL".
        a.flags += (i > 2 ? "," : "") + args[i];
      }
      table.push_back(a);
    }
    Expect("END");
  }

  std::vector<std::string> lines_;
  const std::map<std::string, long>& defines_;
  size_t pos_ = 0;
  RcScript script_;
};

// A file that cannot be opened gives no bytes, which the callers' size tests turn away.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
}

// Low byte first: 0x2A, 0x01 gives 0x012A, or 298. The caller must make sure that at + 1 is in
// range.
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::map<std::string, long> ReadDefines(const std::string& path) {
  std::map<std::string, long> defines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string directive, name, value;
    words >> directive >> name >> value;
    long v = 0;
    // An include guard has no value, and ParseNumber refuses the empty word, so it is not entered.
    if (directive == "#define" && ParseNumber(value, &v)) {
      defines[name] = v;
    }
  }
  return defines;
}

RcScript ReadRcScript(const std::string& path, const std::map<std::string, long>& defines) {
  std::ifstream in(path);
  if (!in) {
    RcScript script;
    script.errors.push_back("cannot open " + path);
    return script;
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    // Preprocessor lines are dropped, not run, so symbols come only from the defines passed in.
    if (line.empty() || line.rfind("//", 0) == 0 || line[0] == '#') {
      continue;
    }
    lines.push_back(line);
  }
  return Reader(std::move(lines), defines).Run();
}

BitmapFacts ReadBitmapFacts(const std::string& path) {
  BitmapFacts f;
  std::vector<unsigned char> b = ReadFile(path);
  // The file header of 14 bytes and the info header of 40 make 54, so the fixed offsets below lie
  // inside the file.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    f.reason = "not a bitmap file";
    return f;
  }
  uint32_t headerSize = WordAt(b, 14);
  f.width = static_cast<int32_t>(WordAt(b, 18));
  f.height = static_cast<int32_t>(WordAt(b, 22));
  f.bitCount = U16(b, 28);
  f.compression = WordAt(b, 30);
  f.clrUsed = WordAt(b, 46);
  f.colorCount = f.clrUsed != 0 ? f.clrUsed : f.bitCount <= 8 ? 1u << f.bitCount : 0;
  // 64 bits keep large header values from wrapping. With 256 colours the pixels start at 14 + 40 +
  // 1024 = 1078.
  uint64_t bitsAt = 14ull + headerSize + 4ull * f.colorCount;
  // Rows are padded to a multiple of 4 bytes: 79 pixels of 8 bits take 80. A negative width gives
  // nonsense here, but the width test below comes before the stride is used.
  uint64_t stride = ((static_cast<uint64_t>(f.width) * f.bitCount + 31) / 32) * 4;
  if (headerSize != 40) {
    f.reason = "header is not a BITMAPINFOHEADER";
  } else if (WordAt(b, 10) != bitsAt) {
    f.reason = "pixel offset does not follow the colour table";
  } else if (f.width <= 0 || f.height <= 0 || bitsAt + stride * f.height > b.size()) {
    f.reason = "pixel rows missing";
  } else {
    f.ok = true;
  }
  return f;
}

std::vector<IconImage> ReadIconImages(const std::string& path) {
  std::vector<unsigned char> b = ReadFile(path);
  std::vector<IconImage> images;
  if (b.size() < 6 || U16(b, 0) != 0 || U16(b, 2) != 1) {
    return images;
  }
  size_t count = U16(b, 4);
  if (b.size() < 6 + 16 * count) {
    return images;
  }
  for (size_t i = 0; i < count; ++i) {
    size_t entry = 6 + 16 * i;
    uint32_t size = WordAt(b, entry + 8), at = WordAt(b, entry + 12);
    // The sum is taken in 64 bits so that it cannot wrap, and 40 bytes cover the header fields
    // read below.
    if (static_cast<uint64_t>(at) + size > b.size() || size < 40) {
      return {};
    }
    // The image's own header must agree with the directory: width, twice the height, depth.
    int width = static_cast<int32_t>(WordAt(b, at + 4));
    int height = static_cast<int32_t>(WordAt(b, at + 8));
    int bits = U16(b, at + 14);
    // A byte cannot hold 256, so the directory writes it as 0.
    int listed = b[entry] == 0 ? 256 : b[entry];
    // The header counts the rows of the colour image and of its mask, so a 32 pixel icon says 64.
    // One disagreeing image empties the whole result.
    if (width != listed || height != 2 * listed || bits != U16(b, entry + 6)) {
      return {};
    }
    images.push_back({width, bits});
  }
  return images;
}
