/*
 * Checks the text generate_aperak builds from a parsed interchange, a validation report and a
 * document number. Reports are assembled by hand through finding and report_of, so each test sets
 * the valid flag and the findings separately. The expected texts use default service characters
 * and an UNB whose sender and recipient are swapped from the input, with the control reference
 * behind an APRK prefix. They continue with BGM, DTM and RFF, one ERC and FTX pair per reported
 * finding, and UNT and UNZ trailers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/fixtures.hpp"
#include "core/parse_ok.hpp"
#include "edifact/generators.hpp"
#include "edifact/parser.hpp"
#include "validate_document.hpp"

namespace tarvoxel {
namespace {

// The German text and the location never appear in an expected APERAK, so only the rule id,
// severity and English text set here shape the output.
Finding finding(Severity severity, std::string rule_id, std::string message_en) {
  Finding f;
  f.rule_id = std::move(rule_id);
  f.severity = severity;
  f.message_en = std::move(message_en);
  f.message_de = "nicht verwendet";
  f.location = "INTERCHANGE";
  return f;
}

// In the expected texts, valid alone picks the BGM response code: 27 when false and 29 when true.
ValidationReport report_of(bool valid, std::vector<Finding> findings) {
  ValidationReport r;
  r.standard = "ISO9735-EDIFACT";
  r.valid = valid;
  r.syntax_valid = valid;
  r.findings = std::move(findings);
  return r;
}

const char* const kInvoicHead =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:1030+APRKIC20260001'\n"
    "UNH+1+APERAK:D:01B:UN'\n";

// One fatal finding adds one ERC and FTX pair; UNT+7 counts UNH, BGM, DTM, RFF, ERC, FTX and UNT
// itself.
TEST(Aperak, InvoicSampleRejectedWithOneFinding) {
  const ValidationReport report = report_of(
      false, {finding(Severity::Fatal, "ISO9735-UNZ-REQ",
                      "Interchange must terminate with a UNZ trailer segment.")});
  EXPECT_EQ(generate_aperak(testing::parse_ok(testing::kInvoicD96a), report, "APERAK-2026-1"),
            "UNA:+.? '\n"
            "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:1030+APRKIC20260001'\n"
            "UNH+1+APERAK:D:01B:UN'\n"
            "BGM+313+APERAK-2026-1+27'\n"
            "DTM+137:20261209:102'\n"
            "RFF+ACE:IC20260001'\n"
            "ERC+ISO9735-UNZ-REQ'\n"
            "FTX+AAO+++Interchange must terminate with a UNZ trailer segment.'\n"
            "UNT+7+1'\n"
            "UNZ+1+APRKIC20260001'\n");
}

// Without findings only UNH, BGM, DTM, RFF and UNT remain, hence UNT+5.
TEST(Aperak, InvoicSampleAccepted) {
  const std::string expected = std::string(kInvoicHead) +
                               "BGM+313+APERAK-1+29'\n"
                               "DTM+137:20261209:102'\n"
                               "RFF+ACE:IC20260001'\n"
                               "UNT+5+1'\n"
                               "UNZ+1+APRKIC20260001'\n";
  const Interchange ic = testing::parse_ok(testing::kInvoicD96a);
  EXPECT_EQ(generate_aperak(ic, report_of(true, {}), "APERAK-1"), expected);
  // The report the front ends pass: the sample is valid, so the same text results.
  EXPECT_EQ(generate_aperak(ic, validate_document(testing::kInvoicD96a), "APERAK-1"), expected);
}

TEST(Aperak, ReportedFindingsKeepOrderAndSkipWarnings) {
  // The message function follows the valid flag alone, independently of the findings.
  const ValidationReport report =
      report_of(true, {finding(Severity::Warning, "W-1", "skipped"),
                       finding(Severity::Error, "R:1", "first + second"),
                       finding(Severity::Warning, "W-2", "skipped too"),
                       finding(Severity::Fatal, "R-2", ""),
                       finding(Severity::Error, "R-3", "it's?")});
  EXPECT_EQ(generate_aperak(testing::parse_ok(testing::kInvoicD96a), report, "DOC'1"),
            std::string(kInvoicHead) +
                "BGM+313+DOC?'1+29'\n"
                "DTM+137:20261209:102'\n"
                "RFF+ACE:IC20260001'\n"
                "ERC+R?:1'\n"
                "FTX+AAO+++first ?+ second'\n"
                "ERC+R-2'\n"
                "FTX+AAO'\n"
                "ERC+R-3'\n"
                "FTX+AAO+++it?'s?" "?'\n"
                "UNT+11+1'\n"
                "UNZ+1+APRKIC20260001'\n");
}

// The cut counts UTF-8 characters, not bytes, and comes before release characters are added. The
// second message is exactly 70 characters, so it stays whole and its four added '?' go past 70.
// The last case is 68 ASCII characters, a three-byte and a four-byte sequence, so the z is the
// 71st character and is dropped.
TEST(Aperak, ErrorTextCutAtSeventyCharactersBeforeEscaping) {
  struct Case {
    std::string message;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"UNT.0074 segment count (Some(12)) does not match actual message segment count (13).",
       "FTX+AAO+++UNT.0074 segment count (Some(12)) does not match actual message segmen'"},
      {"UNZ.0020 control reference 'IC1' does not match UNB.0020 'IC20260001'.",
       "FTX+AAO+++UNZ.0020 control reference ?'IC1?' does not match UNB.0020 ?'IC20260001?'.'"},
      // 69 ASCII characters and then two-byte ones: the 70th character is kept whole.
      {std::string(69, 'x') + "\xC3\xA9\xC3\xA9",
       "FTX+AAO+++" + std::string(69, 'x') + "\xC3\xA9'"},
      {std::string(68, 'x') + "\xE2\x82\xAC\xF0\x9F\x98\x80z",
       "FTX+AAO+++" + std::string(68, 'x') + "\xE2\x82\xAC\xF0\x9F\x98\x80'"},
  };
  const Interchange ic = testing::parse_ok(testing::kInvoicD96a);
  for (const Case& c : cases) {
    const std::string text =
        generate_aperak(ic, report_of(false, {finding(Severity::Error, "R", c.message)}), "D");
    // Line feeds on both sides make the match a whole line, not a prefix of a longer FTX.
    EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << text;
  }
}

// Without UNB the reply keeps syntax version 3, leaves partners and date empty, uses the bare
// prefix as control reference and writes RFF+ACE with no reference.
TEST(Aperak, WithoutUnbAndWithOtherServiceCharacters) {
  EXPECT_EQ(generate_aperak(testing::parse_ok("UNH+1+ORDERS:D:96A:UN'UNT+2+1'"), report_of(true, {}), "D"),
            "UNA:+.? '\nUNB+:3++++APRK'\nUNH+1+APERAK:D:01B:UN'\nBGM+313+D+29'\n"
            "DTM+137:20261209:102'\nRFF+ACE'\nUNT+5+1'\nUNZ+1+APRK'\n");

  // Input with its own UNA is answered in default characters. The syntax version, swapped partners
  // and date carry over, the reference is cut to ten characters behind APRK, and RFF+ACE quotes it
  // in full.
  const Interchange ic = testing::parse_ok("UNA|^.! ~UNB^UNOC|4^S|1^R|2^260101|0000^IC2026000123~UNZ^0^IC2026000123~");
  EXPECT_EQ(generate_aperak(ic, report_of(true, {}), "D"),
            "UNA:+.? '\nUNB+UNOC:4+R:2+S:1+260101:0000+APRKIC20260001'\nUNH+1+APERAK:D:01B:UN'\n"
            "BGM+313+D+29'\nDTM+137:20261209:102'\nRFF+ACE:IC2026000123'\nUNT+5+1'\n"
            "UNZ+1+APRKIC20260001'\n");
}

}  // namespace
}  // namespace tarvoxel
