#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edifact/generators.hpp"

namespace tarvoxel {
namespace {

using Components = std::vector<std::string>;

Element comps(Components c) { return Element{{std::move(c)}}; }

std::string write_default(const std::string& tag, const std::vector<Element>& elements,
                          bool repetition_enabled = false) {
  return serialize_segment(make_segment(tag, elements), DEFAULT_SERVICE_CHARACTERS,
                           repetition_enabled);
}

TEST(SegmentWriter, DefaultCharactersTrimAndEscape) {
  struct Case {
    std::string tag;
    std::vector<Element> elements;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"UNT", {comps({"4"}), comps({"1"})}, "UNT+4+1'"},
      {"UCM", {comps({"1"}), comps({"INVOIC", "D", "96A", "UN"}), comps({"7"})},
       "UCM+1+INVOIC:D:96A:UN+7'"},
      {"UNB", {comps({"", "3"}), comps({"", ""}), comps({"", ""}), comps({"", ""}), comps({"CTRL"})},
       "UNB+:3++++CTRL'"},
      {"FTX", {comps({"AAO"}), comps({""}), comps({""}), comps({""})}, "FTX+AAO'"},
      {"FTX", {comps({"AAO"}), comps({""}), comps({""}), comps({"Price?+10 'net'"})},
       "FTX+AAO+++Price???+10 ?'net?''"},
      {"XYZ", {comps({"A", "", "B", "", ""})}, "XYZ+A::B'"},
      {"XYZ", {}, "XYZ'"},
      // Every element empty: the tag and terminator alone.
      {"XYZ", {comps({""}), comps({"", ""}), Element{{{""}, {""}}}}, "XYZ'"},
      // A lone value in a late element keeps every bare separator before it.
      {"XYZ", {comps({""}), comps({"", ""}), comps({"", "", "v"})}, "XYZ+++::v'"},
      // Service characters in a value; the decimal mark is never escaped.
      {"XYZ", {comps({"a:b+c?d'e.f"})}, "XYZ+a?:b?+c??d?'e.f'"},
      // Non-ASCII characters pass unchanged; a space is no service character here.
      {"XYZ", {comps({"Stra\xC3\x9F" "e caf\xC3\xA9"})}, "XYZ+Stra\xC3\x9F" "e caf\xC3\xA9'"},
      // Without a repetition separator in force repetitions run together, flag or not.
      {"XYZ", {Element{{{"A"}, {""}, {"B"}}}}, "XYZ+AB'"},
      // The tag is copied verbatim, even when it holds service characters.
      {"A+'", {comps({"x"})}, "A+'+x'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_default(c.tag, c.elements), c.expected) << c.expected;
    EXPECT_EQ(write_default(c.tag, c.elements, true), c.expected) << c.expected;
  }
}

TEST(SegmentWriter, RepetitionSeparatorOnlyWhenEnabled) {
  ServiceCharacters sc = DEFAULT_SERVICE_CHARACTERS;
  sc.repetition_separator = '*';
  const Segment seg = make_segment("XYZ", {Element{{{"A"}, {""}, {"B*C"}}}});
  EXPECT_EQ(serialize_segment(seg, sc, true), "XYZ+A**B?*C'");
  EXPECT_EQ(serialize_segment(seg, sc, false), "XYZ+AB*C'");

  // Repetitions are not trimmed: trailing empty ones still get their separators.
  const Segment trailing = make_segment("XYZ", {Element{{{"A", ""}, {""}, {"", ""}}}});
  EXPECT_EQ(serialize_segment(trailing, sc, true), "XYZ+A**'");
}

TEST(SegmentWriter, OtherServiceCharacters) {
  ServiceCharacters sc;
  sc.component_separator = '^';
  sc.element_separator = '|';
  sc.release_character = '!';
  sc.segment_terminator = '~';
  const Segment seg = make_segment("XYZ", {comps({"a^b", "c"}), comps({""}), comps({"x|y!z~'+:"})});
  // The default characters ' + : are ordinary here.
  EXPECT_EQ(serialize_segment(seg, sc, false), "XYZ|a!^b^c||x!|y!!z!~'+:~");
}

TEST(SegmentWriter, HighServiceByteIsWrittenAsUtf8AndNeverEscaped) {
  ServiceCharacters sc = DEFAULT_SERVICE_CHARACTERS;
  sc.element_separator = static_cast<char>(0xA7);  // U+00A7
  // U+00A7 inside a value is above U+007F and is never compared with the service bytes.
  const Segment seg = make_segment("XYZ", {comps({"\xC2\xA7"}), comps({"b"})});
  EXPECT_EQ(serialize_segment(seg, sc, false), "XYZ\xC2\xA7\xC2\xA7\xC2\xA7" "b'");
}

TEST(SegmentWriter, ElementBuildersMakeOneRepetitionOfOneComponent) {
  std::string kept = "kept";
  std::string moved = "moved";
  const Element a = element_from_str("str");
  const Element b = element_from_string(std::move(moved));
  const Element c = element_from_string_ref(kept);
  const Element e = element_from_str("");
  EXPECT_EQ(a.repetitions, (std::vector<Components>{{"str"}}));
  EXPECT_EQ(b.repetitions, (std::vector<Components>{{"moved"}}));
  EXPECT_EQ(c.repetitions, (std::vector<Components>{{"kept"}}));
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(e.repetitions, (std::vector<Components>{{""}}));
  EXPECT_EQ(write_default("XYZ", {a, e, e}), "XYZ+str'");
}

TEST(SegmentWriter, LeadingCharactersCountsScalarValues) {
  EXPECT_EQ(leading_characters("", 10), "");
  EXPECT_EQ(leading_characters("IC2026000123", 10), "IC20260001");
  EXPECT_EQ(leading_characters("IC1", 10), "IC1");
  // Two-, three- and four-byte characters are kept whole.
  const std::string mixed = "\xC3\xA9" "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c";
  EXPECT_EQ(leading_characters(mixed, 1), "\xC3\xA9");
  EXPECT_EQ(leading_characters(mixed, 3), "\xC3\xA9" "a\xE2\x82\xAC");
  EXPECT_EQ(leading_characters(mixed, 5), "\xC3\xA9" "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80");
  EXPECT_EQ(leading_characters(mixed, 6), mixed);
  EXPECT_EQ(leading_characters(mixed, 0), "");
}

}  // namespace
}  // namespace tarvoxel
