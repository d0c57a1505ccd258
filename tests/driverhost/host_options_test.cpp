/*
 * Runs ParseHostOptions over a table of command lines, comparing the return value and the
 * resulting options with each row. Every row starts from a fresh HostOptions, so nothing carries
 * over from the row before.
 */
#include "driverhost/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The last two members have defaults, so rows that leave the timer and own poll alone can omit
// them.
struct Row {
  std::vector<const char*> args;
  int ok;
  bool control, window;
  std::uint32_t devNode;
  std::string tickLog;
  TickTimer timer = TickTimer::kDefault;
  bool ownPoll = true;
};

TEST(HostOptions, ReadsTheCommandLine) {
  // Refused rows expect default options too: "--control --verbose" must leave control false
  // although "--control" itself is valid. Numbers may be hexadecimal (0x2A is 42), and timer names
  // are case-sensitive.
  const Row rows[] = {
      {{}, 1, false, false, 1, ""},
      {{"--control", "--window"}, 1, true, true, 1, ""},
      {{"--devnode", "0x2A", "--tick-log", "t.txt"}, 1, false, false, 42, "t.txt"},
      {{"--devnode", "0"}, 0, false, false, 1, ""},
      {{"--devnode", "-3"}, 0, false, false, 1, ""},
      {{"--devnode", "7x"}, 0, false, false, 1, ""},
      {{"--devnode"}, 0, false, false, 1, ""},
      {{"--tick-log"}, 0, false, false, 1, ""},
      {{"--control", "--verbose"}, 0, false, false, 1, ""},
      {{"--timer", "delay"}, 1, false, false, 1, "", TickTimer::kDelay},
      {{"--timer", "waitable"}, 1, false, false, 1, "", TickTimer::kWaitable},
      {{"--timer", "multimedia"}, 1, false, false, 1, "", TickTimer::kMultimedia},
      {{"--control", "--timer", "yield"}, 1, true, false, 1, "", TickTimer::kYield},
      {{"--timer", "Yield"}, 0, false, false, 1, ""},
      {{"--timer"}, 0, false, false, 1, ""},
      {{"--control", "--no-own-poll"}, 1, true, false, 1, "", TickTimer::kDefault, false},
      {{"--no-own-poll", "1"}, 0, false, false, 1, ""},
  };
  for (const Row& row : rows) {
    // The program name fills argv[0]. No null pointer ends the array, so for a lone "--devnode"
    // the parser has to notice from argc that the value is absent.
    std::vector<const char*> argv{"t63joy.exe"};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    std::string line;
    for (const char* a : row.args) {
      line += std::string(a) + " ";
    }
    SCOPED_TRACE(line);
    HostOptions options;
    ASSERT_EQ(ParseHostOptions(static_cast<int>(argv.size()), argv.data(), &options), row.ok);
    EXPECT_EQ(options.control, row.control);
    EXPECT_EQ(options.window, row.window);
    EXPECT_EQ(options.devNode, row.devNode);
    EXPECT_EQ(std::string(options.tickLog ? options.tickLog : ""), row.tickLog);
    EXPECT_EQ(options.timer, row.timer);
    EXPECT_EQ(options.ownPoll, row.ownPoll);
  }
}

}  // namespace
