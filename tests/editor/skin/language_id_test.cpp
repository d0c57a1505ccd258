/*
 * Checks that a text id is the language times 1000 plus the base id, and that the resource form
 * keeps only the low 16 bits.
 */
#include "editor/skin/language_id.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageId, ScalesByThousandAndCutsResourceNamesTo16Bits) {
  struct Case {
    std::uint32_t language;
    std::uint32_t base;
    std::uint32_t id;
    std::uint16_t resource;
  };
  // In the last row 4294967 * 1000 + 1000 is 4294968000, which is 704 past 2 to the 32nd.
  const Case cases[] = {
      {0, 1, 1, 1},
      {2, 132, 2132, 2132},
      {12, 155, 12155, 12155},
      {65, 535, 65535, 65535},
      {66, 132, 66132, 66132 - 65536},  // past 16 bits the menu name wraps
      {4294967, 1000, 704, 704},        // the product wraps in 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizedId(c.language, c.base), c.id) << c.language << "/" << c.base;
    EXPECT_EQ(LocalizedResourceId(c.language, c.base), c.resource) << c.language << "/" << c.base;
  }
}

}  // namespace
