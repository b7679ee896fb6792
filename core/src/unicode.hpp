// Unicode properties the core needs and small UTF-8 helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvoxel {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

namespace unicode_tables {
extern const CodePointRange kWhiteSpace[];
extern const std::size_t kWhiteSpaceCount;
extern const CodePointRange kDebugEscaped[];
extern const std::size_t kDebugEscapedCount;
}  // namespace unicode_tables

// The Unicode White_Space property.
bool is_white_space(char32_t cp);
// The same for an ASCII byte: tab, line feed, vertical tab, form feed, carriage return, space.
inline bool is_ascii_white_space(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

// Characters written in the "\u{...}" brace form when a text is shown in debug form:
// Grapheme_Extend, or general category Cc, Cf, Cs, Co, Cn, Zl, Zp or Zs other than U+0020.
bool is_debug_escaped(char32_t cp);

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Decodes one code point at text[i] and advances i; a malformed byte reads as U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& i);

// Appends the UTF-8 form of cp.
void append_utf8(std::string& out, char32_t cp);

// Every byte becomes the character of the same code point (ISO 8859-1).
std::string latin1_to_utf8(std::string_view bytes);
// The same, into out (replacing its content), so a caller can reuse one buffer.
void latin1_to_utf8_into(std::string& out, std::string_view bytes);
// Writes the UTF-8 form of ISO 8859-1 bytes at w, which has room for twice their size;
// returns the end of what was written.
char* latin1_to_utf8_at(char* w, std::string_view bytes);

// UTF-8 with every invalid sequence replaced by U+FFFD (one per maximal invalid subpart).
std::string utf8_lossy(std::string_view bytes);

// Removes White_Space characters from both ends of a UTF-8 text (malformed bytes stay).
// Nearly every text starts and ends with a printable ASCII byte, and then nothing can be
// trimmed (no White_Space character ends in an ASCII byte other than itself): that test
// stays inline, the walk does not.
std::string_view trim_white_space_walk(std::string_view text);
inline std::string_view trim_white_space(std::string_view text) {
  if (!text.empty()) {
    const auto first = static_cast<unsigned char>(text.front());
    const auto last = static_cast<unsigned char>(text.back());
    if (first < 0x80 && last < 0x80 && !is_ascii_white_space(first) &&
        !is_ascii_white_space(last)) {
      return text;
    }
  }
  return trim_white_space_walk(text);
}

}  // namespace tarvoxel
