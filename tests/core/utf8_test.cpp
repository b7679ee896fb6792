#include <gtest/gtest.h>

#include "unicode.hpp"

namespace tarvoxel {
namespace {

TEST(Utf8, ValidityAtTheBoundaries) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"plain ascii text over eight bytes", true},
      {"\xC3\xA9", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xEF\xBB\xBF", true},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xC3", false},              // lone lead byte
      {"\x80", false},              // lone continuation
      {"abcdefgh\xE9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, LossyAndLatin1Forms) {
  EXPECT_EQ(utf8_lossy("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf8_lossy("\xE2\x82"), "\xEF\xBF\xBD");  // one maximal invalid subpart
  EXPECT_EQ(latin1_to_utf8("caf\xE9 \xA0"), "caf\xC3\xA9 \xC2\xA0");
}

TEST(Utf8, TrimToleratesMalformedText) {
  EXPECT_EQ(trim_white_space("\xC2\xA0 x\t\xE2\x80\xA8"), "x");
  EXPECT_EQ(trim_white_space("\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
  // A cut-off character at either end is kept, never read past.
  EXPECT_EQ(trim_white_space(" x\xE2\x80"), "x\xE2\x80");
  EXPECT_EQ(trim_white_space("\xC2 x"), "\xC2 x");
  // A stray continuation byte after a white-space character keeps both.
  EXPECT_EQ(trim_white_space("x\xC2\xA0\x80"), "x\xC2\xA0\x80");
  EXPECT_EQ(trim_white_space("x \x80\x80"), "x \x80\x80");
  std::size_t i = 0;
  EXPECT_EQ(next_code_point("\xF0\x9F", i), U'\uFFFD');
  EXPECT_EQ(i, 1u);
}

}  // namespace
}  // namespace tarvoxel
