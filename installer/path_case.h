// File paths compared as the file system compares names: the final paths the system gives for
// open files (with or without the "\\?\" prefix), letter case aside over the whole Basic
// Multilingual Plane, one letter to one letter, as the file system's own upper-case table does.
#pragma once

#include <cstdint>
#include <string>

// The simple upper case of a code point; itself where there is none or it has several letters.
std::uint32_t UpperCaseLetter(std::uint32_t codePoint);

// Whether two paths (UTF-8) name the same file once both are in the same final form: the
// "\\?\" and "\\?\UNC\" prefixes dropped ("\\?\UNC\server" is "\\server"), '/' taken as '\',
// closing separators dropped, letters compared by their upper case. Empty paths are never the
// same; neither is a byte sequence that is not UTF-8.
bool SamePath(const std::string& a, const std::string& b);
