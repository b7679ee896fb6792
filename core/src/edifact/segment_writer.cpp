/*
 * Turns Segment values back into EDIFACT text and builds the elements that generated segments are
 * made of. serialize_segment writes the tag, then each element after an element separator, with
 * repetitions joined by the repetition separator only when enabled and not a space, and components
 * joined by the component separator. Each ASCII service byte inside component text gets a release
 * character before it. Trailing elements with no content and trailing empty components of each
 * repetition are left out. serialize_generated puts a fixed UNA line first and writes one segment
 * per line with DEFAULT_SERVICE_CHARACTERS.
 */
#include <algorithm>

#include "edifact/generators.hpp"
#include "unicode.hpp"

namespace tarvoxel {
namespace {

// A service character byte as the character of the same code point, in UTF-8.
void append_service_char(std::string& out, char ch) {
  append_utf8(out, static_cast<unsigned char>(ch));
}

// The range test keeps the NUL byte and every byte at or above 0x80 from matching, so a non-ASCII
// service character is never escaped byte by byte.
bool is_ascii_service(unsigned char b, char service) {
  return b >= 0x01 && b <= 0x7F && b == static_cast<unsigned char>(service);
}

// repetitions_separated decides whether the repetition separator also counts as a byte that needs
// the release character.
struct Escaper {
  const ServiceCharacters& sc;
  bool repetitions_separated;

  // Only characters U+0001..U+007F are compared. In UTF-8 every byte of a multi-byte
  // sequence is >= 0x80, so a byte-wise test never matches inside such a character.
  bool needs_release(unsigned char b) const {
    return is_ascii_service(b, sc.component_separator) ||
           is_ascii_service(b, sc.element_separator) ||
           is_ascii_service(b, sc.release_character) ||
           is_ascii_service(b, sc.segment_terminator) ||
           (repetitions_separated && is_ascii_service(b, sc.repetition_separator));
  }

  // Bytes are copied one at a time. With '+' as element separator and '?' as release character,
  // "a+b" is written as "a?+b".
  void append(std::string& out, std::string_view text) const {
    for (char ch : text) {
      if (needs_release(static_cast<unsigned char>(ch))) append_service_char(out, sc.release_character);
      out += ch;
    }
  }
};

// An element counts as empty when every component of every repetition is empty, including an
// element with no repetitions at all.
bool has_content(const ElementView& e) {
  for (std::size_t r = 0; r < e.repetition_count(); ++r) {
    for (std::size_t c = 0; c < e.component_count(r); ++c) {
      if (!e.component(r, c).empty()) return true;
    }
  }
  return false;
}

}  // namespace

Element element_from_str(std::string_view text) { return Element{{{std::string(text)}}}; }

Element element_from_string(std::string&& text) { return Element{{{std::move(text)}}}; }

Element element_from_string_ref(const std::string& text) { return Element{{{text}}}; }

Element element_from_pair(const std::string& first, const std::string& second) {
  return Element{{{first, second}}};
}

// The interchange's recipient fills the second element and its sender the third, followed by the
// date and time pair and the given reference.
Segment acknowledgement_unb(const Interchange& ic, const std::string& reference) {
  return make_segment(
      "UNB", {element_from_pair(ic.syntax_id, std::to_string(unsigned{ic.syntax_version})),
              element_from_pair(ic.recipient_id, ic.recipient_qualifier),
              element_from_pair(ic.sender_id, ic.sender_qualifier),
              element_from_pair(ic.preparation_date, ic.preparation_time),
              element_from_string_ref(reference)});
}

// Returns the prefix holding at most count UTF-8 characters. For "Äb" (C3 84 62) with count 1, the
// lead byte at index 2 arrives with seen already 1, so the result is the two bytes of "Ä". Text
// with count characters or fewer comes back whole.
std::string_view leading_characters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every byte that is not a continuation byte begins a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string serialize_segment(const Segment& segment, const ServiceCharacters& service_characters,
                              bool repetition_enabled) {
  const ServiceCharacters& sc = service_characters;
  // A space as repetition separator means no separator, so repetitions are neither separated nor
  // escaped.
  const bool separated = repetition_enabled && sc.repetition_separator != ' ';
  const Escaper escaper{sc, separated};

  std::string out;
  out.reserve(std::max<std::size_t>(64, segment.tag.size()));
  out += segment.tag;

  // Only trailing empty elements are cut. Elements "A", "" and "" give "TAG+A'", while "", "B"
  // keeps the leading separator and gives "TAG++B'".
  std::size_t end = segment.element_count();
  while (end > 0 && !has_content(segment.element(end - 1))) --end;

  for (std::size_t i = 0; i < end; ++i) {
    const ElementView e = segment.element(i);
    append_service_char(out, sc.element_separator);
    for (std::size_t r = 0; r < e.repetition_count(); ++r) {
      if (r > 0 && separated) append_service_char(out, sc.repetition_separator);
      std::size_t last = e.component_count(r);
      while (last > 0 && e.component(r, last - 1).empty()) --last;
      for (std::size_t c = 0; c < last; ++c) {
        if (c > 0) append_service_char(out, sc.component_separator);
        escaper.append(out, e.component(r, c));
      }
    }
  }
  append_service_char(out, sc.segment_terminator);
  return out;
}

std::string serialize_generated(const std::vector<Segment>& segments, bool repetition_enabled) {
  // The UNA line and every segment each end with a newline.
  std::string out = "UNA:+.? '\n";
  for (const Segment& s : segments) {
    out += serialize_segment(s, DEFAULT_SERVICE_CHARACTERS, repetition_enabled);
    out += '\n';
  }
  return out;
}

}  // namespace tarvoxel
