// Tokenizer and envelope assembly: the parse-edifact summary serves as the canonical dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixtures.hpp"
#include "core/parse_ok.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"

namespace tarvoxel {
namespace {

// Returns the error's display text, or the marker "<ok>" on success, so a success and every
// failure can be checked with one string comparison.
std::string parse_error(std::string_view input) {
  auto r = parse_interchange(input);
  return r.ok() ? std::string("<ok>") : core_error_message(r.error());
}

// Collects segment tags in stored order, for checking which segments white space and trimming left
// behind.
std::vector<std::string> tags(const std::vector<Segment>& segs) {
  std::vector<std::string> out;
  for (const auto& s : segs) out.push_back(s.tag);
  return out;
}

// Every text of an element as repetitions of components, for compact expectations.
std::vector<std::vector<std::string>> texts(const Segment& s, std::size_t e) {
  std::vector<std::vector<std::string>> out;
  // Element index e is zero-based here, while value() and find_value() take one-based element and
  // component numbers.
  const ElementView v = s.element(e);
  for (std::size_t r = 0; r < v.repetition_count(); ++r) {
    std::vector<std::string> comps;
    for (std::size_t c = 0; c < v.component_count(r); ++c) comps.emplace_back(v.component(r, c));
    out.push_back(comps);
  }
  return out;
}

// Pairs an input with the complete expected message, category prefix included.
struct ErrorCase {
  std::string input;
  std::string error;
};

TEST(Parser, FailuresAndTheirTexts) {
  const std::string syn = "EDIFACT syntax error: ";
  // In the trailing-segment messages the count is the length of the unterminated remainder, e.g. 7
  // for "garbage" after the UNB terminator and 9 for "UNZ+1+REF". A non-UTF-8 tag byte is shown
  // two-byte encoded: 0xFF becomes 0xC0|(0xFF>>6)=0xC3 and 0x80|(0xFF&0x3F)=0xBF.
  const std::vector<ErrorCase> cases = {
      {"", syn + "Empty EDIFACT interchange"},
      {" \t\r\n ", syn + "Empty EDIFACT interchange"},
      {"UNA:+.? '", syn + "Empty EDIFACT interchange"},
      {"UNA:+.? ", syn + "Unterminated trailing EDIFACT segment (7 bytes)"},
      {"A'", syn + "Unterminated trailing EDIFACT segment (2 bytes)"},
      {"''", syn + "Unterminated trailing EDIFACT segment (2 bytes)"},
      {"'''", syn + "Empty EDIFACT interchange"},
      {"UNB+UNOC:3'garbage", syn + "Unterminated trailing EDIFACT segment (7 bytes)"},
      {"UNB+UNOC:3'UNZ+1+REF", syn + "Unterminated trailing EDIFACT segment (9 bytes)"},
      {"UNB+UNOC:3'X", syn + "Unterminated trailing EDIFACT segment (1 bytes)"},
      {"UNA::.? '", syn + "UNA delimiters must be distinct control characters"},
      {"UNA:+.' '", syn + "UNA delimiters must be distinct control characters"},
      {"UNA:'.? 'x", syn + "UNA delimiters must be distinct control characters"},
      {"UNA++.? 'x", syn + "UNA delimiters must be distinct control characters"},
      {"unh+1'", syn + "Invalid EDIFACT segment tag 'unh' (expected 3 uppercase alphanumeric characters)"},
      {"U?NH+1'", syn + "Invalid EDIFACT segment tag 'U?NH' (expected 3 uppercase alphanumeric characters)"},
      {"UNB+1' '", syn + "Invalid EDIFACT segment tag '' (expected 3 uppercase alphanumeric characters)"},
      {"\r\n\xEF\xBB\xBFUNB+1'",
       syn + "Invalid EDIFACT segment tag '\xEF\xBB\xBFUNB' (expected 3 uppercase alphanumeric characters)"},
      {"UN\xFF+1'", syn + "Invalid EDIFACT segment tag 'UN\xC3\xBF' (expected 3 uppercase alphanumeric characters)"},
      {"UNBB+1'", syn + "Invalid EDIFACT segment tag 'UNBB' (expected 3 uppercase alphanumeric characters)"},
      // The first bad segment decides, even when a later one is worse.
      {"bad'UNA:+.? '", syn + "Invalid EDIFACT segment tag 'bad' (expected 3 uppercase alphanumeric characters)"},
      // A release character >= 0x80 pairs differently once a non-UTF-8 segment is decoded.
      {"UNA:+.\x83 'BGM+\x83\x83'", syn + "Dangling release character '?' at end of segment"},
  };
  // The input is streamed on failure so a mismatch names its case.
  for (const auto& c : cases) EXPECT_EQ(parse_error(c.input), c.error) << "input: " << c.input;
}

TEST(Parser, ByteLimitIsInclusive) {
  // Exactly the limit: BGM segments padded to fill 64 MiB.
  std::string big;
  // One byte past the limit is reserved because the test later appends a single extra byte.
  big.reserve(MAX_INTERCHANGE_BYTES + 1);
  // Each padded segment is 8 + 1000 + 1 = 1009 bytes.
  const std::string seg = "BGM+380+" + std::string(1000, 'X') + "'";
  while (big.size() + seg.size() <= MAX_INTERCHANGE_BYTES) big += seg;
  // Newlines fill the gap left below one segment; they are accepted between segments, so the
  // padding adds no segment.
  big.append(MAX_INTERCHANGE_BYTES - big.size(), '\n');
  ASSERT_EQ(big.size(), MAX_INTERCHANGE_BYTES);
  EXPECT_EQ(parse_error(big), "<ok>");
  // One byte over turns success into the resource-limit error; 67108864 is 64 × 1024 × 1024.
  big += '\n';
  EXPECT_EQ(parse_error(big), "Resource limit exceeded: Interchange exceeds 67108864 byte limit");
}

TEST(Parser, SegmentLimitCountsOnlyStoredSegments) {
  std::string input;
  // "A1B" is three uppercase alphanumerics, a valid tag, so each repetition stores one segment.
  for (std::size_t i = 0; i < MAX_SEGMENTS; ++i) input += "A1B'";
  // Empty terminators store nothing, so they do not push the count past MAX_SEGMENTS.
  auto ok = parse_interchange(input + "''");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value().segments.size(), MAX_SEGMENTS);
  // Positions are one-based, so the last stored segment's position equals the count.
  EXPECT_EQ(ok.value().segments.back().position, MAX_SEGMENTS);
  EXPECT_EQ(parse_error(input + "A1B'"), "Resource limit exceeded: Interchange exceeds 500000 segment limit");
  // The limit is tested before the segment is looked at.
  EXPECT_EQ(parse_error(input + "bad'"), "Resource limit exceeded: Interchange exceeds 500000 segment limit");
}

TEST(Parser, ServiceStringAdviceAndLeadingBytes) {
  // The leading bytes and line break are skipped and the UNA is not stored, so UNB is the only
  // segment and holds position 1.
  const Interchange a = testing::parse_ok("\xEF\xBB\xBF\r\nUNA:+.? 'UNB+UNOC:3'");
  EXPECT_TRUE(a.service_characters.una_present);
  ASSERT_EQ(a.segments.size(), 1u);
  EXPECT_EQ(a.segments[0].position, 1u);

  // The six UNA characters map, in order, to component, element, decimal mark, release, repetition
  // and terminator, as the assertions below show. In LOC, "!#" releases '#', which gives the
  // component "C#D".
  const Interchange b = testing::parse_ok("UNA*#,!_\"UNB#UNOC*4\"LOC#A_B*C!#D\"");
  EXPECT_EQ(b.service_characters.component_separator, '*');
  EXPECT_EQ(b.service_characters.element_separator, '#');
  EXPECT_EQ(b.service_characters.decimal_mark, ',');
  EXPECT_EQ(b.service_characters.release_character, '!');
  EXPECT_EQ(b.service_characters.repetition_separator, '_');
  EXPECT_EQ(b.service_characters.segment_terminator, '"');
  EXPECT_EQ(b.syntax_version, 4);
  ASSERT_EQ(b.segments.size(), 2u);
  // The UNB declares version 4, so '_' splits the element into repetitions {A} and {B, C#D}.
  EXPECT_EQ(texts(b.segments[1], 0), (std::vector<std::vector<std::string>>{{"A"}, {"B", "C#D"}}));

  // Decimal mark and repetition separator are never compared; release may equal a separator.
  EXPECT_EQ(parse_error("UNA:+::+'BGM+1'"), "<ok>");
  // Without UNA the defaults apply, with a space as repetition separator.
  const Interchange d = testing::parse_ok("BGM+1'");
  EXPECT_FALSE(d.service_characters.una_present);
  EXPECT_EQ(d.service_characters.repetition_separator, ' ');
}

TEST(Parser, RepetitionsOnlyFromSyntaxVersionFourWithASeparator) {
  const std::string tail = "LOC+A*B'";
  const Interchange v4 = testing::parse_ok("UNA:+.?*'UNB+UNOC:4+A*B'" + tail);
  EXPECT_EQ(texts(v4.segments[0], 1), (std::vector<std::vector<std::string>>{{"A*B"}}));  // the UNB itself is not split
  EXPECT_EQ(texts(v4.segments[1], 0), (std::vector<std::vector<std::string>>{{"A"}, {"B"}}));
  // With version 3 the same separator is ordinary text.
  const Interchange v3 = testing::parse_ok("UNA:+.?*'UNB+UNOC:3'" + tail);
  EXPECT_EQ(texts(v3.segments[1], 0), (std::vector<std::vector<std::string>>{{"A*B"}}));
  // A space as repetition separator splits nothing, even under version 4.
  const Interchange space = testing::parse_ok("UNA:+.? 'UNB+UNOC:4'LOC+A B'");
  EXPECT_EQ(texts(space.segments[1], 0), (std::vector<std::vector<std::string>>{{"A B"}}));
  // A version that is no number leaves the one in force: still 4 from the first UNB.
  const Interchange keep = testing::parse_ok("UNA:+.?*'UNB+UNOC:4'UNB+UNOC:X'" + tail);
  EXPECT_EQ(texts(keep.segments[2], 0), (std::vector<std::vector<std::string>>{{"A"}, {"B"}}));
  // The reported syntax_version falls back to 3 for the unparsable second UNB, while splitting
  // still follows the 4 in force.
  EXPECT_EQ(keep.syntax_version, 3);
}

TEST(Parser, ElementsComponentsAndReleaseCharacters) {
  const Interchange ic = testing::parse_ok("FTX+AAI+++A?+B?'C?:D'FTX+AAI+++ABC?" "?'UNH+1++X'UNH+1+'UNH'");
  ASSERT_EQ(ic.segments.size(), 5u);
  EXPECT_EQ(texts(ic.segments[0], 3), (std::vector<std::vector<std::string>>{{"A+B'C:D"}}));
  EXPECT_EQ(texts(ic.segments[1], 3), (std::vector<std::vector<std::string>>{{"ABC?"}}));
  EXPECT_EQ(ic.segments[2].element_count(), 3u);
  EXPECT_EQ(texts(ic.segments[2], 1), (std::vector<std::vector<std::string>>{{""}}));
  EXPECT_EQ(ic.segments[3].element_count(), 2u);
  EXPECT_EQ(texts(ic.segments[3], 1), (std::vector<std::vector<std::string>>{{""}}));
  EXPECT_EQ(ic.segments[4].element_count(), 0u);
  // NAD with components, empty ones kept.
  const Interchange nad = testing::parse_ok("NAD+SU+4012345000011::9++Name'");
  EXPECT_EQ(texts(nad.segments[0], 1), (std::vector<std::vector<std::string>>{{"4012345000011", "", "9"}}));
  // NAD's second element, third component. An absent component read through value() comes back
  // empty, while an absent element makes find_value() return no value.
  EXPECT_EQ(nad.segments[0].value(2, 3), "9");
  EXPECT_EQ(nad.segments[0].value(2, 4), "");
  EXPECT_FALSE(nad.segments[0].find_value(9, 1).has_value());
}

TEST(Parser, WhiteSpaceBetweenSegmentsAndTagTrimming) {
  const std::string unh = "UNH+1+ORDERS:D:96A:UN'";
  // Each separator, a multi-byte one included, is skipped between segments.
  for (const std::string sep : {"\r\n", "\n", " ", "\t", "\xC2\xA0"}) {
    const Interchange ic = testing::parse_ok("UNB+UNOC:3'" + sep + unh);
    EXPECT_EQ(tags(ic.segments), (std::vector<std::string>{"UNB", "UNH"})) << sep;
  }
  // Spaces around the tag are trimmed from it.
  EXPECT_EQ(tags(testing::parse_ok(" UNH +1'").segments), std::vector<std::string>{"UNH"});
  // Two terminators in a row are no segment and take no position.
  const Interchange gaps = testing::parse_ok("UNB+UNOC:3''UNH+1'");
  ASSERT_EQ(gaps.segments.size(), 2u);
  // The empty terminator takes no position, so UNH is position 2.
  EXPECT_EQ(gaps.segments[1].position, 2u);
}

TEST(Parser, Latin1FallbackIsPerSegment) {
  // The first segment is not valid UTF-8 and is re-encoded, while the second already is and passes
  // unchanged. Both read alike, so one segment's fallback does not affect the other.
  const Interchange ic = testing::parse_ok("FTX+AAI+++caf\xE9'FTX+AAI+++caf\xC3\xA9'");
  EXPECT_EQ(ic.segments[0].value(4, 1), "caf\xC3\xA9");
  EXPECT_EQ(ic.segments[1].value(4, 1), "caf\xC3\xA9");
  // Boundary forms that are not UTF-8: overlong, surrogate, above U+10FFFF, lone lead byte.
  for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"}) {
    const Interchange b = testing::parse_ok("FTX+" + bad + "'");
    // Expected text re-encodes every byte as two, e.g. 0xC3 becomes 0xC3 0x83 by the formulas
    // below.
    std::string expected;
    for (unsigned char c : bad) {
      expected += static_cast<char>(0xC0 | (c >> 6));
      expected += static_cast<char>(0x80 | (c & 0x3F));
    }
    EXPECT_EQ(b.segments[0].value(1, 1), expected);
  }
}

