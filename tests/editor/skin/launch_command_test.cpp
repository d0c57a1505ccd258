/*
 * Checks the strings used to open the user guide and the web page. GuideAddress turns the install
 * folder into a file address with a section anchor, and FillOpenCommand puts such an address into
 * a registered open command. ChooseWebAddress keeps a configured address or falls back to the
 * default one.
 */
#include "editor/skin/launch_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GuideAddress, FileAddressOfTheInstalledPageAtItsSection) {
  struct Case {
    std::string folder;
    const char* anchor;
    const char* address;
  };
  // Backslashes become slashes. A drive path gets a third slash after "file:", while a network
  // path supplies the server as the host and gets none.
  const Case cases[] = {
      {"C:\\Program Files\\Zolvan\\Brannoc 2", kContentsAnchor,
       "file:///C:/Program%20Files/Zolvan/Brannoc%202/guide/user-guide.html"
       "#recording-keys-on-a-button"},
      // A trailing backslash makes no empty folder; the drive's colon stays as it is.
      {"D:\\Games\\", kAboutControllerAnchor, "file:///D:/Games/guide/user-guide.html#calibration"},
      // UTF-8 bytes, '#', '%' and quotes are encoded: nothing in the folder ends the address.
      {"C:\\Spiele \xC3\xBC#1 %20 \"x\"", kContentsAnchor,
       "file:///C:/Spiele%20%C3%BC%231%20%2520%20%22x%22/guide/user-guide.html"
       "#recording-keys-on-a-button"},
      {"\\\\server\\share\\B2", kAboutControllerAnchor,
       "file://server/share/B2/guide/user-guide.html#calibration"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GuideAddress(c.folder, c.anchor), c.address) << c.folder;
  }
}

TEST(FillOpenCommand, AddressWhereTheRegisteredCommandTakesIt) {
  const std::string address = "file:///C:/B2/guide/user-guide.html#calibration";
  struct Case {
    const char* registered;
    std::string line;
  };
  // Both %1 and %L take the address inside whatever quotes the command has, and %* is dropped. A
  // command without a placeholder gets the address at its end, with a space added only if it does
  // not already end in one.
  const Case cases[] = {
      {"\"C:\\Browser\\b.exe\" --single-argument %1",
       "\"C:\\Browser\\b.exe\" --single-argument " + address},
      {"\"C:\\Fox\\f.exe\" -osint -url \"%1\"",
       "\"C:\\Fox\\f.exe\" -osint -url \"" + address + "\""},
      {"b.exe \"%L\" %*", "b.exe \"" + address + "\" "},
      {"C:\\windows\\system32\\winebrowser.exe -nohome ",
       "C:\\windows\\system32\\winebrowser.exe -nohome " + address},
      {"b.exe 100%", "b.exe 100% " + address},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillOpenCommand(c.registered, address), c.line) << c.registered;
  }
}

TEST(ChooseWebAddress, OnlyPlainWebAddresses) {
  struct Case {
    const char* configured;
    bool kept;
  };
  // The scheme is matched in either case, and a space or quote refuses the whole address, so a
  // kept one remains a single argument.
  const Case cases[] = {
      {"http://example.org/brannoc", true},
      {"HTTPS://example.org/", true},
      {"", false},
      {"calc.exe", false},
      {"file:///C:/Windows/system32/calc.exe", false},
      {"http://a.example/ \"x\"", false},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ChooseWebAddress(c.configured), c.kept ? c.configured : kDefaultWebAddress)
        << c.configured;
  }
  // Null counts as nothing configured.
  EXPECT_STREQ(ChooseWebAddress(nullptr), kDefaultWebAddress);
  // At 257 characters the address is too long to be kept, although its form is right.
  EXPECT_STREQ(ChooseWebAddress(("http://" + std::string(250, 'a')).c_str()), kDefaultWebAddress);
}

}  // namespace
