/*
 * Checks how a language index and a base number combine into a resource ID: language * 1000 +
 * base, also in a form cut to 16 bits, with English used for indices that have no resources.
 */
#include "common/language_id.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageId, ScalesByThousandAndCutsResourceNamesTo16Bits) {
  struct Case {
    std::uint32_t language;
    std::uint32_t base;
    std::uint32_t id;
    std::uint16_t resource;
  };
  const Case cases[] = {
      {0, 1, 1, 1},
      {2, 132, 2132, 2132},
      {9, 155, 9155, 9155},
      {11, 52, 11052, 11052},
      {12, 155, 12155, 12155},
      {2, 65535, 67535, 67535 - 65536},  // past 16 bits the menu name wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageResourceId(c.language, c.base), c.id) << c.language << "/" << c.base;
    EXPECT_EQ(LanguageResourceId16(c.language, c.base), c.resource) << c.language << "/" << c.base;
  }
}

TEST(LanguageId, LanguagesWithoutResourcesUseEnglish) {
  struct Case {
    std::uint32_t language;
    std::uint32_t used;
  };
  // The fallback must come before the multiplication. Without it, 66 with base 132 would give
  // 66132, cut to 596 in 16 bits, and 0xFFFFFFFF would overflow 32 bits.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{9, 9}, Case{10, kEnglish}, Case{11, 11},
                        Case{12, 12}, Case{13, kEnglish}, Case{66, kEnglish},
                        Case{4294967, kEnglish}, Case{0xFFFFFFFFu, kEnglish}}) {
    EXPECT_EQ(ResourceLanguage(c.language), c.used) << c.language;
    EXPECT_EQ(LanguageResourceId(c.language, 43), c.used * 1000 + 43) << c.language;
    EXPECT_EQ(LanguageResourceId16(c.language, 132), c.used * 1000 + 132) << c.language;
  }
}

}  // namespace