TEST(Parser, UnbValuesAndSyntaxVersionForms) {
  struct Case {
    std::string s001;
    int version;
  };
  // A leading zero is accepted, and the released "+4" reads as 4. Values above 255, a negative
  // value, and surrounding spaces fall back to 3. 255 is the largest value kept.
  for (const Case& c : std::vector<Case>{{"UNOC", 3}, {"UNOC:4", 4}, {"UNOC:04", 4}, {"UNOC:?+4", 4},
                                         {"UNOC:300", 3}, {"UNOC:256", 3}, {"UNOC:-4", 3},
                                         {"UNOC: 4", 3}, {"UNOC:4 ", 3}, {"UNOC:255", 255}}) {
    EXPECT_EQ(testing::parse_ok("UNB+" + c.s001 + "'").syntax_version, c.version) << c.s001;
  }
  // With two UNBs the later one's values win, and elements it lacks read as empty strings.
  const Interchange two = testing::parse_ok(
      "UNB+UNOA:3+S1:14+R1:ZZ+261209:1030+REF1'UNB+UNOB:3+S2+R2+261210'");
  EXPECT_EQ(two.syntax_id, "UNOB");
  EXPECT_EQ(two.sender_id, "S2");
  EXPECT_EQ(two.sender_qualifier, "");
  EXPECT_EQ(two.recipient_id, "R2");
  EXPECT_EQ(two.preparation_date, "261210");
  EXPECT_EQ(two.preparation_time, "");
  EXPECT_EQ(two.control_ref, "");
  ASSERT_TRUE(two.unb_segment.has_value());
  // unb_segment is the later UNB, at position 2.
  EXPECT_EQ(two.unb_segment->position, 2u);
}

