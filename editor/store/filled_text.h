// A language's text with its numbered places filled: "%1" to "%9" become the values given, every
// place of each, in one pass (a value that holds "%2" stays as it is). A place without a value
// and any other "%" stay as written.
#pragma once

#include <string>
#include <vector>

std::string FilledText(const std::string& pattern, const std::vector<std::string>& values);
