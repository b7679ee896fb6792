// Hostile inputs at and beyond the resource limits, generated in-process.
//
// Each case checks the answer (the error text or the findings), never the time taken: the
// point is that the answer arrives, on inputs sized to make quadratic work or unbounded
// memory show. The HostileLarge suites take seconds and up to a few GiB even in an
// optimised build; they are registered separately under the CTest label "hostile".
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "edifact/generators.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"
#include "edifact/syntax_layer.hpp"
#include "peppol/xml_reader.hpp"
#include "report.hpp"
#include "support/checks.hpp"
#include "support/interchange_checks.hpp"
#include "validate_document.hpp"

namespace tarvoxel {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kMaxEdifact = 64 * kMiB;
constexpr std::size_t kMaxXml = 32 * kMiB;

const std::string kHeader = "UNB+UNOC:3+SENDER+RECIPIENT+261209:1030+HOSTILE'";

// The one finding of the report for an interchange that cannot be parsed.
void expect_parse_error_report(std::string_view bytes, const std::string& message) {
  const ValidationReport report = validate_document(bytes);
  ASSERT_EQ(report.standard, "EDIFACT:PARSE-ERROR");
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].message_en, message);
}

std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

// A last segment then spaces to exactly kMaxEdifact bytes parses into the four segments UNB, UNH,
// UNT and UNZ, so the size limit is inclusive; one more space gives 67108865 bytes and the one
// parse-error finding naming 67108864, which is 64 * kMiB.
TEST(HostileEdifact, ByteLimitInclusiveThenOneMore) {
  std::string bytes = kHeader + "UNH+1+ORDERS:D:96A:UN'UNT+2+1'UNZ+1+HOSTILE'";
  bytes.resize(kMaxEdifact, ' ');  // trailing white space is allowed after the last segment
  auto parsed = parse_interchange(bytes);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  EXPECT_EQ(parsed.value().segments.size(), 4u);

  bytes.push_back(' ');
  expect_parse_error_report(bytes, "Resource limit exceeded: Interchange exceeds 67108864 byte limit");
}

// kHeader is one segment and the loop adds MAX_SEGMENTS - 2 FTX segments, so with UNZ the count is
// exactly MAX_SEGMENTS; the expected summary text shows that this is 500000.
TEST(HostileEdifact, SegmentLimitInclusiveThenOneMore) {
  std::string bytes = kHeader;
  bytes.reserve(MAX_SEGMENTS * 4 + 64);
  for (std::size_t i = 2; i < MAX_SEGMENTS; ++i) bytes += "FTX'";
  bytes += "UNZ+0+HOSTILE'";
  {
    // An empty segment at the end is not a segment, so it crosses no limit.
    auto parsed = parse_interchange(bytes + "''");
    ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
    ASSERT_EQ(parsed.value().segments.size(), MAX_SEGMENTS);
    fuzz::check_interchange(parsed.value());
    EXPECT_NE(summary_to_json(parsed.value()).find(",\"segment_count\":500000,"), std::string::npos);
  }
  // A single extra FTX makes 500001 segments, one past the limit, and the report then carries only
  // the resource-limit finding.
  expect_parse_error_report(bytes + "FTX'",
                            "Resource limit exceeded: Interchange exceeds 500000 segment limit");
}

// The text is "FTX", kMaxEdifact - 4 plus signs and a terminator, so it is exactly kMaxEdifact
// bytes; each plus opens an element, which gives kMaxEdifact - 4 elements, and the last of them is
// empty.
TEST(HostileLargeEdifact, SixtyFourMibOfPlusSignsInOneSegment) {
  std::string bytes = "FTX";
  bytes.append(kMaxEdifact - 4, '+');
  bytes += "'";
  ASSERT_EQ(bytes.size(), kMaxEdifact);
  auto parsed = parse_interchange(bytes);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  const Segment& seg = parsed.value().segments.at(0);
  // element_count counts elements, and value() addresses them from 1, so value(kMaxEdifact - 4, 1)
  // reads the last one.
  ASSERT_EQ(seg.element_count(), kMaxEdifact - 4);
  EXPECT_EQ(seg.value(kMaxEdifact - 4, 1), "");
  const ValidationReport report = validate_document(bytes);
  fuzz::check_report(report);
  EXPECT_FALSE(report.syntax_valid);  // no UNB, no UNZ, no message
}

// Colons only split components, so the whole run stays one element with one repetition, and
// kMaxEdifact - 5 colons give kMaxEdifact - 4 components; element() counts from 0 here.
TEST(HostileLargeEdifact, SixtyFourMibOfColonsInOneElement) {
  std::string bytes = "FTX+";
  bytes.append(kMaxEdifact - 5, ':');
  bytes += "'";
  auto parsed = parse_interchange(bytes);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  const Segment& seg = parsed.value().segments.at(0);
  ASSERT_EQ(seg.element_count(), 1u);
  EXPECT_EQ(seg.element(0).repetition_count(), 1u);
  EXPECT_EQ(seg.element(0).component_count(0), kMaxEdifact - 4);
  fuzz::check_report(validate_document(bytes));
}