// Summary shapes name messages by reference; these checks read the assembly through them.
struct EnvelopeCase {
  const char* name;
  std::string input;
  std::vector<std::string> messages;    // reference:segment count, in all_messages order
  // Expected number of groups in the interchange.
  std::size_t groups;
};

// Each message becomes "reference:segment count", plus ":open" when it has no trailer reference.
// The count includes UNH and UNT, so UNH BGM UNT gives 3.
std::vector<std::string> message_shape(const Interchange& ic) {
  std::vector<std::string> out;
  for (const Message* m : all_messages(ic)) {
    out.push_back(m->reference + ":" + std::to_string(m->segments.size()) +
                  (m->trailer_reference ? "" : ":open"));
  }
  return out;
}

TEST(Assembly, EnvelopeShapes) {
  // In "envelope segments are not message content", UNB, UNZ and UNG inside the message are left
  // out, giving A:3, while the UNG still opens a group. In "outside messages come first",
  // all_messages lists the ungrouped A and C before B in the group.
  const std::vector<EnvelopeCase> cases = {
      {"no envelope", "BGM+380+1'", {}, 0},
      {"interrupted message is dropped",
       "UNB+UNOC:3'UNH+A'BGM'UNH+B'BGM'UNT+3+B'UNZ+1'", {"B:3"}, 0},
      {"interrupted group is dropped",
       "UNB'UNG+G1'UNH+A'UNT+2+A'UNG+G2'UNH+B'UNT+2+B'UNE+1'UNZ'", {"B:2"}, 1},
      {"open message at end is kept", "UNB'UNH+A'BGM'", {"A:2:open"}, 0},
      {"open group at end is kept", "UNB'UNG+G'UNH+A'UNT+2+A'", {"A:2"}, 1},
      {"message opened outside closes into group", "UNB'UNH+A'UNG+G'UNT+2+A'UNE'", {"A:2"}, 1},
      {"group closes without its message", "UNB'UNG+G'UNH+A'UNE'BGM'UNT+3+A'", {"A:3"}, 1},
      {"stray trailers are ignored", "UNB'UNT+1'UNE+1'UNH+A'UNT+2+A'", {"A:2"}, 0},
      {"envelope segments are not message content", "UNH+A'UNB'UNZ'UNG'BGM'UNT+2+A'", {"A:3"}, 1},
      {"outside messages come first", "UNH+A'UNT'UNG'UNH+B'UNT'UNE'UNH+C'UNT'", {"A:2", "C:2", "B:2"}, 1},
  };
  for (const auto& c : cases) {
    const Interchange ic = testing::parse_ok(c.input);
    EXPECT_EQ(message_shape(ic), c.messages) << c.name;
    EXPECT_EQ(ic.groups.size(), c.groups) << c.name;
    // Positions stay consecutive from 1 whichever messages are dropped.
    for (std::size_t i = 0; i < ic.segments.size(); ++i) EXPECT_EQ(ic.segments[i].position, i + 1);
  }
}

