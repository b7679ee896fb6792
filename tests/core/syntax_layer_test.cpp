/*
 * Exercises validate_syntax, the ISO 9735 envelope layer, together with the repertoire check and
 * the debug formatters its messages use. Each test builds interchange text with edi, parses it
 * through testing::parse_ok and inspects the ValidationReport: which rule ids fire, where, in
 * which order, with which severity and English and German texts, and how many rules were checked.
 * Across the cases rules_checked follows one formula: six base rules, two more when a UNZ is
 * present, one more for a UNOA or UNOB repertoire scan, two per group and three per message. The
 * DebugFormat tests pin the Some/None and quoted forms those messages embed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/parse_ok.hpp"
#include "debug_format.hpp"
#include "edifact/parser.hpp"
#include "edifact/syntax_layer.hpp"

namespace tarvoxel {
namespace {

using RuleAt = std::pair<std::string, std::string>;  // rule id, location

// Joins segment texts with the default terminator.
std::string edi(const std::vector<std::string>& segments) {
  std::string out;
  // Segments are appended verbatim with no release characters added, so a service character inside
  // a segment text acts as a separator; the last segment is terminated too.
  for (const std::string& s : segments) out += s + "'";
  return out;
}

// Reduces a report to (rule id, location) pairs in finding order, so a case table compares both
// which findings occur and their sequence.
std::vector<RuleAt> rules_at(const ValidationReport& r) {
  std::vector<RuleAt> out;
  for (const Finding& f : r.findings) out.emplace_back(f.rule_id, f.location);
  return out;
}

// Header with repertoire UNOC, syntax version 3 and control reference REF; cases close with
// UNZ+n+REF so the UNZ reference check passes unless a case changes it.
const std::string kUnb = "UNB+UNOC:3+SENDER:14+RECIPIENT:14+261209:1030+REF";
// The same header under UNOA, which adds the repertoire scan and so one more checked rule: the
// clean case counts 12 instead of 11.
const std::string kUnbUnoa = "UNB+UNOA:3+SENDER:14+RECIPIENT:14+261209:1030+REF";

// Returns the first finding with the given id, or nullptr; several tests dereference the result
// directly and so rely on the rule having fired.
const Finding* find_rule(const ValidationReport& r, const std::string& id) {
  for (const Finding& f : r.findings) {
    if (f.rule_id == id) return &f;
  }
  return nullptr;
}

// Messages are numbered with the ungrouped ones first: in the last case the grouped message,
// though it comes first in the text, is UNH[2]. When groups exist UNZ counts them, so one
// ungrouped message beside two groups still passes with UNZ+2.
TEST(SyntaxLayer, EnvelopeCases) {
  struct Case {
    const char* name;
    std::vector<std::string> segments;
    std::size_t rules;
    std::vector<RuleAt> findings;
  };
  // Counts follow the formula: "clean group" is 6 + 2 + 2 + 3 = 13, "no UNZ" drops the two trailer
  // rules to 6 + 3 = 9, "no message at all" is 6 + 2 = 8, and the two-group case is 6 + 2 + 4 + 6
  // = 18.
  const std::vector<Case> cases = {
      {"clean UNOC", {kUnb, "UNH+1+INVOIC:D:96A:UN", "UNT+2+1", "UNZ+1+REF"}, 11, {}},
      {"clean UNOA adds the repertoire rule",
       {kUnbUnoa, "UNH+1+INVOIC:D:96A:UN", "UNT+2+1", "UNZ+1+REF"}, 12, {}},
      {"no UNZ: trailer rules not evaluated",
       {kUnb, "UNH+1+INVOIC:D:96A:UN", "UNT+2+1"}, 9, {{"ISO9735-UNZ-REQ", "UNZ"}}},
      {"no UNB",
       {"UNH+1+INVOIC:D:96A:UN", "UNT+2+1", "UNZ+1"},
       11,
       {{"ISO9735-UNB-REQ", "UNB"},
        {"ISO9735-CHARSET-ID", "UNB.S001.0001"},
        {"ISO9735-UNB-REF", "UNB.0020"}}},
      {"syntax version 2",
       {"UNB+UNOC:2+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-SYNTAX-VER", "UNB.S001.0002"}}},
      {"syntax version 5",
       {"UNB+UNOC:5+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-SYNTAX-VER", "UNB.S001.0002"}}},
      {"syntax version 4 passes",
       {"UNB+UNOC:4+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11, {}},
      {"lower-case identifier",
       {"UNB+unoc:3+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-CHARSET-ID", "UNB.S001.0001"}}},
      {"UNOW is not an identifier",
       {"UNB+UNOW:3+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-CHARSET-ID", "UNB.S001.0001"}}},
      {"UNOY is an identifier",
       {"UNB+UNOY:3+S+R+261209:1030+REF", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 11, {}},
      {"empty control reference, UNZ without reference",
       {"UNB+UNOC:3+S+R+261209:1030", "UNH+1+X", "UNT+2+1", "UNZ+1"}, 11,
       {{"ISO9735-UNB-REF", "UNB.0020"}}},
      {"UNZ reference differs",
       {kUnb, "UNH+1+X", "UNT+2+1", "UNZ+1+OTHER"}, 11, {{"ISO9735-UNZ-REF", "UNZ.0020"}}},
      {"no message at all",
       {kUnb, "UNZ+0+REF"}, 8, {{"ISO9735-MSG-EMPTY", "UNH"}}},
      {"no message but UNZ count 1",
       {kUnb, "UNZ+1+REF"}, 8, {{"ISO9735-UNZ-COUNT", "UNZ.0036"}, {"ISO9735-MSG-EMPTY", "UNH"}}},
      {"UNT count wrong",
       {kUnb, "UNH+1+X", "BGM+1", "UNT+2+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-UNT-COUNT", "UNH[1]/UNT.0074"}}},
      {"message left open at the end",
       {kUnb, "UNH+1+X", "BGM+1", "UNZ+1+REF"}, 11,
       {{"ISO9735-UNT-REQ", "UNH[1]"},
        {"ISO9735-UNT-COUNT", "UNH[1]/UNT.0074"},
        {"ISO9735-UNT-REF", "UNH[1]/UNT.0062"}}},
      {"clean group",
       {kUnb, "UNG+INVOIC+S+R+261209:1030+G1+UN+D:96A", "UNH+1+X", "UNT+2+1", "UNE+1+G1",
        "UNZ+1+REF"},
       13, {}},
      {"group left open",
       {kUnb, "UNG+INVOIC+S+R+261209:1030+G1+UN+D:96A", "UNH+1+X", "UNT+2+1", "UNZ+1+REF"}, 13,
       {{"ISO9735-UNE-COUNT", "UNG[1]/UNE.0060"}, {"ISO9735-UNE-REF", "UNG[1]/UNE.0048"}}},
      {"second group with wrong count and reference",
       {kUnb, "UNG+A+S+R+261209:1030+G1", "UNH+1+X", "UNT+2+1", "UNE+1+G1",
        "UNG+B+S+R+261209:1030+G2", "UNH+2+X", "UNT+2+2", "UNE+2+G9", "UNZ+2+REF"},
       18, {{"ISO9735-UNE-COUNT", "UNG[2]/UNE.0060"}, {"ISO9735-UNE-REF", "UNG[2]/UNE.0048"}}},
      {"UNZ counts groups, not the messages beside them",
       {kUnb, "UNH+1+X", "UNT+2+1", "UNG+A+S+R+261209:1030+G1", "UNH+2+X", "UNT+2+2",
        "UNE+1+G1", "UNG+B+S+R+261209:1030+G2", "UNH+3+X", "UNT+2+3", "UNE+1+G2", "UNZ+2+REF"},
       21, {}},
      {"grouped messages are numbered after the ungrouped ones",
       {kUnb, "UNG+A+S+R+261209:1030+G1", "UNH+1+X", "UNT+2+WRONG", "UNE+1+G1", "UNH+2+X",
        "UNT+2+2", "UNZ+1+REF"},
       16, {{"ISO9735-UNT-REF", "UNH[2]/UNT.0062"}}},
  };
  // Only the syntax layer runs, so valid and syntax_valid both mean "no findings" and the
  // directory and profile verdicts stay unset.
  for (const Case& c : cases) {
    const ValidationReport r = validate_syntax(testing::parse_ok(edi(c.segments)));
    EXPECT_EQ(r.rules_checked, c.rules) << c.name;
    EXPECT_EQ(rules_at(r), c.findings) << c.name;
    EXPECT_EQ(r.valid, c.findings.empty()) << c.name;
    EXPECT_EQ(r.syntax_valid, c.findings.empty()) << c.name;
    EXPECT_EQ(r.standard, "ISO9735-EDIFACT") << c.name;
    EXPECT_FALSE(r.directory_valid.has_value()) << c.name;
    EXPECT_FALSE(r.profile_valid.has_value()) << c.name;
  }
}

// A mismatched UNT reference gives one fatal finding; the UNT value appears in its debug form
// Some("R2"), whose quotes are escaped once more inside the JSON.
TEST(SyntaxLayer, ReportJsonOfMismatchedMessageReference) {
  const std::string base = edi({kUnb, "UNH+R1+INVOIC:D:96A:UN", "UNT+2+R2", "UNZ+1+REF"});
  EXPECT_EQ(report_to_json(validate_syntax(testing::parse_ok(base))),
            "{\"standard\":\"ISO9735-EDIFACT\",\"valid\":false,\"syntax_valid\":false,"
            "\"directory_valid\":null,\"profile_valid\":null,\"rules_checked\":11,"
            "\"scope_notices\":[],\"findings\":[{\"rule_id\":\"ISO9735-UNT-REF\",\"layer\":"
            "\"syntax\",\"severity\":\"fatal\",\"location\":\"UNH[1]/UNT.0062\",\"message_en\":"
            "\"UNT.0062 reference (Some(\\\"R2\\\")) does not match UNH.0062 'R1'.\","
            "\"message_de\":\"UNT.0062 Nachrichtenreferenz (Some(\\\"R2\\\")) weicht von "
            "UNH.0062 'R1' ab.\"}]}");
  // Making the UNT reference match the UNH keeps the same 11 rules checked and leaves the findings
  // array empty.
  const std::string fixed = edi({kUnb, "UNH+R1+INVOIC:D:96A:UN", "UNT+2+R1", "UNZ+1+REF"});
  EXPECT_EQ(report_to_json(validate_syntax(testing::parse_ok(fixed))),
            "{\"standard\":\"ISO9735-EDIFACT\",\"valid\":true,\"syntax_valid\":true,"
            "\"directory_valid\":null,\"profile_valid\":null,\"rules_checked\":11,"
            "\"scope_notices\":[],\"findings\":[]}");
}

// One interchange breaks every rule it can: version 2, a lower-case repertoire, no control
// reference, wrong UNZ count and reference, a group whose UNE count is not a number and whose
// reference differs, one message with wrong UNT values and one left open.
TEST(SyntaxLayer, MessagesAndSeverities) {
  // Everything wrong at once: each rule's texts and severity in one place.
  const Interchange ic = testing::parse_ok(edi({"UNB+unoc:2+S+R+261209:1030", "UNG+A+S+R+D+G1",
                                       "UNH+M1+X", "UNT+7+M2", "UNE+x+G2", "UNH+M3+X",
                                       "UNZ+5+Z"}));
  const ValidationReport r = validate_syntax(ic);
  struct Expect {
    const char* id;
    Severity severity;
    const char* en;
    const char* de;
  };
  // Findings come in a fixed order: UNB rules, then UNZ, then the group, then messages, with the
  // ungrouped M3 before the grouped M1. The UNZ actual count of 1 is the one group; M3 has only
  // its UNH (1) and M1 has UNH and UNT (2).
  const std::vector<Expect> expected = {
      {"ISO9735-SYNTAX-VER", Severity::Error,
       "Unsupported EDIFACT syntax version '2' (expected 3 or 4).",
       "Nicht unterstützte EDIFACT-Syntaxversion '2' (erwartet 3 oder 4)."},
      {"ISO9735-CHARSET-ID", Severity::Error, "Unknown ISO 9735 character repertoire 'unoc'.",
       "Unbekannter ISO-9735-Zeichensatz 'unoc'."},
      {"ISO9735-UNB-REF", Severity::Fatal,
       "UNB.0020 Interchange control reference must be present.",
       "UNB.0020 Datenaustauschreferenz muss vorhanden sein."},
      {"ISO9735-UNZ-COUNT", Severity::Fatal,
       "UNZ.0036 interchange count (Some(5)) does not match actual count (1).",
       "UNZ.0036 Zähler (Some(5)) stimmt nicht mit der tatsächlichen Anzahl (1) überein."},
      {"ISO9735-UNZ-REF", Severity::Fatal,
       "UNZ.0020 control reference 'Z' does not match UNB.0020 ''.",
       "UNZ.0020 Datenaustauschreferenz 'Z' weicht von UNB.0020 '' ab."},
      {"ISO9735-UNE-COUNT", Severity::Fatal,
       "UNE.0060 count (None) does not match messages in group (1).",
       "UNE.0060 Nachrichtenzähler (None) stimmt nicht mit der Gruppenanzahl (1) überein."},
      {"ISO9735-UNE-REF", Severity::Fatal, "UNE.0048 group reference does not match UNG.0048.",
       "UNE.0048 Gruppenreferenz stimmt nicht mit UNG.0048 überein."},
      // Message 1 is the open M3 (outside groups), message 2 the grouped M1.
      {"ISO9735-UNT-REQ", Severity::Fatal, "Message is missing its closing UNT trailer segment.",
       "Nachricht fehlt das abschließende UNT-Segment."},
      {"ISO9735-UNT-COUNT", Severity::Fatal,
       "UNT.0074 segment count (None) does not match actual message segment count (1).",
       "UNT.0074 Segmentanzahl (None) stimmt nicht mit der tatsächlichen Anzahl (1) überein."},
      {"ISO9735-UNT-REF", Severity::Fatal,
       "UNT.0062 reference (None) does not match UNH.0062 'M3'.",
       "UNT.0062 Nachrichtenreferenz (None) weicht von UNH.0062 'M3' ab."},
      {"ISO9735-UNT-COUNT", Severity::Fatal,
       "UNT.0074 segment count (Some(7)) does not match actual message segment count (2).",
       "UNT.0074 Segmentanzahl (Some(7)) stimmt nicht mit der tatsächlichen Anzahl (2) überein."},
      {"ISO9735-UNT-REF", Severity::Fatal,
       "UNT.0062 reference (Some(\"M2\")) does not match UNH.0062 'M1'.",
       "UNT.0062 Nachrichtenreferenz (Some(\"M2\")) weicht von UNH.0062 'M1' ab."},
  };
  // Asserting the size first keeps the indexed loop within both vectors; on failure the whole
  // report is printed as JSON.
  ASSERT_EQ(r.findings.size(), expected.size()) << report_to_json(r);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Finding& f = r.findings[i];
    EXPECT_EQ(f.rule_id, expected[i].id) << i;
    EXPECT_EQ(f.layer, FindingLayer::Syntax) << i;
    EXPECT_EQ(f.severity, expected[i].severity) << i;
    EXPECT_EQ(f.message_en, expected[i].en) << i;
    EXPECT_EQ(f.message_de, expected[i].de) << i;
  }
  // Six base rules, two for the UNZ, two for the one group and three for each of the two messages:
  // 16.
  EXPECT_EQ(r.rules_checked, 6u + 2 + 2 + 3 * 2);

  // An interchange with no messages reports MSG-EMPTY as an Error, unlike the count and reference
  // rules, which are Fatal.
  const ValidationReport empty = validate_syntax(testing::parse_ok(edi({kUnb, "UNZ+0+REF"})));
  const Finding* f = find_rule(empty, "ISO9735-MSG-EMPTY");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->severity, Severity::Error);
  EXPECT_EQ(f->message_en, "Interchange contains zero UNH..UNT messages.");
  EXPECT_EQ(f->message_de, "Übertragungsdatei enthält keine UNH..UNT-Nachrichten.");

  // A lone BGM has neither UNB nor UNZ; the repertoire identifier is then read as empty, as the ''
  // in the CHARSET-ID message shows.
  const ValidationReport no_envelope = validate_syntax(testing::parse_ok(edi({"BGM+380+1"})));
  EXPECT_EQ(find_rule(no_envelope, "ISO9735-UNB-REQ")->message_en,
            "Interchange must start with a UNB header segment.");
  EXPECT_EQ(find_rule(no_envelope, "ISO9735-UNZ-REQ")->message_de,
            "Übertragungsdatei muss mit einem UNZ-Endesegment abschließen.");
  EXPECT_EQ(find_rule(no_envelope, "ISO9735-CHARSET-ID")->message_en,
            "Unknown ISO 9735 character repertoire ''.");
}

// The UNZ count passes only as decimal digits, optionally with one leading plus and leading zeros,
// equal to the actual count 1; an unreadable value shows as None, a readable wrong one as Some(n).
TEST(SyntaxLayer, UnzCountForms) {
  struct Case {
    std::string count;
    const char* shown;  // nullptr: the count passes
  };
  // 18446744073709551616 is 2^64, one past the largest 64-bit value, so it cannot be read even
  // where size_t has 64 bits.
  std::vector<Case> cases = {
      {"1", nullptr}, {"+1", nullptr}, {"01", nullptr}, {"x", "None"},
      {"-1", "None"}, {"1.0", "None"}, {"+", "None"}, {" 1", "None"}, {"2", "Some(2)"},
      {"18446744073709551616", "None"},
  };
  // Beyond 32 bits a count only exists where the size type is wide enough.
  cases.push_back({"4294967296", sizeof(std::size_t) == 4 ? "None" : "Some(4294967296)"});
  for (const Case& c : cases) {
    // A plus sign in the data has to be released from its separator role.
    const std::string released = c.count.front() == '+' ? "?" + c.count : c.count;
    // One clean message precedes this UNZ, so the actual count is always 1 and REF keeps the
    // reference rule quiet.
    const std::string unz = "UNZ+" + released + "+REF";
    const ValidationReport r = validate_syntax(
        testing::parse_ok(edi({kUnb, "UNH+1+X", "UNT+2+1", unz})));
    const Finding* f = find_rule(r, "ISO9735-UNZ-COUNT");
    // A null shown means the count is accepted, so no UNZ-COUNT finding may exist at all.
    if (c.shown == nullptr) {
      EXPECT_EQ(f, nullptr) << c.count;
      continue;
    }
    ASSERT_NE(f, nullptr) << c.count;
    EXPECT_EQ(f->message_en, std::string("UNZ.0036 interchange count (") + c.shown +
                                 ") does not match actual count (1).")
        << c.count;
  }
  // An empty count, and a UNZ without any element, read as absent too.
  const ValidationReport empty =
      validate_syntax(testing::parse_ok(edi({kUnb, "UNH+1+X", "UNT+2+1", "UNZ++REF"})));
  ASSERT_NE(find_rule(empty, "ISO9735-UNZ-COUNT"), nullptr);
  EXPECT_EQ(find_rule(empty, "ISO9735-UNZ-COUNT")->message_de,
            "UNZ.0036 Zähler (None) stimmt nicht mit der tatsächlichen Anzahl (1) überein.");
  // A bare UNZ tag has no elements: the count reads as None and the control reference as empty, so
  // the reference rule fires against 'REF' as well.
  const ValidationReport bare = validate_syntax(testing::parse_ok(edi({kUnb, "UNH+1+X", "UNT+2+1", "UNZ"})));
  ASSERT_NE(find_rule(bare, "ISO9735-UNZ-COUNT"), nullptr);
  EXPECT_EQ(find_rule(bare, "ISO9735-UNZ-REF")->message_en,
            "UNZ.0020 control reference '' does not match UNB.0020 'REF'.");
}

// Locations read SEG[position]:TAG[element]: the segment's 1-based place in the interchange, UNB
// being 1, and the element index after the tag, so DOCx in the third segment is SEG[3]:BGM[2].
TEST(SyntaxLayer, RepertoireFindsFirstOffenderOnly) {
  // The lower-case x sits in element 2 of the BGM at position 3; the later # is not reported.
  const ValidationReport a = validate_syntax(testing::parse_ok(edi(
      {kUnbUnoa, "UNH+1+INVOIC:D:96A:UN", "BGM+380+DOCx+9", "FTX+#", "UNT+4+1", "UNZ+1+REF"})));
  ASSERT_EQ(rules_at(a), (std::vector<RuleAt>{{"ISO9735-REPERTOIRE", "SEG[3]:BGM[2]"}}));
  EXPECT_EQ(a.findings[0].severity, Severity::Error);
  EXPECT_EQ(a.findings[0].message_en,
            "Character Some('x') violates ISO 9735 UNOA character repertoire.");
  EXPECT_EQ(a.findings[0].message_de,
            "Zeichen Some('x') verstößt gegen den ISO-9735-UNOA-Zeichensatz.");
  // The eleven rules of a one-message interchange plus the repertoire scan.
  EXPECT_EQ(a.rules_checked, 12u);

  // Under UNOB the letter passes and the # is the first offender.
  const std::string unob = "UNB+UNOB:3+S+R+261209:1030+REF";
  const ValidationReport b = validate_syntax(testing::parse_ok(edi(
      {unob, "UNH+1+INVOIC:D:96A:UN", "BGM+380+DOCx+9", "FTX+AAI+++#", "UNT+4+1", "UNZ+1+REF"})));
  ASSERT_EQ(rules_at(b), (std::vector<RuleAt>{{"ISO9735-REPERTOIRE", "SEG[4]:FTX[4]"}}));
  EXPECT_EQ(b.findings[0].message_en,
            "Character Some('#') violates ISO 9735 UNOB character repertoire.");

  // Other identifiers never scan and count one rule fewer.
  const ValidationReport c = validate_syntax(testing::parse_ok(edi(
      {kUnb, "UNH+1+INVOIC:D:96A:UN", "BGM+380+DOC#x+9", "UNT+3+1", "UNZ+1+REF"})));
  // Under UNOC neither the # nor the lower-case x is checked, and the total drops back to 11.
  EXPECT_TRUE(c.findings.empty());
  EXPECT_EQ(c.rules_checked, 11u);

  // Later repetitions are scanned too, and the element is the one that holds them.
  const ValidationReport d = validate_syntax(testing::parse_ok(
      "UNA:+.?*'" + edi({"UNB+UNOA:4+S+R+261209:1030+REF", "UNH+1+X", "LOC+A*B*c", "UNT+3+1",
                         "UNZ+1+REF"})));
  EXPECT_EQ(rules_at(d), (std::vector<RuleAt>{{"ISO9735-REPERTOIRE", "SEG[3]:LOC[1]"}}));
}

TEST(SyntaxLayer, RepertoireShowsOffendingCharacterInDebugForm) {
  struct Case {
    std::string data;  // raw bytes of the FTX text element
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"A\tB", "Some('\\t')"},
      {"A\\B", "Some('\\\\')"},
      {"A\x7f", "Some('\\u{7f}')"},
      {"A\xa0", "Some('\\u{a0}')"},           // not UTF-8: read as ISO 8859-1
      {"caf\xc3\xa9", "Some('c')"},           // the first offender wins
      {"CAF\xc3\xa9", "Some('\xc3\xa9')"},    // UTF-8 e-acute is written as itself
      {"CAF\xe9", "Some('\xc3\xa9')"},        // the same letter from ISO 8859-1
      {"E\xcc\x81", "Some('\\u{301}')"},      // combining acute accent
      {"@", "Some('@')"},
      {"A\x01", "Some('\\u{1}')"},
      {"\xe2\x80\xa8", "Some('\\u{2028}')"},
  };
  // Each text sits in FTX element 4 of segment 3; bytes that are not valid UTF-8 are read as ISO
  // 8859-1, so a lone \xE9 yields the same letter as the UTF-8 pair C3 A9.
  for (const Case& c : cases) {
    const ValidationReport r = validate_syntax(testing::parse_ok(
        edi({kUnbUnoa, "UNH+1+X", "FTX+AAI+++" + c.data, "UNT+3+1", "UNZ+1+REF"})));
    ASSERT_EQ(r.findings.size(), 1u) << c.shown;
    EXPECT_EQ(r.findings[0].location, "SEG[3]:FTX[4]") << c.shown;
    EXPECT_EQ(r.findings[0].message_en,
              std::string("Character ") + c.shown + " violates ISO 9735 UNOA character repertoire.");
  }

  // Released service characters are data and belong to UNOA.
  const ValidationReport released = validate_syntax(testing::parse_ok(
      edi({kUnbUnoa, "UNH+1+X", "FTX+AAI+++A?'B?+C?:D??", "UNT+3+1", "UNZ+1+REF"})));
  EXPECT_TRUE(released.findings.empty()) << report_to_json(released);
}

// Checks every code point below 0x180: UNOA holds A-Z, 0-9, space and the listed punctuation, UNOB
// adds a-z, and everything else in the range, accented letters included, belongs to neither.
TEST(SyntaxLayer, RepertoireMembership) {
  const std::string unoa_extra = "!\"%&'()*+,-./:;<=>? ";
  for (char32_t ch = 0; ch < 0x180; ++ch) {
    const bool upper_or_digit = (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9');
    const bool lower = ch >= U'a' && ch <= U'z';
    // The ch < 0x80 guard stops the char cast from folding a wider code point onto an ASCII
    // character of the list.
    const bool extra = ch < 0x80 && unoa_extra.find(static_cast<char>(ch)) != std::string::npos;
    EXPECT_EQ(is_repertoire_char(Repertoire::UNOA, ch), upper_or_digit || extra) << static_cast<unsigned>(ch);
    EXPECT_EQ(is_repertoire_char(Repertoire::UNOB, ch), upper_or_digit || extra || lower)
        << static_cast<unsigned>(ch);
  }
  // The highest code point is checked too, far beyond the loop's range.
  EXPECT_FALSE(is_repertoire_char(Repertoire::UNOB, 0x10FFFF));
}

// Optional counts, texts and characters print as None or Some(...), texts inside double quotes and
// characters inside single quotes.
TEST(DebugFormat, OptionalForms) {
  EXPECT_EQ(debug_optional_count(std::nullopt), "None");
  EXPECT_EQ(debug_optional_count(3), "Some(3)");
  EXPECT_EQ(debug_optional_count(0), "Some(0)");
  EXPECT_EQ(debug_optional_text(std::nullopt), "None");
  EXPECT_EQ(debug_optional_text(""), "Some(\"\")");
  EXPECT_EQ(debug_optional_text("R2"), "Some(\"R2\")");
  EXPECT_EQ(debug_optional_char(std::nullopt), "None");
  EXPECT_EQ(debug_optional_char(U'#'), "Some('#')");

  // Quotation marks: each form escapes only its own delimiter.
  EXPECT_EQ(debug_text("a\"b'c"), "\"a\\\"b'c\"");
  EXPECT_EQ(debug_char(U'"'), "'\"'");
  EXPECT_EQ(debug_char(U'\''), "'\\''");
  // The explicit length of 5 keeps the leading NUL inside the view; built from a plain C string
  // the text would end there.
  EXPECT_EQ(debug_text(std::string_view("\0\t\n\r\\", 5)), "\"\\0\\t\\n\\r\\\\\"");
  EXPECT_EQ(debug_text("\xc3\x9f\xe2\x80\x8b\xf0\x9f\x98\x80"),
            "\"\xc3\x9f\\u{200b}\xf0\x9f\x98\x80\"");
  // Invalid UTF-8 is shown with the replacement character, never passed through.
  EXPECT_EQ(debug_text("a\xff"), "\"a\xef\xbf\xbd\"");
  EXPECT_EQ(debug_char(0xD800), "'\\u{d800}'");
  EXPECT_EQ(debug_char(0x110000), "'\\u{110000}'");
  EXPECT_EQ(debug_char(0x10FFFF), "'\\u{10ffff}'");
}

// Pins debug_char for all 256 ISO 8859-1 code points: six named escapes, brace escapes for C0
// controls, 0x7F-0xA0 and the soft hyphen 0xAD, and every other value as its UTF-8 bytes.
TEST(DebugFormat, Latin1RangeOfTheCharacterForm) {
  for (char32_t ch = 0; ch <= 0xFF; ++ch) {
    std::string expected;
    switch (ch) {
      case 0: expected = "\\0"; break;
      case U'\t': expected = "\\t"; break;
      case U'\n': expected = "\\n"; break;
      case U'\r': expected = "\\r"; break;
      case U'\\': expected = "\\\\"; break;
      case U'\'': expected = "\\'"; break;
      default: {
        const bool brace = (ch >= 0x01 && ch <= 0x1F) || (ch >= 0x7F && ch <= 0xA0) || ch == 0xAD;
        if (brace) {
          static constexpr char kHex[] = "0123456789abcdef";
          expected = "\\u{";
          if (ch >= 0x10) expected += kHex[ch >> 4];
          expected += kHex[ch & 0xF];
          expected += "}";
        } else {
          std::string utf8;
          if (ch < 0x80) {
            utf8 += static_cast<char>(ch);
          } else {
            // Values 0x80-0xFF take two UTF-8 bytes: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 =
            // 0xA9.
            utf8 += static_cast<char>(0xC0 | (ch >> 6));
            utf8 += static_cast<char>(0x80 | (ch & 0x3F));
          }
          expected = utf8;
        }
      }
    }
    EXPECT_EQ(debug_char(ch), "'" + expected + "'") << static_cast<unsigned>(ch);
  }
}

TEST(SyntaxLayer, LargeInterchangeIsOnePass) {
  // 200,000 segments under UNOA: the whole scan and the per-message rules stay linear.
  std::string text = kUnbUnoa + "'";
  const std::size_t messages = 40000;
  for (std::size_t i = 0; i < messages; ++i) {
    // Each message is UNH, BGM, FTX and UNT, so the UNT count is 4, and its reference repeats i to
    // match the UNH.
    text += "UNH+" + std::to_string(i) + "+X'BGM+380+D'FTX+AAI+++TEXT'UNT+4+" +
            std::to_string(i) + "'";
  }
  text += "UNZ+" + std::to_string(messages) + "+REF'";
  const ValidationReport r = validate_syntax(testing::parse_ok(text));
  EXPECT_TRUE(r.findings.empty());
  // 6 base + 1 UNOA scan + 2 UNZ + 3 per message: 120,009 rules for 40,000 messages, with no
  // findings.
  EXPECT_EQ(r.rules_checked, 6 + 1 + 2 + 3 * messages);
}

}  // namespace
}  // namespace tarvoxel
