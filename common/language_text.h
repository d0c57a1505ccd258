// The one way every program loads a localized text: the language's string, else English's.
#pragma once

#include <cstdint>

// Where strings come from: a program's string table, or a test's.
class TextSource {
 public:
  // Copies string `id` into buffer (capacity characters with the NUL); returns its length, 0 when
  // the string is missing or empty.
  virtual int Load(std::uint32_t id, char* buffer, int capacity) = 0;

 protected:
  ~TextSource() = default;
};

// Loads text `base` of `language` into buffer and returns its length. A language without
// resources uses English's (see ResourceLanguage), and so does a string missing from a language,
// so that a gap in a translation shows the English text rather than an empty one. Both missing:
// an empty text and 0.
int LoadLanguageText(TextSource& source, std::uint32_t language, std::uint32_t base, char* buffer,
                     int capacity);
