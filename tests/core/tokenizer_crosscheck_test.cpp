// The tokenizer's fast path (bulk copies, sixteen-byte scans, ISO 8859-1 widened on the fly,
// bodies packed into shared blocks) must read every interchange exactly as the plain reading
// does: cut at unescaped terminators, decode each segment, then split level by level.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/fixtures.hpp"
#include "edifact/parser.hpp"
#include "unicode.hpp"

namespace tarvoxel {
namespace {

using Texts = std::vector<std::vector<std::vector<std::string>>>;  // elements, reps, comps

struct PlainSegment {
  std::string tag;
  Texts elements;
};

// The plain reading, one step at a time, for interchanges with ASCII service characters.
std::vector<PlainSegment> plain_reading(std::string_view in) {
  ServiceCharacters sc = DEFAULT_SERVICE_CHARACTERS;
  if (in.substr(0, 3) == "UNA" && in.size() >= 9) {
    sc.component_separator = in[3];
    sc.element_separator = in[4];
    sc.release_character = in[6];
    sc.repetition_separator = in[7];
    sc.segment_terminator = in[8];
    in.remove_prefix(9);
  }
  std::vector<PlainSegment> out;
  unsigned version = 3;
  std::size_t i = 0;
  while (i < in.size()) {
    while (i < in.size() && (in[i] == '\r' || in[i] == '\n')) ++i;
    std::string raw;
    bool esc = false;
    bool ended = false;
    for (; i < in.size(); ++i) {
      const char c = in[i];
      if (!esc && c == sc.segment_terminator) {
        ended = true;
        ++i;
        break;
      }
      esc = !esc && c == sc.release_character;
      raw += c;
    }
    if (!ended) break;
    if (raw.empty()) continue;
    const std::string text = is_valid_utf8(raw) ? raw : latin1_to_utf8(raw);
    const bool repetitions = version >= 4 && sc.repetition_separator != ' ';
    const std::vector<std::string> parts =
        split_unescaped(text, sc.element_separator, sc.release_character);
    PlainSegment seg;
    seg.tag = std::string(trim_white_space(parts[0]));
    for (std::size_t p = 1; p < parts.size(); ++p) {
      std::vector<std::string> reps = {parts[p]};
      if (repetitions) reps = split_unescaped(parts[p], sc.repetition_separator, sc.release_character);
      std::vector<std::vector<std::string>> element;
      for (const std::string& rep : reps) {
        std::vector<std::string> comps;
        for (const std::string& c :
             split_unescaped(rep, sc.component_separator, sc.release_character)) {
          comps.push_back(unescape_component(c, sc.release_character));
        }
        element.push_back(comps);
      }
      seg.elements.push_back(element);
    }
    if (seg.tag == "UNB" && !seg.elements.empty() && seg.elements[0][0].size() >= 2) {
      if (auto v = parse_unsigned_byte(seg.elements[0][0][1])) version = *v;
    }
    out.push_back(seg);
  }
  return out;
}

Texts texts_of(const Segment& s) {
  Texts out;
  for (std::size_t e = 0; e < s.element_count(); ++e) {
    const ElementView v = s.element(e);
    std::vector<std::vector<std::string>> element;
    for (std::size_t r = 0; r < v.repetition_count(); ++r) {
      std::vector<std::string> comps;
      for (std::size_t c = 0; c < v.component_count(r); ++c) comps.emplace_back(v.component(r, c));
      element.push_back(comps);
    }
    out.push_back(element);
  }
  return out;
}

void expect_same_reading(const std::string& input, const std::string& name) {
  SCOPED_TRACE(name);
  const auto parsed = parse_interchange(input);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  const std::vector<Segment>& segs = parsed.value().segments;
  const std::vector<PlainSegment> plain = plain_reading(input);
  ASSERT_EQ(segs.size(), plain.size());
  for (std::size_t i = 0; i < segs.size(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    EXPECT_EQ(segs[i].position, i + 1);
    EXPECT_EQ(segs[i].tag, plain[i].tag);
    EXPECT_EQ(texts_of(segs[i]), plain[i].elements);
  }
}

TEST(TokenizerCrossCheck, SamplesReadAsThePlainReadingDoes) {
  using namespace testing;
  const std::vector<std::pair<std::string, std::string>> samples = {
      {"INVOIC D.96A", kInvoicD96a}, {"ORDERS D.01B", kOrdersD01b}, {"DESADV D.01B", kDesadvD01b},
      {"UTILMD", kUtilmdBdew},       {"MSCONS", kMsconsBdew}};
  for (const auto& [name, text] : samples) expect_same_reading(text, name);
}

TEST(TokenizerCrossCheck, BoundariesOfTheSixteenByteSteps) {
  // A special or non-ASCII byte at every offset around one and two sixteen-byte steps, in
  // UTF-8 and in ISO 8859-1 segments, escaped and not, under both syntax versions.
  std::string v3 = "UNB+UNOC:3+S+R+240101:1200+1'";
  std::string v4 = "UNA:+.?*'UNB+UNOC:4+S+R+240101:1200+1'";
  for (std::size_t at = 0; at < 40; ++at) {
    for (const std::string insert : {"+", ":", "*", "?+", "??", "?\xE9", "\xE9", "\xC3\xA9",
                                     "\xE9:\xFC", "?\?'FTX+"}) {
      std::string comp(40, 'a');
      comp.insert(at, insert);
      // "?\?'FTX+" ends the segment early and starts another.
      const std::string seg = "FTX+AAI+++" + comp + ":" + std::string(at, 'b') + "'";
      v3 += seg;
      v4 += seg;
    }
  }
  expect_same_reading(v3, "syntax version 3");
  expect_same_reading(v4, "syntax version 4");
}

TEST(TokenizerCrossCheck, RandomInterchangesUnderOtherServiceCharacters) {
  // Random segments over an alphabet dense in service characters, with the default set and
  // with a UNA that moves every character, enough to fill several body blocks.
  std::uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  for (const std::string& una : {std::string(), std::string("UNA|#,!~;")}) {
    const std::string alphabet = una.empty() ? std::string("ab+:?*\xE9\xC3\xA9 \r\n")
                                             : std::string("ab#|!~\xE9\xC3\xA9:+'?");
    const char terminator = una.empty() ? '\'' : ';';
    const std::string version = una.empty() ? "3" : "4";
    std::string input = una + (una.empty() ? "UNB+UNOC:3+S+R+1+1'" : "UNB#UNOC|4#S#R#1#1;");
    for (int s = 0; s < 3000; ++s) {
      input += "FTX";
      input += una.empty() ? '+' : '#';
      const std::size_t n = next() % 90;
      for (std::size_t k = 0; k < n; ++k) input += alphabet[next() % alphabet.size()];
      if (!input.empty() && input.back() == (una.empty() ? '?' : '!')) input += 'x';
      input += terminator;
    }
    expect_same_reading(input, una.empty() ? "default characters" : "UNA " + una);
  }
}

TEST(TokenizerCrossCheck, SegmentsOutliveTheirInterchangeAndShareNothingMutable) {
  // Bodies live in blocks shared by many segments: a copied segment must keep its block,
  // and a body too large for a block gets one of its own.
  std::string input = "UNB+UNOC:3+S+R+1+1'";
  for (int i = 0; i < 2000; ++i) input += "FTX+AAI+++segment " + std::to_string(i) + "'";
  input += "FTX+AAI+++" + std::string(3 << 20, 'x') + "'";
  std::vector<Segment> kept;
  {
    auto parsed = parse_interchange(input);
    ASSERT_TRUE(parsed.ok());
    const auto& segs = parsed.value().segments;
    kept = {segs[1], segs[1000], segs[2000], segs.back()};
  }
  EXPECT_EQ(kept[0].value(4, 1), "segment 0");
  EXPECT_EQ(kept[1].value(4, 1), "segment 999");
  EXPECT_EQ(kept[2].value(4, 1), "segment 1999");
  EXPECT_EQ(kept[3].value(4, 1), std::string(3 << 20, 'x'));
}

}  // namespace
}  // namespace tarvoxel
