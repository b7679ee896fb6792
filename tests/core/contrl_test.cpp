/*
 * Checks generate_contrl, which answers a parsed interchange with a CONTRL interchange in default
 * service characters. In the expected texts the UNB swaps the input's partners and cuts its
 * control reference to ten characters behind a CTRL prefix. A UCI quotes the full reference and
 * the partners in input order, followed by one UCM per message and the UNT and UNZ trailers. The
 * boolean selects acceptance, action 7, or rejection, action 4 with error codes. lines_of splits
 * the output so single lines can be checked by position.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/fixtures.hpp"
#include "core/parse_ok.hpp"
#include "edifact/generators.hpp"
#include "edifact/parser.hpp"

namespace tarvoxel {
namespace {

// The lines of a generated interchange, each without its line feed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // Text after the last line feed is dropped from the result, so this check catches output whose
  // final segment lacks its line feed.
  EXPECT_EQ(start, text.size()) << "text must end with a line feed";
  return lines;
}

TEST(Contrl, InvoicSampleAccepted) {
  EXPECT_EQ(generate_contrl(testing::parse_ok(testing::kInvoicD96a), true),
            testing::kInvoicContrlAccepted);
}

// Rejection writes action 4 with error 28 on UCI and action 4 with error 13 on each UCM. UNT+4
// counts UNH, UCI, UCM and UNT.
TEST(Contrl, InvoicSampleRejected) {
  EXPECT_EQ(generate_contrl(testing::parse_ok(testing::kInvoicD96a), false),
            "UNA:+.? '\n"
            "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:1030+CTRLIC20260001'\n"
            "UNH+1+CONTRL:D:3:UN'\n"
            "UCI+IC20260001+4012345000011:14+4098765000028:14+4+28'\n"
            "UCM+1+INVOIC:D:96A:UN+4+13'\n"
            "UNT+4+1'\n"
            "UNZ+1+CTRLIC20260001'\n");
}

// Without UNB the reference and partner fields are empty and the control reference is the bare
// CTRL prefix. Acceptance writes action 7 with no error code.
TEST(Contrl, WithoutUnbOrControlReference) {
  const Interchange no_unb = testing::parse_ok("UNH+1+ORDERS:D:96A:UN'UNT+2+1'");
  EXPECT_EQ(generate_contrl(no_unb, true),
            "UNA:+.? '\nUNB+:3++++CTRL'\nUNH+1+CONTRL:D:3:UN'\nUCI++++7'\n"
            "UCM+1+ORDERS:D:96A:UN+7'\nUNT+4+1'\nUNZ+1+CTRL'\n");
  EXPECT_EQ(lines_of(generate_contrl(no_unb, false))[3], "UCI++++4+28'");

  // The UNB still copies syntax id and date with partners swapped, and the missing control
  // reference leaves UCI's first element empty.
  const Interchange no_ref = testing::parse_ok("UNB+UNOA:3+S:1+R:2+260101:0000'UNZ+0'");
  const std::vector<std::string> lines = lines_of(generate_contrl(no_ref, true));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "UNB+UNOA:3+R:2+S:1+260101:0000+CTRL'");
  EXPECT_EQ(lines[3], "UCI++S:1+R:2+7'");
  EXPECT_EQ(lines[4], "UNT+3+1'");  // no messages, no UCM
  EXPECT_EQ(lines[5], "UNZ+1+CTRL'");
}

TEST(Contrl, MessagesOutsideGroupsFirstAndUnclosedOnesIncluded) {
  const Interchange ic = testing::parse_ok(
      "UNB+UNOC:3+S+R+260101:0000+REF'"
      "UNG+INVOIC+S+R+260101:0000+G1+UN+D:96A'"
      "UNH+G1M+INVOIC:D:96A:UN'UNT+2+G1M'"
      "UNE+1+G1'"
      "UNH+OUT+ORDERS:D:01B:UN:EAN010'UNT+2+OUT'"
      "UNH+1'"
      "UNH+OPEN+DESADV:D:01B:UN'BGM+351'"
      "UNZ+3+REF'");
  // Collects the UCM lines by prefix. UNT+6 counts UNH, UCI, three UCM and UNT.
  const std::vector<std::string> lines = lines_of(generate_contrl(ic, false));
  std::vector<std::string> ucm;
  for (const std::string& l : lines) {
    if (l.rfind("UCM", 0) == 0) ucm.push_back(l);
  }
  // The association code is never written; a missing S009 stays a bare separator.
  const std::vector<std::string> expected_ucm = {"UCM+OUT+ORDERS:D:01B:UN+4+13'",
                                                 "UCM+OPEN+DESADV:D:01B:UN+4+13'",
                                                 "UCM+G1M+INVOIC:D:96A:UN+4+13'"};
  // The interrupted "UNH+1'" is not a message of the interchange.
  EXPECT_EQ(ucm, expected_ucm);
  EXPECT_EQ(lines[lines.size() - 2], "UNT+6+1'");

  const Interchange bare = testing::parse_ok("UNB+UNOC:3+S+R+260101:0000+REF'UNH+1'UNT+2+1'UNZ+1+REF'");
  EXPECT_EQ(lines_of(generate_contrl(bare, true))[4], "UCM+1++7'");
}

// Only the CTRL-prefixed references in UNB and UNZ are cut to ten characters; UCI repeats the
// reference whole.
TEST(Contrl, ControlReferenceCutOnlyInAcknowledgementReference) {
  const Interchange ic = testing::parse_ok("UNB+UNOC:3+S+R+260101:0000+IC2026000123'UNZ+0+IC2026000123'");
  const std::vector<std::string> lines = lines_of(generate_contrl(ic, true));
  EXPECT_EQ(lines[1], "UNB+UNOC:3+R+S+260101:0000+CTRLIC20260001'");
  EXPECT_EQ(lines[3], "UCI+IC2026000123+S+R+7'");
  EXPECT_EQ(lines[5], "UNZ+1+CTRLIC20260001'");

  // Ten two-byte characters and one more: the cut falls after the tenth character.
  const std::string ten = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xA0\xC3\xA7\xC3\xB1";
  const Interchange wide = testing::parse_ok("UNB+UNOC:3+S+R+260101:0000+" + ten + "X'UNZ+0'");
  const std::vector<std::string> wide_lines = lines_of(generate_contrl(wide, true));
  EXPECT_EQ(wide_lines[1], "UNB+UNOC:3+R+S+260101:0000+CTRL" + ten + "'");
  EXPECT_EQ(wide_lines[3], "UCI+" + ten + "X+S+R+7'");
}

TEST(Contrl, ValuesFromTheInputAreEscapedAndWrittenAsUtf8) {
  // The release character makes ' and + part of the values; they must be released again.
  const Interchange ic = testing::parse_ok("UNB+UNOC:3+SEND?+ER:ZZ+R?'X+260101:0000+A?'B?+C'UNZ+0+A?'B?+C'");
  // Released characters are read back as plain values and released again on output, in UNB, UCI
  // and UNZ alike.
  const std::vector<std::string> lines = lines_of(generate_contrl(ic, true));
  EXPECT_EQ(lines[1], "UNB+UNOC:3+R?'X+SEND?+ER:ZZ+260101:0000+CTRLA?'B?+C'");
  EXPECT_EQ(lines[3], "UCI+A?'B?+C+SEND?+ER:ZZ+R?'X+7'");
  EXPECT_EQ(lines[5], "UNZ+1+CTRLA?'B?+C'");

  // A segment in ISO 8859-1: the byte E9 is read as é and written as C3 A9; it counts once.
  const Interchange latin = testing::parse_ok("UNB+UNOC:3+S+R+260101:0000+\xE9" "123456789XY'UNZ+0'");
  // Ten characters survive the cut, the converted byte and nine digits, so XY is dropped.
  const std::vector<std::string> latin_lines = lines_of(generate_contrl(latin, true));
  EXPECT_EQ(latin_lines[1], "UNB+UNOC:3+R+S+260101:0000+CTRL\xC3\xA9" "123456789'");
}

// Input with its own UNA is answered in default separators. The syntax version 4 is kept, the UCM
// quotes the input's message reference 7, and the CONTRL's own UNH reference is 1.
TEST(Contrl, DefaultCharactersWhateverTheInputDeclared) {
  const Interchange ic = testing::parse_ok(
      "UNA|^.! ~UNB^UNOC|4^S|1^R|2^260101|0000^REF~UNH^7^INVOIC|D|96A|UN~UNT^2^7~UNZ^1^REF~");
  EXPECT_EQ(generate_contrl(ic, true),
            "UNA:+.? '\nUNB+UNOC:4+R:2+S:1+260101:0000+CTRLREF'\nUNH+1+CONTRL:D:3:UN'\n"
            "UCI+REF+S:1+R:2+7'\nUCM+7+INVOIC:D:96A:UN+7'\nUNT+4+1'\nUNZ+1+CTRLREF'\n");
}

}  // namespace
}  // namespace tarvoxel