TEST(Assembly, MessageAndGroupFields) {
  // The UNT forms work as follows. "UNT+X+1" has a non-numeric count, so none, and reference "1".
  // "UNT+12" gives count 12 and an empty reference. "UNT+ 12+3" has a leading space, so no count.
  // A bare UNT gives neither, with an empty reference.
  const Interchange ic = testing::parse_ok(
      "UNG+INVOIC+S+R+261209:1030+GREF'UNH+1+ORDERS:D:96A:UN:EAN008'BGM'UNT+X+1'"
      "UNH+2+ORDERS:D:96A:UN:'UNT+12'UNH+3+INVOIC:D:96A:UN'UNT+ 12+3'UNH+4'UNT'UNE+4+GREF'");
  ASSERT_EQ(ic.groups.size(), 1u);
  const Group& g = ic.groups[0];
  EXPECT_EQ(g.group_id, "INVOIC");
  EXPECT_EQ(g.group_reference, "GREF");
  EXPECT_EQ(g.declared_message_count, std::optional<std::size_t>(4));
  EXPECT_EQ(g.trailer_reference, std::optional<std::string>("GREF"));
  ASSERT_EQ(g.messages.size(), 4u);
  const Message& m1 = g.messages[0];
  EXPECT_EQ(m1.reference, "1");
  EXPECT_EQ(m1.message_type, "ORDERS");
  EXPECT_EQ(m1.version, "D");
  EXPECT_EQ(m1.release, "96A");
  EXPECT_EQ(m1.agency, "UN");
  // The fifth S009 component becomes the association code, and an empty one gives none.
  EXPECT_EQ(m1.association_code, std::optional<std::string>("EAN008"));
  EXPECT_EQ(m1.declared_segment_count, std::nullopt);
  EXPECT_EQ(m1.trailer_reference, std::optional<std::string>("1"));
  EXPECT_EQ(g.messages[1].association_code, std::nullopt);
  EXPECT_EQ(g.messages[1].declared_segment_count, std::optional<std::size_t>(12));
  EXPECT_EQ(g.messages[1].trailer_reference, std::optional<std::string>(""));
  EXPECT_EQ(g.messages[2].declared_segment_count, std::nullopt);
  EXPECT_EQ(g.messages[3].declared_segment_count, std::nullopt);
  EXPECT_EQ(g.messages[3].trailer_reference, std::optional<std::string>(""));
  // Message segments are equal copies of the interchange's segments.
  EXPECT_EQ(m1.segments[1], ic.segments[2]);
  EXPECT_EQ(m1.segments[1].position, 3u);
}