// kMaxEdifact - 6 is even, so every question mark pairs with the next and the text is exactly half
// that many literal question marks. The segment ends at its own terminator at kMaxEdifact - 1
// bytes.
TEST(HostileEdifact, SixtyFourMibOfReleaseCharacters) {
  // Paired releases: one component holding half as many literal question marks.
  std::string bytes = "FTX+";
  bytes.append(kMaxEdifact - 6, '?');
  bytes += "'";
  {
    auto parsed = parse_interchange(bytes);
    ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
    const std::string_view text = parsed.value().segments.at(0).value(1, 1);
    EXPECT_EQ(text.size(), (kMaxEdifact - 6) / 2);
    EXPECT_EQ(text.find_first_not_of('?'), std::string_view::npos);
  }
  // One release more escapes the terminator: nothing is ever cut.
  std::string odd = "FTX+?";
  odd.append(bytes, 4);
  bytes = std::move(odd);
  const std::string unterminated =
      "EDIFACT syntax error: Unterminated trailing EDIFACT segment (" +
      std::to_string(bytes.size()) + " bytes)";
  expect_parse_error_report(bytes, unterminated);
}

// UNB, UNH, the inner FOO segments, UNT and UNZ add up to exactly MAX_SEGMENTS. The UNT count
// inner + 2 includes UNH and UNT, so every finding comes from FOO alone.
TEST(HostileLargeEdifact, HalfAMillionSegmentsThatEachFailARule) {
  // One ORDERS message whose every inner segment is outside its catalogue entry.
  const std::size_t inner = MAX_SEGMENTS - 4;
  std::string bytes = kHeader + "UNH+1+ORDERS:D:96A:UN'";
  bytes.reserve(inner * 4 + 128);
  for (std::size_t i = 0; i < inner; ++i) bytes += "FOO'";
  bytes += "UNT+" + std::to_string(inner + 2) + "+1'UNZ+1+HOSTILE'";
  auto parsed = parse_interchange(bytes);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());

  const ValidationReport report = validate_document(bytes);
  fuzz::check_report(report);
  EXPECT_TRUE(report.syntax_valid);
  EXPECT_FALSE(report.valid);
  std::size_t unknown = 0;
  for (const Finding& f : report.findings) unknown += f.rule_id == "UNECE-ORDERS-UNKNOWN-SEG";
  EXPECT_EQ(unknown, inner);

  std::size_t reported = 0;
  // Only non-warning findings reach the APERAK, and each of them adds two segments to the message
  // beyond a fixed five, which is what the UNT count checks.
  for (const Finding& f : report.findings) reported += f.severity != Severity::Warning;
  const std::string aperak = generate_aperak(parsed.value(), report, "APERAK-1");
  EXPECT_TRUE(fuzz::utf8_ok(aperak));
  EXPECT_EQ(count(aperak, "\nERC+"), reported);
  EXPECT_NE(aperak.find("\nUNT+" + std::to_string(5 + 2 * reported) + "+1'\n"), std::string::npos);
}

// (MAX_SEGMENTS - 2) / 2 two-segment messages plus UNB and UNZ fill the segment limit exactly.
// Each UNT names reference 2 against UNH reference 1, so there is one syntax finding per message.
TEST(HostileLargeEdifact, HalfAMillionMessagesThatEachFailARule) {
  // Every UNT names another reference than its UNH.
  const std::size_t messages = (MAX_SEGMENTS - 2) / 2;
  std::string bytes = kHeader;
  bytes.reserve(messages * 48 + 128);
  for (std::size_t i = 0; i < messages; ++i) bytes += "UNH+1+ORDERS:D:96A:UN'UNT+2+2'";
  bytes += "UNZ+" + std::to_string(messages) + "+HOSTILE'";
  auto parsed = parse_interchange(bytes);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  ASSERT_EQ(parsed.value().segments.size(), 2 + 2 * messages);

  const ValidationReport syntax = validate_syntax(parsed.value());
  fuzz::check_report(syntax);
  EXPECT_EQ(syntax.findings.size(), messages);
  const std::string contrl = generate_contrl(parsed.value(), syntax.syntax_valid);
  // The CONTRL carries one UCM per message; count looks for the newline in front of each segment
  // so that every match is the start of a segment.
  EXPECT_EQ(count(contrl, "\nUCM+1+ORDERS:D:96A:UN+4+13'"), messages);

  const ValidationReport report = validate_document(bytes);
  fuzz::check_report(report);
  const std::string json = report_to_json(report);
  EXPECT_EQ(count(json, "\"rule_id\":\"ISO9735-UNT-REF\""), messages);
}

