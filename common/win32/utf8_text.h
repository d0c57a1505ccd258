// UTF-8 and UTF-16, both ways: the form paths and names take between the cores, which keep bytes,
// and the W functions.
#pragma once

#include <string>

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