TEST(Assembly, DeclaredCountsUseThePlatformSizeType) {
  // 4294967296 is one past the 32-bit maximum and 18446744073709551616 one past the 64-bit
  // maximum. A count that overflows std::size_t gives no value rather than wrapping.
  const Interchange ic = testing::parse_ok("UNH+1'UNT+4294967296+1'UNH+2'UNT+18446744073709551616+2'");
  const auto msgs = all_messages(ic);
  if (sizeof(std::size_t) == 4) {
    EXPECT_EQ(msgs[0]->declared_segment_count, std::nullopt);
  } else {
    EXPECT_EQ(msgs[0]->declared_segment_count, std::optional<std::size_t>(std::size_t{4294967295u} + 1));
  }
  EXPECT_EQ(msgs[1]->declared_segment_count, std::nullopt);
}

TEST(Summary, ShapesAndEscaping) {
  // Without UNB the string fields are empty and the version defaults to 3.
  EXPECT_EQ(summary_to_json(testing::parse_ok("BGM+380+1'")),
            "{\"syntax_id\":\"\",\"syntax_version\":3,\"sender_id\":\"\",\"recipient_id\":\"\","
            "\"control_ref\":\"\",\"segment_count\":1,\"message_count\":0,\"messages\":[]}");
  // The UNB plus four UNHs make segment_count 5. Interrupted messages 1–3 are dropped and only the
  // final open message 4 remains, with one segment. The released '"' and the backslash are escaped
  // for JSON, and an empty association component becomes null.
  EXPECT_EQ(summary_to_json(testing::parse_ok("UNB+UNOC:3+S?\"+R\xE9+1+A?\\B'UNH+1+X:D'UNH+2+Y::96A'UNH+3+Z'UNH+4+W:D:96A:UN:'")),
            "{\"syntax_id\":\"UNOC\",\"syntax_version\":3,\"sender_id\":\"S\\\"\",\"recipient_id\":"
            "\"R\xC3\xA9\",\"control_ref\":\"A\\\\B\",\"segment_count\":5,\"message_count\":1,"
            "\"messages\":[{\"reference\":\"4\",\"type\":\"W\",\"directory\":\"D.96A\","
            "\"association_code\":null,\"segment_count\":1}]}");
  // The directory joins version and release with '.', keeping either side empty, and is "UNKNOWN"
  // when both are absent.
  const Interchange dirs = testing::parse_ok("UNH+1+X:D'UNT'UNH+2+Y::96A'UNT'UNH+3+Z'UNT'");
  const std::string s = summary_to_json(dirs);
  EXPECT_NE(s.find("\"directory\":\"D.\""), std::string::npos);
  EXPECT_NE(s.find("\"directory\":\".96A\""), std::string::npos);
  EXPECT_NE(s.find("\"directory\":\"UNKNOWN\""), std::string::npos);
}

}  // namespace
}  // namespace tarvoxel
