/*
 * Loads a text in at most two tries, the language's string and then English's.
 */
#include "common/language_text.h"

#include "common/language_id.h"

int LoadLanguageText(TextSource& source, std::uint32_t language, std::uint32_t base, char* buffer,
                     int capacity) {
  if (buffer == nullptr || capacity <= 0) {
    return 0;
  }
  buffer[0] = '\0';
  int length = source.Load(LanguageResourceId(language, base), buffer, capacity);
  // Languages such as 0, 10 and 13 have already tried English's string, so a second try is
  // pointless.
  if (length <= 0 && ResourceLanguage(language) != kEnglish) {
    length = source.Load(LanguageResourceId(kEnglish, base), buffer, capacity);
  }
  if (length <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  buffer[capacity - 1] = '\0';
  return length;
}
