/*
 * Pins, with tables of inputs and exact expected strings, how the editor builds what it opens
 * outside itself: the address of the installed guide, the browser's command line, the calibration
 * command and the web address. The functions work on their arguments alone, so the tests share no
 * state and can run in any order. A guide address of the kind the first test checks is what the
 * next two put into a registered browser command, first as one whole line, then split into program
 * and arguments.
 */
#include "editor/skin/launch_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A drive path gets three slashes after "file:", while a network path's own two leading
// backslashes become the two slashes, so the server stands as the host. A folder that really
// contains "%20" must come out as "%2520": its percent sign is encoded too, or it would decode to
// a blank.
TEST(GuideAddress, FileAddressOfTheInstalledPageAtItsSection) {
  struct Case {
    std::string folder;
    const char* anchor;
    const char* address;
  };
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

// Both %1 and %L take the address and %* is dropped. Without a placeholder the address goes at the
// end after exactly one blank, so a command already ending in a blank gets no second one. The lone
// percent sign of "100%" is no placeholder and stays.
TEST(FillOpenCommand, AddressWhereTheRegisteredCommandTakesIt) {
  const std::string address = "file:///C:/B2/guide/user-guide.html#calibration";
  struct Case {
    const char* registered;
    std::string line;
  };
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

// The program comes back without its quotes, while the arguments keep theirs. A command with
// nothing after the program still gets the address as its argument.
TEST(BrowserFromCommand, OnlyAProgramNamedByItsFullPath) {
  const std::string address = "file:///C:/B2/guide/user-guide.html#calibration";
  struct Case {
    const char* registered;
    bool started;
    const char* program;
    std::string arguments;
  };
  const Case cases[] = {
      {"\"C:\\Program Files\\Fox\\f.exe\" -osint -url \"%1\"", true,
       "C:\\Program Files\\Fox\\f.exe", "-osint -url \"" + address + "\""},
      // Unquoted with blanks: the system would try "C:\Program" first, which an
      // administrator may have made; the start that names a program is taken.
      {"C:\\Program Files\\Fox\\f.exe %1", true, "C:\\Program Files\\Fox\\f.exe", address},
      {"C:\\windows\\system32\\winebrowser.exe -nohome", true,
       "C:\\windows\\system32\\winebrowser.exe", "-nohome " + address},
      {"  \"D:\\b.exe\"", true, "D:\\b.exe", address},
      {"\\\\server\\apps\\b.exe \"%L\"", true, "\\\\server\\apps\\b.exe", "\"" + address + "\""},
      // Unquoted, no ".exe": the first word, which must then be a full path itself.
      {"C:\\Tools\\browse --page=%1", true, "C:\\Tools\\browse", "--page=" + address},
      // Names the current folder or "Path" would be searched for: refused.
      {"browser.exe %1", false, "", ""},
      {"\"browser.exe\" %1", false, "", ""},
      {".\\browser.exe %1", false, "", ""},
      {"C:browser.exe %1", false, "", ""},
      {"\\Apps\\browser.exe %1", false, "", ""},
      {"\\\\server %1", false, "", ""},
      {"%ProgramFiles%\\Fox\\f.exe %1", false, "", ""},
      {"\"C:\\Fox\\f.exe -url %1", false, "", ""},  // no closing quote
      {"", false, "", ""},
      {"   ", false, "", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that a refusal can be seen to leave the program untouched; the empty
    // strings in the refused rows are never compared.
    BrowserStart start{"before", "before"};
    EXPECT_EQ(BrowserFromCommand(c.registered, address, start), c.started) << c.registered;
    if (c.started) {
      EXPECT_EQ(start.program, c.program) << c.registered;
      EXPECT_EQ(start.arguments, c.arguments) << c.registered;
    } else {
      EXPECT_EQ(start.program, "before") << c.registered;
    }
  }
}

TEST(CalibrateCommand, ControlByItsFullNameInTheSystemFolder) {
  EXPECT_EQ(CalibrateCommand("C:\\Windows\\system32", kCalibrateApplet),
            "\"C:\\Windows\\system32\\control.exe\" joy.cpl");
  EXPECT_EQ(CalibrateCommand("C:\\Windows\\system32\\", kCalibrateFallbackApplet),
            "\"C:\\Windows\\system32\\control.exe\" ljoy.cpl");
  // Nothing to start rather than a search: an empty or relative folder.
  EXPECT_EQ(CalibrateCommand("", kCalibrateApplet), "");
  EXPECT_EQ(CalibrateCommand("system32", kCalibrateApplet), "");
  // A drive letter without a backslash means the current folder on that drive, so it counts as
  // relative.
  EXPECT_EQ(CalibrateCommand("C:", kCalibrateApplet), "");
}

// The scheme matches in either case, and a kept address comes back exactly as configured, capitals
// included.
TEST(ChooseWebAddress, OnlyPlainWebAddresses) {
  struct Case {
    const char* configured;
    bool kept;
  };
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
  EXPECT_STREQ(ChooseWebAddress(nullptr), kDefaultWebAddress);
  // 7 + 250 = 257 characters: a well-formed address is still replaced by the default when it is
  // too long.
  EXPECT_STREQ(ChooseWebAddress(("http://" + std::string(250, 'a')).c_str()), kDefaultWebAddress);
}

}  // namespace
