/*
 * Checks the industry-profile layer: the MaLo, MeLo and 13-digit partner id predicates, profile
 * choice from a date string, and validate_bdew, which extends a directory validation with its own
 * IndustryProfile findings and rule count. bdew_findings and bdew_rule_count isolate that layer by
 * filtering on the finding layer and subtracting validate_directory's count. They therefore rely
 * on the directory run staying an unchanged prefix of the report, as ContinuesTheDirectoryRun
 * checks. The counts follow three interchange rules, one message-type rule per message and one
 * rule per LOC or NAD whose qualifier has a check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bdew/bdew_profile.hpp"
#include "core/fixtures.hpp"
#include "core/parse_ok.hpp"
#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"

namespace tarvoxel {
namespace {

// Bound by reference to the shared energy samples, so every test here reads the same fixture text.
const std::string& kUtilmd = ::tarvoxel::testing::kUtilmdBdew;

const std::string& kMscons = ::tarvoxel::testing::kMsconsBdew;

// Both partner ids pass the 13-digit check listed in Gs1CheckDigit and both qualifiers are 500, so
// this header raises no interchange finding and each test can isolate the rule it targets.
const char* const kGoodUnb = "UNB+UNOC:3+9900123456788:500+9900987654320:500+261209:1200+R'";

// Rebuilds the whole notice byte for byte. Name and date are inserted as given, which lets
// NoticeQuotesTheCallersDateUnchanged pass an empty or quoted date.
std::string scope_notice(const std::string& name, const std::string& date) {
  return "BDEW_SCOPE_NOTICE (" + name + ", effective " + date +
         "): Publicly documented ISO 9735 / UNECE / MaLo / MeLo / BDEW-ID routing & structural "
         "rules validated. Proprietary edi@energy AHB Pr\xC3\xBC"
         "fidentifikator condition matrices require licensed BDEW AHB tables and are explicitly "
         "marked BLOCKED_PROPRIETARY_AHB.";
}

// The findings of the BDEW layer alone, in order.
std::vector<Finding> bdew_findings(const ValidationReport& r) {
  std::vector<Finding> out;
  for (const Finding& f : r.findings) {
    if (f.layer == FindingLayer::IndustryProfile) out.push_back(f);
  }
  return out;
}

// The number of rules the BDEW layer added on top of the directory report.
std::size_t bdew_rule_count(const Interchange& ic, const ValidationReport& r) {
  return r.rules_checked - validate_directory(ic).rules_checked;
}

struct IdCase {
  const char* text;
  bool valid;
};

// Takes a plain function pointer, so each predicate under test must be a single non-overloaded
// function from string_view to bool. The failing input is printed in quotes so leading and
// trailing white space stays visible.
void expect_table(bool (*test)(std::string_view), const std::vector<IdCase>& cases) {
  for (const IdCase& c : cases) {
    EXPECT_EQ(test(c.text), c.valid) << "'" << c.text << "'";
  }
}

// The table covers all ten last digits for the body 5012345678 and only 9 passes, so any change to
// the check-digit weighting fails here. Trimming happens before the length and digit tests.
// Invalid UTF-8 anywhere rejects the id instead of being skipped.
TEST(BdewIdentifiers, MarketLocationId) {
  expect_table(is_valid_malo_id, {
      {"50123456789", true},
      {"98765432105", true},
      {"55555555555", true},
      {"50123456680", true},
      // Every other last digit.
      {"50123456780", false}, {"50123456781", false}, {"50123456782", false},
      {"50123456783", false}, {"50123456784", false}, {"50123456785", false},
      {"50123456786", false}, {"50123456788", false},
      // One body digit changed, check digit kept.
      {"50123456689", false},
      // Check digit by the Luhn rule, which differs from the weighted sum.
      {"50123456787", false}, {"98765432103", false}, {"55555555550", false},
      // Length and character class.
      {"5012345678", false}, {"501234567890", false}, {"", false},
      {"5012345678A", false}, {"+0123456789", false}, {"5012345 6789", false},
      // Surrounding White_Space is trimmed: space, tab, CR/LF, U+00A0, U+0085, U+202F, U+3000.
      {" 50123456789", true}, {"50123456789 ", true}, {"\t50123456789\r\n", true},
      {"\xC2\xA0" "50123456789\xC2\xA0", true}, {"\xC2\x85" "50123456789", true},
      {"\xE2\x80\xAF" "50123456789\xE3\x80\x80", true},
      // Zero-width space and the byte-order mark are not White_Space.
      {"\xE2\x80\x8B" "50123456789", false}, {"\xEF\xBB\xBF" "50123456789", false},
      // Text that is not UTF-8 never passes and is read safely to its end.
      {"50123456789\xE2", false}, {"\xFF" "50123456789", false}, {"\xC2", false},
  });
}

// After trimming, a MeLo-ID is 33 characters: an upper-case DE, eleven digits and twenty
// upper-case letters or digits. The prefix is case sensitive, and a non-ASCII letter fails even
// when the byte length comes to 33.
TEST(BdewIdentifiers, MeteringLocationId) {
  expect_table(is_valid_melo_id, {
      {"DE0001234567800000000000000000123", true},
      {"DE00012345678ABCDEFGHIJKLMNOPQRST", true},
      {"DE99999999999ZZZZZZZZZZZZZZZZZZZZ", true},
      {"\xC2\xA0" "DE0001234567800000000000000000123 ", true},
      {"de0001234567800000000000000000123", false},
      {"De0001234567800000000000000000123", false},
      {"AT0001234567800000000000000000123", false},
      {"DE00012345678000000000000000001234", false},  // 34 characters
      {"DE000123456780000000000000000012", false},    // 32 characters
      {"DE0001234567800000000000000000a23", false},   // lower case in the last twenty
      {"DE000123456A800000000000000000123", false},   // letter among the eleven digits
      {"DE00012345678000000000000000-0123", false},
      {"DE00012345678000000000000000000\xC3\x84", false},  // 33 bytes, one non-ASCII letter
      {"DE0001234567800000000 000000000123", false},
      {"", false},
  });
}

// The 13-digit check trims like the MaLo check. The two partner ids of the INVOIC sample fail
// here, which is where the two UNB findings in ContinuesTheDirectoryRun come from.
TEST(BdewIdentifiers, Gs1CheckDigit) {
  expect_table(has_valid_gs1_check_digit, {
      {"9900123456788", true},
      {"9900987654320", true},
      {"4012345000016", true},
      {"9900123456787", false}, {"9900987654321", false},
      {"9900123456786", false},  // weights 3 and 1 the wrong way round
      {"4012345000011", false}, {"4098765000028", false},
      {"990012345678", false}, {"99001234567880", false}, {"", false},
      {"990012345678X", false},
      {" 9900123456788\t", true}, {"\xC2\xA0" "9900123456788", true},
  });
}

// select_bdew_profile compares the date text byte by byte against its boundaries and takes the
// latest profile whose boundary the text does not sort below. Anything below the earliest
// boundary, the empty string included, gets the earliest profile. A proper prefix of a boundary
// sorts before it and falls to the previous profile, an unpadded month digit sorts above the
// padding zero, and text starting with a letter lands in the latest profile.
TEST(BdewProfileChoice, ByteWiseTextOrder) {
  const struct {
    const char* date;
    const char* name;
  } cases[] = {
      {"2026-04-01", "BDEW-MaKo-2026-04"},
      {"2031-12-31", "BDEW-MaKo-2026-04"},
      {"2026-03-31", "BDEW-MaKo-2025-04"},
      {"2025-04-01", "BDEW-MaKo-2025-04"},
      {"2025-03-31", "BDEW-MaKo-2024-04"},
      {"2024-04-01", "BDEW-MaKo-2024-04"},
      {"2024-03-31", "BDEW-MaKo-2024-04"},
      {"1999-01-01", "BDEW-MaKo-2024-04"},
      {"", "BDEW-MaKo-2024-04"},
      // Text order, not calendar order.
      {"2025-4-1", "BDEW-MaKo-2025-04"},
      {"2026-04-01T00:00:00", "BDEW-MaKo-2026-04"},
      {"2026-04-0", "BDEW-MaKo-2025-04"},
      {"today", "BDEW-MaKo-2026-04"},
      {"2025-04-01 ", "BDEW-MaKo-2025-04"},
      // Bytes above 0x7F compare as unsigned, so they sort after every digit.
      {"\xC3\xA9t\xC3\xA9", "BDEW-MaKo-2026-04"},
      {"2025-\xC3\xA9", "BDEW-MaKo-2025-04"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(select_bdew_profile(c.date).name, c.name) << "'" << c.date << "'";
  }
}

// Both built-in samples pass every BDEW rule. The counts fix how many BDEW rules each sample
// triggers. The standard joins BDEW, the profile name and the message type with colons, and
// exactly one scope notice names the default date's profile.
TEST(BdewValidate, BuiltInEnergySamplesPassEveryBdewRule) {
  const struct {
    const std::string* text;
    const char* type;
    std::size_t bdew_rules;
  } samples[] = {{&kUtilmd, "UTILMD", 8}, {&kMscons, "MSCONS", 7}};
  for (const auto& s : samples) {
    const Interchange ic = testing::parse_ok(*s.text);
    const ValidationReport r = validate_bdew(ic, DEFAULT_BDEW_DATE);
    EXPECT_EQ(r.standard, std::string("BDEW:BDEW-MaKo-2026-04:") + s.type);
    EXPECT_EQ(bdew_rule_count(ic, r), s.bdew_rules) << s.type;
    EXPECT_TRUE(bdew_findings(r).empty()) << s.type;
    EXPECT_EQ(r.profile_valid, std::optional<bool>(true));
    EXPECT_TRUE(r.directory_valid.has_value());
    EXPECT_TRUE(r.valid) << report_to_json(r);
    ASSERT_EQ(r.scope_notices.size(), 1u);
    EXPECT_EQ(r.scope_notices[0], scope_notice("BDEW-MaKo-2026-04", "2026-04-01"));
  }
}

// The profile is chosen from the date text, but the notice repeats that text verbatim, empty and
// quoted strings included.
TEST(BdewValidate, NoticeQuotesTheCallersDateUnchanged) {
  const Interchange ic = testing::parse_ok(kUtilmd);
  const struct {
    const char* date;
    const char* name;
  } cases[] = {{"2025-06-15", "BDEW-MaKo-2025-04"},
               {"", "BDEW-MaKo-2024-04"},
               {"next \"week\"", "BDEW-MaKo-2026-04"}};
  for (const auto& c : cases) {
    const ValidationReport r = validate_bdew(ic, c.date);
    EXPECT_EQ(r.standard, std::string("BDEW:") + c.name + ":UTILMD");
    ASSERT_EQ(r.scope_notices.size(), 1u);
    EXPECT_EQ(r.scope_notices[0], scope_notice(c.name, c.date));
  }
}

// With no message the type part of the standard reads UNKNOWN, and only the three interchange
// rules are counted, all passing.
TEST(BdewValidate, InterchangeWithoutMessages) {
  const Interchange ic = testing::parse_ok(std::string(kGoodUnb) + "UNZ+0+R'");
  const ValidationReport r = validate_bdew(ic, "2024-05-01");
  EXPECT_EQ(r.standard, "BDEW:BDEW-MaKo-2024-04:UNKNOWN");
  EXPECT_EQ(bdew_rule_count(ic, r), 3u);
  EXPECT_TRUE(bdew_findings(r).empty());
  EXPECT_EQ(r.profile_valid, std::optional<bool>(true));
}

// Absent UNB values read as empty strings, so both ids and the qualifier pair fail, and the
// messages quote the empty id. The order is sender, recipient, then qualifiers.
TEST(BdewValidate, MissingUnbFailsAllThreeInterchangeRules) {
  const Interchange ic = testing::parse_ok("UNH+1+UTILMD:D:23A:UN'UNT+2+1'");
  const std::vector<Finding> f = bdew_findings(validate_bdew(ic, DEFAULT_BDEW_DATE));
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].rule_id, "BDEW-UNB-SENDER-ID");
  EXPECT_EQ(f[0].location, "UNB.S002.0004");
  EXPECT_EQ(f[0].message_en, "UNB sender '' failed 13-digit BDEW/GS1 check-digit validation.");
  EXPECT_EQ(f[0].message_de,
            "UNB-Absender '' hat die 13-stellige BDEW/GS1-Pr\xC3\xBC" "fziffernpr\xC3\xBC"
            "fung nicht bestanden.");
  EXPECT_EQ(f[1].rule_id, "BDEW-UNB-RECIPIENT-ID");
  EXPECT_EQ(f[1].location, "UNB.S003.0010");
  EXPECT_EQ(f[1].message_en, "UNB recipient '' failed 13-digit BDEW/GS1 check-digit validation.");
  EXPECT_EQ(f[1].message_de,
            "UNB-Empf\xC3\xA4nger '' hat die 13-stellige BDEW/GS1-Pr\xC3\xBC" "fziffernpr\xC3\xBC"
            "fung nicht bestanden.");
  EXPECT_EQ(f[2].rule_id, "BDEW-UNB-QUAL");
  EXPECT_EQ(f[2].location, "UNB.S002/S003");
  EXPECT_EQ(f[2].message_en, "BDEW UNB partner qualifiers must be '500' (BDEW) or '14' (GS1).");
  EXPECT_EQ(f[2].message_de,
            "BDEW-UNB-Partnerqualifikatoren m\xC3\xBCssen '500' (BDEW) oder '14' (GS1) sein.");
  for (const Finding& x : f) EXPECT_EQ(x.severity, Severity::Error);
}

// Qualifiers must equal 500 or 14 exactly on each side, while ids are trimmed. Both ids here pass,
// so a failing case yields only the qualifier finding, which is why only f[0] is checked.
TEST(BdewValidate, UnbQualifiersAreNotTrimmed) {
  const struct {
    const char* sender;
    const char* recipient;
    bool passes;
  } cases[] = {
      {"500", "500", true}, {"14", "500", true}, {"14", "14", true},
      {"500 ", "500", false}, {"500", " 14", false}, {"", "500", false},
      {"5000", "500", false}, {"1", "14", false}, {"ZZZ", "ZZZ", false},
  };
  for (const auto& c : cases) {
    const std::string unb = std::string("UNB+UNOC:3+9900123456788:") + c.sender +
                            "+9900987654320:" + c.recipient + "+261209:1200+R'";
    const Interchange ic = testing::parse_ok(unb + "UNZ+0+R'");
    const std::vector<Finding> f = bdew_findings(validate_bdew(ic, DEFAULT_BDEW_DATE));
    EXPECT_EQ(f.empty(), c.passes) << "'" << c.sender << "' '" << c.recipient << "'";
    if (!f.empty()) {
      EXPECT_EQ(f[0].rule_id, "BDEW-UNB-QUAL");
    }
  }
}

TEST(BdewValidate, MessageRulesRunInOrderWithTheirLocationsAndMessages) {
  // An out-of-scope message: its type fails, and its LOC and NAD rules still run, LOC rules
  // first in segment order, then NAD rules. Identifiers are quoted untrimmed.
  const std::string text = std::string(kGoodUnb) +
                           "UNH+1+ORDERS:D:96A:UN'"       // 2
                           "NAD+MR+9900987654321'"        // 3: bad check digit
                           "LOC+Z16+ 5012345678X '"       // 4: bad MaLo
                           "LOC+Z15+junk'"                // 5: no rule
                           "LOC'"                         // 6: no rule
                           "NAD+DP+junk'"                 // 7: no rule
                           "LOC+Z17'"                     // 8: no identifier
                           "LOC+172+50123456788'"         // 9: wrong check digit
                           "LOC+Z16+\xC2\xA0" "50123456789'"  // 10: passes after trim
                           "NAD+MS'"                      // 11: no identifier
                           "NAD+SU+junk'"                 // 12: no rule
                           "LOC+Z1+junk'"                 // 13: no rule
                           "UNT+13+1'UNZ+1+R'";
  const Interchange ic = testing::parse_ok(text);
  const ValidationReport r = validate_bdew(ic, DEFAULT_BDEW_DATE);
  // 3 + message type + four LOC rules + two NAD rules.
  EXPECT_EQ(bdew_rule_count(ic, r), 10u);
  EXPECT_EQ(r.profile_valid, std::optional<bool>(false));
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.standard, "BDEW:BDEW-MaKo-2026-04:ORDERS");

  // Expected order is the message-type finding, then LOC findings by segment, then NAD findings by
  // segment, so SEG[3] comes after SEG[9]. Segments count from UNB as 1. Z16 is checked as a MaLo
  // id, Z17 as a MeLo id and 172 as either, and the LOC+172 text names MSCONS even inside ORDERS.
  // The trimmed MaLo at segment 10 passes.
  const std::vector<Finding> f = bdew_findings(r);
  const struct {
    const char* rule_id;
    const char* location;
    const char* en;
    const char* de;
  } expected[] = {
      {"BDEW-MSG-TYPE", "UNH[1]:ORDERS",
       "Message type 'ORDERS' is outside BDEW MaKo scope (UTILMD, MSCONS, INVOIC, APERAK, CONTRL).",
       "Nachrichtentyp 'ORDERS' liegt au\xC3\x9F" "erhalb des BDEW-MaKo-Umfangs."},
      {"BDEW-MALO-ID", "UNH[1]:ORDERS/SEG[4]:LOC+Z16",
       "Invalid 11-digit MaLo-ID ' 5012345678X ' (BDEW check-digit failure).",
       "Ung\xC3\xBCltige 11-stellige MaLo-ID ' 5012345678X ' (BDEW-Pr\xC3\xBC" "fziffer fehlerhaft)."},
      {"BDEW-MELO-ID", "UNH[1]:ORDERS/SEG[8]:LOC+Z17",
       "Invalid 33-character MeLo-ID '' (expected DE + 11 digits + 20 alnum).",
       "Ung\xC3\xBCltige 33-stellige MeLo-ID '' (erwartet DE + 11 Ziffern + 20 alphanumerisch)."},
      {"BDEW-LOC172-ID", "UNH[1]:ORDERS/SEG[9]:LOC+172",
       "MSCONS LOC+172 identifier '50123456788' is neither a valid MaLo-ID (11 digits) nor MeLo-ID (33 chars).",
       "MSCONS LOC+172 Kennung '50123456788' ist weder eine g\xC3\xBCltige MaLo-ID noch eine MeLo-ID."},
      {"BDEW-NAD-PARTNER-ID", "UNH[1]:ORDERS/SEG[3]:NAD+MR",
       "BDEW NAD market partner ID '9900987654321' failed 13-digit check-digit validation.",
       "BDEW NAD-Marktpartner-ID '9900987654321' hat die 13-stellige Pr\xC3\xBC" "fziffernpr\xC3\xBC"
       "fung nicht bestanden."},
      {"BDEW-NAD-PARTNER-ID", "UNH[1]:ORDERS/SEG[11]:NAD+MS",
       "BDEW NAD market partner ID '' failed 13-digit check-digit validation.",
       "BDEW NAD-Marktpartner-ID '' hat die 13-stellige Pr\xC3\xBC" "fziffernpr\xC3\xBC"
       "fung nicht bestanden."},
  };
  // Asserted so the indexed loop below never reads past either array.
  ASSERT_EQ(f.size(), std::size(expected)) << report_to_json(r);
  for (std::size_t i = 0; i < f.size(); ++i) {
    EXPECT_EQ(f[i].rule_id, expected[i].rule_id) << i;
    EXPECT_EQ(f[i].location, expected[i].location) << i;
    EXPECT_EQ(f[i].message_en, expected[i].en) << i;
    EXPECT_EQ(f[i].message_de, expected[i].de) << i;
    EXPECT_EQ(f[i].severity, Severity::Error) << i;
  }
}

// Seven rules: three interchange rules, one message-type rule, and one per LOC+172. rfind at
// position 0 checks that the message starts with the quoted prefix.
TEST(BdewValidate, Loc172TakesEitherIdentifierInAnyMessageType) {
  const std::string text = std::string(kGoodUnb) +
                           "UNH+1+UTILMD:D:23A:UN'"
                           "LOC+172+DE0001234567800000000000000000123'"  // MeLo: passes
                           "LOC+172+50123456789'"                        // MaLo: passes
                           "LOC+172+50123456787'"                        // Luhn digit: fails
                           "UNT+5+1'UNZ+1+R'";
  const Interchange ic = testing::parse_ok(text);
  const ValidationReport r = validate_bdew(ic, DEFAULT_BDEW_DATE);
  EXPECT_EQ(bdew_rule_count(ic, r), 3u + 1u + 3u);
  const std::vector<Finding> f = bdew_findings(r);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].rule_id, "BDEW-LOC172-ID");
  EXPECT_EQ(f[0].location, "UNH[1]:UTILMD/SEG[5]:LOC+172");
  EXPECT_EQ(f[0].message_en.rfind("MSCONS LOC+172 identifier '50123456787'", 0), 0u);
}

TEST(BdewValidate, MessagesAreNumberedInAllMessagesOrder) {
  // A grouped message comes after the ungrouped one that follows the group in the input.
  const std::string text = std::string(kGoodUnb) +
                           "UNG+UTILMD+S+R+261209:1200+G1+UN+D:23A'"
                           "UNH+1+ORDERS:D:96A:UN'LOC+Z16+1'UNT+3+1'"
                           "UNE+1+G1'"
                           "UNH+2+MSCONS:D:04B:UN'LOC+Z16+2'UNT+3+2'"
                           "UNZ+2+R'";
  // UNH[n] follows message order, while SEG[n] is the position in the whole input counting UNB,
  // UNG, UNT and UNE. So the MSCONS LOC is the eighth segment and the ORDERS LOC the fourth. The
  // standard takes its type from the first message in message order. Both LOC values fail the MaLo
  // check, and ORDERS also fails its type rule.
  const Interchange ic = testing::parse_ok(text);
  const ValidationReport r = validate_bdew(ic, DEFAULT_BDEW_DATE);
  EXPECT_EQ(r.standard, "BDEW:BDEW-MaKo-2026-04:MSCONS");
  EXPECT_EQ(bdew_rule_count(ic, r), 3u + 2u + 2u);
  const std::vector<Finding> f = bdew_findings(r);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].location, "UNH[1]:MSCONS/SEG[8]:LOC+Z16");
  EXPECT_EQ(f[1].rule_id, "BDEW-MSG-TYPE");
  EXPECT_EQ(f[1].location, "UNH[2]:ORDERS");
  EXPECT_EQ(f[2].location, "UNH[2]:ORDERS/SEG[4]:LOC+Z16");
}

TEST(BdewValidate, ContinuesTheDirectoryRun) {
  // A trade interchange with whatever the lower layers find: their findings and count come
  // first and unchanged, the BDEW findings follow.
  const Interchange ic = testing::parse_ok(testing::kInvoicD96a + "UNH+9+FOOBAR:D:96A:UN'UNT+1+8'");
  const ValidationReport d = validate_directory(ic);
  const ValidationReport r = validate_bdew(ic, DEFAULT_BDEW_DATE);
  ASSERT_GE(r.findings.size(), d.findings.size());
  for (std::size_t i = 0; i < d.findings.size(); ++i) {
    EXPECT_EQ(r.findings[i].rule_id, d.findings[i].rule_id) << i;
    EXPECT_EQ(r.findings[i].location, d.findings[i].location) << i;
  }
  for (std::size_t i = d.findings.size(); i < r.findings.size(); ++i) {
    EXPECT_EQ(r.findings[i].layer, FindingLayer::IndustryProfile) << i;
  }
  EXPECT_EQ(r.syntax_valid, d.syntax_valid);
  EXPECT_EQ(r.directory_valid, d.directory_valid);
  // The INVOIC sample's partners fail the 13-digit check; qualifier 14 is accepted.
  const std::vector<Finding> f = bdew_findings(r);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].rule_id, "BDEW-UNB-SENDER-ID");
  EXPECT_EQ(f[1].rule_id, "BDEW-UNB-RECIPIENT-ID");
  EXPECT_EQ(f[2].rule_id, "BDEW-MSG-TYPE");
  EXPECT_EQ(f[2].location, "UNH[2]:FOOBAR");
  // Three interchange rules plus one type rule for each of the two messages; the qualifier rule
  // passes because both sides carry 14.
  EXPECT_EQ(r.rules_checked, d.rules_checked + 3u + 1u + 1u);
  EXPECT_EQ(r.standard, "BDEW:BDEW-MaKo-2026-04:INVOIC");
}

}  // namespace
}  // namespace tarvoxel
