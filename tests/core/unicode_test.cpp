/*
 * Checks two Unicode property predicates from unicode.hpp, is_debug_escaped and is_white_space,
 * against hand-picked code points. Each table row pairs a code point with the expected answer and
 * a note naming its category or property. The loop prints the code point in hex with that note
 * when a check fails. The points sit at the edges of ranges, up to the top of the code space, and
 * at places where a character's general category and its property disagree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "unicode.hpp"

namespace tarvoxel {
namespace {

// One table row: the code point, what the predicate should return for it, and a note that is
// printed only on failure.
struct Point {
  char32_t cp;
  bool expected;
  const char* why;
};

// The expected values show which points are escaped: control, format, surrogate, private-use,
// unassigned, separator and Grapheme_Extend points. The ASCII space is the only space separator
// left unescaped. A spacing mark is escaped only when it also has Other_Grapheme_Extend, as 0x0903
// and 0x09BE show.
TEST(UnicodeTables, DebugEscapedPoints) {
  const std::vector<Point> points = {
      {0x0000, true, "Cc NUL"},
      {0x001F, true, "Cc"},
      {0x0020, false, "the space is the one Zs exception"},
      {0x0041, false, "letter"},
      {0x007E, false, "tilde"},
      {0x007F, true, "Cc DEL"},
      {0x0085, true, "Cc NEL"},
      {0x00A0, true, "Zs no-break space"},
      {0x00A1, false, "punctuation"},
      {0x00AD, true, "Cf soft hyphen"},
      {0x00E9, false, "letter"},
      {0x0301, true, "Mn, Grapheme_Extend"},
      {0x0378, true, "Cn unassigned"},
      {0x0903, false, "Mc without Grapheme_Extend"},
      {0x09BE, true, "Mc with Other_Grapheme_Extend"},
      {0x1680, true, "Zs ogham space"},
      {0x180E, true, "Cf Mongolian vowel separator"},
      {0x200B, true, "Cf zero width space"},
      {0x200C, true, "Cf and Grapheme_Extend"},
      {0x2028, true, "Zl"},
      {0x2029, true, "Zp"},
      {0x3000, true, "Zs ideographic space"},
      {0x4E00, false, "CJK ideograph"},
      {0xD800, true, "Cs"},
      {0xDFFF, true, "Cs"},
      {0xE000, true, "Co"},
      {0xFEFF, true, "Cf byte-order mark"},
      {0xFF9E, true, "Lm with Other_Grapheme_Extend"},
      {0xFFFD, false, "replacement character"},
      {0xFFFF, true, "Cn noncharacter"},
      {0x1F3FB, false, "Sk emoji modifier"},
      {0x1F600, false, "emoji"},
      {0xE0001, true, "Cf language tag"},
      {0xE0100, true, "Mn variation selector"},
      {0x10FFFF, true, "Cn noncharacter"},
  };
  // EXPECT rather than ASSERT, so every mismatching point in a table is reported in one run.
  for (const Point& p : points) {
    EXPECT_EQ(is_debug_escaped(p.cp), p.expected)
        << std::hex << static_cast<unsigned>(p.cp) << " " << p.why;
  }
}

// White_Space does not follow the general category. Controls 0x000E and 0x001C are false while
// control 0x0085 is true, and format characters 0x180E and 0x200B are false.
TEST(UnicodeTables, WhiteSpacePoints) {
  const std::vector<Point> points = {
      {0x0009, true, "tab"},
      {0x000B, true, "vertical tab"},
      {0x000D, true, "carriage return"},
      {0x000E, false, "Cc, not white space"},
      {0x001C, false, "file separator is not White_Space"},
      {0x0020, true, "space"},
      {0x0041, false, "letter"},
      {0x0085, true, "next line"},
      {0x00A0, true, "no-break space"},
      {0x1680, true, "ogham space"},
      {0x180E, false, "no longer white space"},
      {0x2000, true, "en quad"},
      {0x200A, true, "hair space"},
      {0x200B, false, "zero width space"},
      {0x2028, true, "line separator"},
      {0x2029, true, "paragraph separator"},
      {0x202F, true, "narrow no-break space"},
      {0x205F, true, "medium mathematical space"},
      {0x3000, true, "ideographic space"},
      {0xFEFF, false, "byte-order mark"},
      {0x10FFFF, false, "noncharacter"},
  };
  for (const Point& p : points) {
    EXPECT_EQ(is_white_space(p.cp), p.expected)
        << std::hex << static_cast<unsigned>(p.cp) << " " << p.why;
  }
}

}  // namespace
}  // namespace tarvoxel