// Siblings of four bytes fill the space between the root tags, and spaces take the remainder. With
// 33554432 - 19 bytes available, that is 8388603 siblings and one space, which makes the text
// exactly kMaxXml bytes.
TEST(HostileLargeXml, ThirtyTwoMibOfSelfClosingSiblings) {
  std::string text = "<Invoice>";
  const std::string close = "</Invoice>";
  const std::size_t siblings = (kMaxXml - text.size() - close.size()) / 4;
  // The extra byte holds the space that is put in front of the text further down.
  text.reserve(kMaxXml + 1);
  for (std::size_t i = 0; i < siblings; ++i) text += "<a/>";
  text.append(kMaxXml - text.size() - close.size(), ' ');
  text += close;
  ASSERT_EQ(text.size(), kMaxXml);
  {
    auto parsed = parse_xml(text);
    ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
    EXPECT_EQ(parsed.value().children.size(), siblings);
  }
  const ValidationReport report = validate_document(text);
  fuzz::check_report(report);
  EXPECT_EQ(report.standard, "PEPPOL:BIS-BILLING-3.0:INVOICE");

  std::string spaced = " ";  // the dispatcher skips it; the reader does not see it
  spaced += text;
  text = std::move(spaced);
  EXPECT_EQ(validate_document(text).standard, "PEPPOL:BIS-BILLING-3.0:INVOICE");
  // parse_xml sees all kMaxXml + 1 bytes, space included, so here the limit is crossed.
  auto too_big = parse_xml(text);
  ASSERT_FALSE(too_big.ok());
  EXPECT_EQ(core_error_message(too_big.error()), "Resource limit exceeded: XML exceeds 32 MiB limit");
}

// The text is one byte over the limit and starts with a DOCTYPE; the only error is the size error,
// so the size is checked first.
TEST(HostileXml, OversizedTextIsRefusedBeforeTheDeclarationGuard) {
  std::string text = "<!DOCTYPE x><x>";
  text.resize(kMaxXml + 1, 'a');
  auto parsed = parse_xml(text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(core_error_message(parsed.error()), "Resource limit exceeded: XML exceeds 32 MiB limit");
  const ValidationReport report = validate_document(text);
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].message_en, "Resource limit exceeded: XML exceeds 32 MiB limit");
}

// 257 nested elements parse, and the depth walk counts the root as 1. A 258th level is refused
// whether it is self-closing or opened and closed.
TEST(HostileXml, DepthLimitInclusiveThenOneMore) {
  std::string open;
  std::string close;
  for (int i = 0; i < 257; ++i) {
    open += "<a>";
    close += "</a>";
  }
  auto deepest = parse_xml(open + close);
  ASSERT_TRUE(deepest.ok()) << core_error_message(deepest.error());
  std::size_t depth = 1;
  for (const XmlNode* n = &deepest.value(); !n->children.empty(); n = &n->children[0]) ++depth;
  EXPECT_EQ(depth, 257u);

  for (const std::string& extra : {std::string("<b/>"), std::string("<b></b>")}) {
    auto parsed = parse_xml(open + extra + close);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(core_error_message(parsed.error()),
              "Resource limit exceeded: XML nesting depth exceeds 256");
  }
}

// About eleven million unclosed tags give the depth error rather than an unclosed-element error,
// so parsing stops at the limit and does not keep a stack for the whole input.
TEST(HostileXml, ThirtyTwoMibOfOpenTagsStopsAtTheDepthLimit) {
  std::string text;
  text.reserve(kMaxXml);
  while (text.size() + 3 <= kMaxXml) text += "<a>";
  auto parsed = parse_xml(text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(core_error_message(parsed.error()),
            "Resource limit exceeded: XML nesting depth exceeds 256");
}

// Each construct is opened and then padded with 'z' to exactly kMaxXml bytes, which the size check
// still accepts, so the error must name the construct left open at the end.
TEST(HostileXml, ThirtyTwoMibUnterminatedConstructs) {
  const struct {
    const char* head;
    const char* error;
  } cases[] = {
      {"<x><!--", "XML error: Unterminated XML comment"},
      {"<x><![CDATA[", "XML error: Unterminated CDATA"},
      {"<x><?pi ", "XML error: Unterminated XML PI"},
      {"<x a=\"", "XML error: Unterminated opening tag"},
      {"<x></x", "XML error: Unterminated closing tag"},
      {"<x>", "XML error: Unclosed XML element <x>"},
  };
  for (const auto& c : cases) {
    std::string text = c.head;
    text.resize(kMaxXml, 'z');
    auto parsed = parse_xml(text);
    ASSERT_FALSE(parsed.ok()) << c.head;
    EXPECT_EQ(core_error_message(parsed.error()), c.error) << c.head;
  }
}

}  // namespace
}  // namespace tarvoxel
