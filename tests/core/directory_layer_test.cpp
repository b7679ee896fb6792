/*
 * Checks validate_directory, which keeps the syntax layer's findings and count first. It then
 * tests each message against MESSAGE_CATALOG for supported directory, catalogued type, mandatory
 * and permitted segments, the first UNS and BGM, and DTM formats, adding DirectoryGrammar findings
 * of severity Error. Inputs come from edi and wrap, built so the syntax layer stays quiet, so
 * rules_checked can be compared with kSyntaxRules plus a hand-counted directory total.
 * validate_text parses and validates in one step, and directory_rules_at reduces a report to rule
 * id and location pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/fixtures.hpp"
#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "edifact/syntax_layer.hpp"

namespace tarvoxel {
namespace {

using RuleAt = std::pair<std::string, std::string>;  // rule id, location

const std::string& kUtilmdSample = ::tarvoxel::testing::kUtilmdBdew;

const std::string& kMsconsSample = ::tarvoxel::testing::kMsconsBdew;

// Appends the terminator to each segment and applies no release, so segments must already be in
// escaped form.
std::string edi(const std::vector<std::string>& segments) {
  std::string out;
  for (const std::string& s : segments) out += s + "'";
  return out;
}

// One message of the given UNH S009 between a clean header and trailer; the UNT count is
// computed so the syntax layer stays quiet.
std::string wrap(const std::string& s009, const std::vector<std::string>& body) {
  std::vector<std::string> segs = {"UNB+UNOC:3+S:14+R:14+261209:1030+REF", "UNH+1+" + s009};
  segs.insert(segs.end(), body.begin(), body.end());
  // Body plus UNH and UNT; four body segments give UNT+6.
  segs.push_back("UNT+" + std::to_string(body.size() + 2) + "+1");
  segs.push_back("UNZ+1+REF");
  return edi(segs);
}

// A parse failure is recorded as a test failure and yields a default report, so the caller's
// expectations fail instead of value() being read from an error.
ValidationReport validate_text(const std::string& text) {
  auto parsed = parse_interchange(text);
  if (!parsed.ok()) {
    ADD_FAILURE() << "parse failed: " << core_error_message(parsed.error()) << "\n" << text;
    return ValidationReport{};
  }
  return validate_directory(parsed.value());
}

// Only directory findings, in report order, so syntax findings never disturb the comparison.
std::vector<RuleAt> directory_rules_at(const ValidationReport& r) {
  std::vector<RuleAt> out;
  for (const Finding& f : r.findings) {
    if (f.layer == FindingLayer::DirectoryGrammar) out.emplace_back(f.rule_id, f.location);
  }
  return out;
}

// With UNH and UNT these make the seven segments of a clean ORDERS message, which means they cover
// the catalogue's seven mandatory ORDERS segments. The UNS section code is S.
const std::vector<std::string> kOrdersBody = {"BGM+220+PO1+9", "DTM+137:20261209:102", "NAD+BY+1",
                                              "LIN+1", "UNS+S"};

// The syntax layer's count for one clean message with a UNZ.
constexpr std::size_t kSyntaxRules = 11;

// The directory totals follow one scheme. There is one directory rule, one per catalogued
// mandatory segment and one per segment from UNH to UNT. A UNS rule is added where the entry
// checks UNS and one exists, two BGM rules where a BGM exists, and one rule per DTM. For ORDERS: 1
// + 7 + 7 + 1 + 2 + 1 = 19.
TEST(DirectoryLayer, RuleCountsOfCleanMessages) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t directory_rules;
    const char* standard;
  };
  const std::vector<Case> cases = {
      {"ORDERS UNH BGM DTM NAD LIN UNS UNT", wrap("ORDERS:D:96A:UN", kOrdersBody), 19,
       "EDIFACT:D.96A:ORDERS"},
      {"UTILMD sample", kUtilmdSample, 22, "EDIFACT:D.23A:UTILMD"},
      {"MSCONS sample", kMsconsSample, 30, "EDIFACT:D.04B:MSCONS"},
      // 1 + 9 mandatory + 28 segments + UNS + 2 BGM + 3 DTM
      {"INVOIC sample", testing::kInvoicD96a, 44, "EDIFACT:D.96A:INVOIC"},
      {"CONTRL gets no UNS or BGM rule", wrap("CONTRL:3:1:UN", {"UCI+1+S+R+7"}), 1 + 3 + 3,
       "EDIFACT:3.1:CONTRL"},
      {"APERAK", wrap("APERAK:D:01B:UN", {"BGM+313+A1", "DTM+137:20261209:102"}), 1 + 3 + 4 + 2 + 1,
       "EDIFACT:D.01B:APERAK"},
  };
  for (const Case& c : cases) {
    const ValidationReport r = validate_text(c.text);
    EXPECT_EQ(r.rules_checked, kSyntaxRules + c.directory_rules) << c.name;
    EXPECT_TRUE(r.findings.empty()) << c.name << ": " << report_to_json(r);
    EXPECT_EQ(r.standard, c.standard) << c.name;
    EXPECT_TRUE(r.valid) << c.name;
    EXPECT_EQ(r.directory_valid, std::optional<bool>(true)) << c.name;
    EXPECT_FALSE(r.profile_valid.has_value()) << c.name;
  }
}

// An uncatalogued type gets two rules and only the type finding, while an unsupported directory
// still runs the full catalogue. Findings are grouped by rule kind, not segment position:
// mandatory, then foreign segments, then UNS, then BGM. The only-first case therefore lists UNS
// before the earlier BGM.
TEST(DirectoryLayer, FindingCases) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t directory_rules;
    std::vector<RuleAt> findings;
  };
  const std::vector<Case> cases = {
      {"unsupported directory still runs the catalogue",
       wrap("ORDERS:D:93A:UN", kOrdersBody), 19,
       {{"UNECE-DIR-SUPPORTED", "UNH[1]:ORDERS/UNH.S009"}}},
      {"lower-case type is not catalogued", wrap("orders:D:96A:UN", kOrdersBody), 2,
       {{"UNECE-MSG-UNSUPPORTED", "UNH[1]:orders/UNH.S009.0065"}}},
      {"type with a trailing space is not catalogued", wrap("INVOIC :D:96A:UN", {"BGM+1"}), 2,
       {{"UNECE-MSG-UNSUPPORTED", "UNH[1]:INVOIC /UNH.S009.0065"}}},
      {"missing mandatory segments and a foreign one",
       wrap("ORDERS:D:01B:UN", {"BGM+220+PO1", "XYZ+1", "LIN+1", "XYZ+2"}),
       1 + 7 + 6 + 2,
       {{"UNECE-ORDERS-MANDATORY-DTM", "UNH[1]:ORDERS"},
        {"UNECE-ORDERS-MANDATORY-NAD", "UNH[1]:ORDERS"},
        {"UNECE-ORDERS-MANDATORY-UNS", "UNH[1]:ORDERS"},
        {"UNECE-ORDERS-UNKNOWN-SEG", "UNH[1]:ORDERS/SEG[4]:XYZ"},
        {"UNECE-ORDERS-UNKNOWN-SEG", "UNH[1]:ORDERS/SEG[6]:XYZ"}}},
      {"tags are matched on every byte in order",
       wrap("ORDERS:D:96A:UN", {"BGM+220+PO1", "DTM+137:20261209:102", "NAD+BY+1", "LIN+1",
                                "LIX+1", "NIL+1", "ILN+1", "UNS+S"}),
       1 + 7 + 10 + 1 + 2 + 1,
       {{"UNECE-ORDERS-UNKNOWN-SEG", "UNH[1]:ORDERS/SEG[7]:LIX"},
        {"UNECE-ORDERS-UNKNOWN-SEG", "UNH[1]:ORDERS/SEG[8]:NIL"},
        {"UNECE-ORDERS-UNKNOWN-SEG", "UNH[1]:ORDERS/SEG[9]:ILN"}}},
      {"UNS not permitted in DESADV",
       wrap("DESADV:D:11A:UN", {"BGM+351+D1", "DTM+137:202612091200:203", "NAD+SU+1", "CPS+1",
                                "LIN+1", "UNS+X"}),
       1 + 7 + 8 + 2 + 1, {{"UNECE-DESADV-UNKNOWN-SEG", "UNH[1]:DESADV/SEG[8]:UNS"}}},
      {"only the first UNS and BGM are tested",
       wrap("ORDERS:D:96A:UN", {"BGM+999+PO1", "DTM+137:20261209:102", "NAD+BY+1", "LIN+1",
                                "UNS+D", "UNS+S", "BGM+998"}),
       1 + 7 + 9 + 1 + 2 + 1,
       {{"UNECE-ORDERS-UNS-QUAL", "UNH[1]:ORDERS/SEG[7]:UNS"},
        {"UNECE-ORDERS-BGM-CODE", "UNH[1]:ORDERS/SEG[3]:BGM.C002.1001"}}},
      {"MSCONS expects D", wrap("MSCONS:D:04B:UN", {"BGM+7+M1", "UNS+S"}), 1 + 9 + 4 + 1 + 2,
       {{"UNECE-MSCONS-MANDATORY-DTM", "UNH[1]:MSCONS"},
        {"UNECE-MSCONS-MANDATORY-NAD", "UNH[1]:MSCONS"},
        {"UNECE-MSCONS-MANDATORY-LOC", "UNH[1]:MSCONS"},
        {"UNECE-MSCONS-MANDATORY-LIN", "UNH[1]:MSCONS"},
        {"UNECE-MSCONS-MANDATORY-QTY", "UNH[1]:MSCONS"},
        {"UNECE-MSCONS-UNS-QUAL", "UNH[1]:MSCONS/SEG[4]:UNS"}}},
      {"UNS without element and BGM without document number",
       wrap("INVOIC:D:96A:UN", {"BGM+380", "DTM+137:20261209:102", "NAD+BY+1", "CUX+2:EUR",
                                "LIN+1", "UNS", "MOA+9:1"}),
       1 + 9 + 9 + 1 + 2 + 1,
       {{"UNECE-INVOIC-UNS-QUAL", "UNH[1]:INVOIC/SEG[8]:UNS"},
        {"UNECE-INVOIC-BGM-DOCID", "UNH[1]:INVOIC/SEG[3]:BGM.C106.1004"}}},
      {"message without UNT fails the mandatory UNT",
       edi({"UNB+UNOC:3+S+R+261209:1030+REF", "UNH+1+APERAK:D:96A:UN", "BGM+313+A1",
            "UNZ+1+REF"}),
       1 + 3 + 2 + 2, {{"UNECE-APERAK-MANDATORY-UNT", "UNH[1]:APERAK"}}},
      {"no BGM: neither BGM rule runs", wrap("APERAK:D:96A:UN", {}), 1 + 3 + 2,
       {{"UNECE-APERAK-MANDATORY-BGM", "UNH[1]:APERAK"}}},
      {"BGM in CONTRL is only a foreign segment",
       wrap("CONTRL:D:3:UN", {"UCI+1", "BGM+999"}), 1 + 3 + 4,
       {{"UNECE-CONTRL-UNKNOWN-SEG", "UNH[1]:CONTRL/SEG[4]:BGM"}}},
  };
  for (const Case& c : cases) {
    const ValidationReport r = validate_text(c.text);
    // The syntax count is taken per text because not every input here is clean for the syntax
    // layer, for example the message without UNT.
    const std::size_t syntax_rules = validate_syntax(parse_interchange(c.text).value()).rules_checked;
    EXPECT_EQ(r.rules_checked, syntax_rules + c.directory_rules) << c.name;
    EXPECT_EQ(directory_rules_at(r), c.findings) << c.name;
    // directory_valid is set, and false exactly when the directory layer reported something.
    EXPECT_EQ(r.directory_valid, std::optional<bool>(c.findings.empty())) << c.name;
    for (const Finding& f : r.findings) {
      if (f.layer == FindingLayer::DirectoryGrammar) {
        EXPECT_EQ(f.severity, Severity::Error);
      }
    }
  }
}

// Here 102 needs exactly eight digits and 203 exactly twelve. 303 accepts the twelve- and
// fifteen-character values shown but not eleven digits, an unknown qualifier accepts any value,
// and a value without a qualifier passes. An empty or missing value fails.
TEST(DirectoryLayer, DtmFormats) {
  struct Case {
    std::string dtm;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"DTM+137:20261209:102", true},    {"DTM+137:2026120:102", false},
      {"DTM+137:2026-12-09:102", false}, {"DTM+137:202612091:102", false},
      {"DTM+137:202612091200:203", true}, {"DTM+137:20261209120:203", false},
      {"DTM+137:2026120912000:203", false}, {"DTM+137:2026120912AB:203", false},
      {"DTM+137:ABCDEFGHIJKL:303", true}, {"DTM+137:202612091200?+01:303", true},
      {"DTM+137:20261209120:303", false}, {"DTM+137:20261209", true},
      {"DTM+137:X:999", true},           {"DTM+137", false},
      {"DTM", false},                    {"DTM+137::102", false},
  };
  for (const Case& c : cases) {
    const ValidationReport r = validate_text(wrap("ORDERS:D:96A:UN", {"BGM+220+PO1", "DTM+1:20261209:102",
                                                                     "NAD+BY+1", "LIN+1", "UNS+S", c.dtm}));
    // Eight segments from UNH to UNT and two DTM rules. The tested DTM is the eighth segment
    // counting from UNB.
    EXPECT_EQ(r.rules_checked, kSyntaxRules + 1 + 7 + 8 + 1 + 2 + 2) << c.dtm;
    const std::vector<RuleAt> expected =
        c.passes ? std::vector<RuleAt>{}
                 : std::vector<RuleAt>{{"UNECE-DTM-FORMAT", "UNH[1]:ORDERS/SEG[8]:DTM"}};
    EXPECT_EQ(directory_rules_at(r), expected) << c.dtm;
  }
  const ValidationReport bare =
      validate_text(wrap("ORDERS:D:96A:UN", {"BGM+220+PO1", "DTM+137", "NAD+BY+1", "LIN+1", "UNS+S"}));
  // With neither value nor qualifier, both quoted parts of the message are empty.
  ASSERT_EQ(bare.findings.size(), 1u);
  EXPECT_EQ(bare.findings[0].message_en, "DTM value '' does not match format qualifier ''.");
  EXPECT_EQ(bare.findings[0].message_de, "DTM-Wert '' entspricht nicht dem Formatqualifikator ''.");
}

// Expected order within one message: directory, mandatory segments, foreign segments, UNS, BGM
// code, BGM document number, DTM format.
TEST(DirectoryLayer, MessageTexts) {
  const ValidationReport r = validate_text(
      wrap("INVOIC:D:95B:UN", {"BGM+220", "DTM+137:2026:102", "NAD+BY+1", "CUX+2:EUR", "LIN+1",
                               "UNS+D", "FOO"}));
  struct Expect {
    const char* id;
    const char* en;
    const char* de;
  };
  const std::vector<Expect> expected = {
      {"UNECE-DIR-SUPPORTED",
       "Directory 'D.95B' is not in supported UNECE directories (D.96A, D.01B, D.23A).",
       "Verzeichnis 'D.95B' gehört nicht zu den unterstützten UNECE-Verzeichnissen (D.96A, "
       "D.01B, D.23A)."},
      {"UNECE-INVOIC-MANDATORY-MOA", "Mandatory segment 'MOA' is missing in INVOIC message.",
       "Pflichtsegment 'MOA' fehlt in der INVOIC-Nachricht."},
      {"UNECE-INVOIC-UNKNOWN-SEG",
       "Segment 'FOO' is not permitted in UNECE INVOIC directory grammar.",
       "Segment 'FOO' ist in der UNECE-INVOIC-Grammatik nicht zulässig."},
      {"UNECE-INVOIC-UNS-QUAL", "UNS.0081 section code must be 'S' (found 'D').",
       "UNS.0081 Abschnittskennung muss 'S' sein (gefunden 'D')."},
      {"UNECE-INVOIC-BGM-CODE", "BGM document name code '220' is not valid for INVOIC.",
       "BGM-Dokumentencode '220' ist für INVOIC ungültig."},
      {"UNECE-INVOIC-BGM-DOCID", "BGM document identifier (1004) must not be empty.",
       "BGM-Dokumentennummer (1004) darf nicht leer sein."},
      {"UNECE-DTM-FORMAT", "DTM value '2026' does not match format qualifier '102'.",
       "DTM-Wert '2026' entspricht nicht dem Formatqualifikator '102'."},
  };
  ASSERT_EQ(r.findings.size(), expected.size()) << report_to_json(r);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.findings[i].rule_id, expected[i].id) << i;
    EXPECT_EQ(r.findings[i].message_en, expected[i].en) << i;
    EXPECT_EQ(r.findings[i].message_de, expected[i].de) << i;
  }

  // An uncatalogued type still names the standard from its S009.
  const ValidationReport foreign = validate_text(wrap("FOOBAR:D:96A:UN", {}));
  ASSERT_EQ(foreign.findings.size(), 1u);
  EXPECT_EQ(foreign.findings[0].message_en,
            "Message type 'FOOBAR' is not in supported catalog (ORDERS, ORDRSP, DESADV, INVOIC, "
            "CONTRL, APERAK, UTILMD, MSCONS).");
  EXPECT_EQ(foreign.findings[0].message_de,
            "Nachrichtentyp 'FOOBAR' ist nicht im unterstützten Katalog (ORDERS, ORDRSP, DESADV, "
            "INVOIC, CONTRL, APERAK, UTILMD, MSCONS).");
  EXPECT_EQ(foreign.standard, "EDIFACT:D.96A:FOOBAR");
}

// The standard joins EDIFACT, version and release with a dot, and the type, separated by colons.
// UNKNOWN replaces the pair only when both are empty, and the text is plain EDIFACT when there is
// no message.
TEST(DirectoryLayer, StandardText) {
  struct Case {
    const char* name;
    std::string text;
    const char* standard;
  };
  const std::vector<Case> cases = {
      {"no message", edi({"UNB+UNOC:3+S+R+261209:1030+REF", "UNZ+0+REF"}), "EDIFACT"},
      {"empty version and release", wrap("ORDERS", kOrdersBody), "EDIFACT:UNKNOWN:ORDERS"},
      {"version without release", wrap("ORDERS:D", kOrdersBody), "EDIFACT:D.:ORDERS"},
      {"release without version", wrap("ORDERS::96A", kOrdersBody), "EDIFACT:.96A:ORDERS"},
      {"empty type", wrap(":D:96A", {}), "EDIFACT:D.96A:"},
      // The message outside groups comes first, even though the group precedes it.
      {"first in message order, not input order",
       edi({"UNB+UNOC:3+S+R+261209:1030+REF", "UNG+A+S+R+D+G1", "UNH+1+INVOIC:D:96A:UN",
            "UNT+2+1", "UNE+1+G1", "UNH+2+FOOBAR:D:01B:UN", "UNT+2+2", "UNZ+1+REF"}),
       "EDIFACT:D.01B:FOOBAR"},
  };
  for (const Case& c : cases) EXPECT_EQ(validate_text(c.text).standard, c.standard) << c.name;

  const ValidationReport unknown = validate_text(wrap("ORDERS", kOrdersBody));
  ASSERT_EQ(directory_rules_at(unknown),
            (std::vector<RuleAt>{{"UNECE-DIR-SUPPORTED", "UNH[1]:ORDERS/UNH.S009"}}));
  EXPECT_EQ(unknown.findings[0].message_en,
            "Directory 'UNKNOWN' is not in supported UNECE directories (D.96A, D.01B, D.23A).");
}

// With no message no directory rule runs, so directory_valid stays true and the syntax layer's
// empty-interchange finding decides the verdict.
TEST(DirectoryLayer, NoMessagesKeepsSyntaxVerdict) {
  const std::string text = edi({"UNB+UNOC:3+S+R+261209:1030+REF", "UNZ+0+REF"});
  const ValidationReport syntax = validate_syntax(parse_interchange(text).value());
  const ValidationReport r = validate_text(text);
  EXPECT_EQ(r.rules_checked, syntax.rules_checked);
  EXPECT_EQ(r.directory_valid, std::optional<bool>(true));
  EXPECT_FALSE(r.syntax_valid);
  EXPECT_FALSE(r.valid);
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(r.findings[0].rule_id, "ISO9735-MSG-EMPTY");
}

TEST(DirectoryLayer, SyntaxFindingsComeFirstAndDoNotStopDirectoryRules) {
  // UNT reference mismatch (syntax) and a foreign segment (directory), in separate messages.
  const std::string text =
      edi({"UNB+UNOC:3+S+R+261209:1030+REF", "UNH+1+CONTRL:D:3:UN", "UCI+1", "UNT+3+9",
           "UNG+A+S+R+D+G1", "UNH+2+CONTRL:D:3:UN", "UCI+1", "XXX", "UNT+4+2", "UNE+1+G1",
           "UNZ+2+REF"});
  // All syntax findings come before any directory finding.
  const ValidationReport r = validate_text(text);
  ASSERT_EQ(r.findings.size(), 3u) << report_to_json(r);
  EXPECT_EQ(r.findings[0].rule_id, "ISO9735-UNZ-COUNT");  // counts the one group
  EXPECT_EQ(r.findings[1].rule_id, "ISO9735-UNT-REF");
  EXPECT_EQ(r.findings[2].rule_id, "UNECE-CONTRL-UNKNOWN-SEG");
  EXPECT_EQ(r.findings[2].location, "UNH[2]:CONTRL/SEG[8]:XXX");
  EXPECT_EQ(r.findings[2].layer, FindingLayer::DirectoryGrammar);
  EXPECT_FALSE(r.syntax_valid);
  EXPECT_EQ(r.directory_valid, std::optional<bool>(false));
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.standard, "EDIFACT:D.3:CONTRL");

  // A directory finding alone leaves the syntax verdict standing.
  const ValidationReport d = validate_text(wrap("CONTRL:D:3:UN", {"UCI+1", "XXX"}));
  EXPECT_TRUE(d.syntax_valid);
  EXPECT_EQ(d.directory_valid, std::optional<bool>(false));
  EXPECT_FALSE(d.valid);
}

// The version must be D exactly and the release one of those listed, case-sensitive and untrimmed,
// including 04B and 11A, which the finding text does not list. CONTRL passes with any version and
// release, but the type match is case sensitive. The check does not consult the catalogue, so
// FOOBAR passes.
TEST(DirectoryLayer, SupportedDirectories) {
  struct Case {
    const char* type;
    const char* version;
    const char* release;
    bool supported;
  };
  const std::vector<Case> cases = {
      {"INVOIC", "D", "96A", true},  {"INVOIC", "D", "01B", true}, {"INVOIC", "D", "23A", true},
      {"INVOIC", "D", "04B", true},  {"INVOIC", "D", "11A", true}, {"INVOIC", "D", "96B", false},
      {"INVOIC", "d", "96A", false}, {"INVOIC", "D", "96a", false}, {"INVOIC", "D", "96A ", false},
      {"INVOIC", "D ", "96A", false}, {"INVOIC", "", "", false},  {"FOOBAR", "D", "96A", true},
      {"CONTRL", "D", "3", true},    {"CONTRL", "2", "2", true},  {"CONTRL", "", "", true},
      {"contrl", "", "", false},
  };
  for (const Case& c : cases) {
    Message m;
    m.message_type = c.type;
    m.version = c.version;
    m.release = c.release;
    EXPECT_EQ(is_supported_directory(m), c.supported)
        << c.type << " " << c.version << "." << c.release;
  }
}

// find_catalog_entry returns a pointer into MESSAGE_CATALOG, found here at index 7, and needs an
// exact match, so a trailing space or an empty type gives nullptr. These counts tie the totals in
// the other tests to the catalogue, for example INVOIC's nine mandatory segments.
TEST(DirectoryLayer, CatalogShape) {
  std::string types;
  std::vector<std::size_t> mandatory, allowed, codes;
  for (const CatalogEntry& e : MESSAGE_CATALOG) {
    types += std::string(e.message_type) + " ";
    mandatory.push_back(e.mandatory_segments.size());
    allowed.push_back(e.allowed_segments.size());
    codes.push_back(e.document_name_codes.size());
    // Every mandatory tag is also permitted, or a clean message could not exist.
    for (std::string_view tag : e.mandatory_segments) {
      bool found = false;
      for (std::string_view a : e.allowed_segments) found = found || a == tag;
      EXPECT_TRUE(found) << e.message_type << " " << tag;
    }
  }
  EXPECT_EQ(types, "ORDERS ORDRSP DESADV INVOIC CONTRL APERAK UTILMD MSCONS ");
  EXPECT_EQ(mandatory, (std::vector<std::size_t>{7, 7, 7, 9, 3, 3, 6, 9}));
  EXPECT_EQ(allowed, (std::vector<std::size_t>{26, 26, 24, 28, 7, 12, 18, 16}));
  EXPECT_EQ(codes, (std::vector<std::size_t>{6, 3, 3, 7, 0, 4, 9, 6}));
  std::vector<bool> uns;
  for (const CatalogEntry& e : MESSAGE_CATALOG) uns.push_back(e.check_uns_section);
  EXPECT_EQ(uns, (std::vector<bool>{true, true, false, true, false, false, false, true}));
  EXPECT_EQ(find_catalog_entry("MSCONS"), &MESSAGE_CATALOG[7]);
  EXPECT_EQ(find_catalog_entry("MSCONS "), nullptr);
  EXPECT_EQ(find_catalog_entry(""), nullptr);
}

TEST(DirectoryLayer, ManySegmentsInOneMessage) {
  // A single message of 150,000 segments: every per-segment rule runs once, no rescans.
  const std::size_t dtms = 150000;
  std::string text = "UNB+UNOC:3+S:14+R:14+261209:1030+REF'UNH+1+ORDERS:D:96A:UN'BGM+220+PO1'"
                     "NAD+BY+1'LIN+1'UNS+S'";
  for (std::size_t i = 0; i < dtms; ++i) text += "DTM+137:20261209:102'";
  const std::size_t segments = dtms + 6;
  text += "UNT+" + std::to_string(segments) + "+1'UNZ+1+REF'";
  const ValidationReport r = validate_text(text);
  EXPECT_TRUE(r.valid) << r.findings.size();
  // segments counts UNH, BGM, NAD, LIN, UNS, UNT and the DTMs. The total adds one format rule per
  // DTM on top of its per-segment rule.
  EXPECT_EQ(r.rules_checked, kSyntaxRules + 1 + 7 + segments + 1 + 2 + dtms);
}

}  // namespace
}  // namespace tarvoxel
