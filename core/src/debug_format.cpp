/*
 * Renders texts and characters in a quoted, escaped debug form, and optionals as None or
 * Some(...). Both quoted forms share one escaping routine. It gives named escapes to a few
 * characters, a brace hex escape to non-scalars and to characters is_debug_escaped selects, and
 * UTF-8 to the rest.
 */
#include "debug_format.hpp"

#include <cstdint>

#include "unicode.hpp"

namespace tarvoxel {

namespace {

enum class Quote { Text, Char };

void append_brace_escape(std::string& out, char32_t ch) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u{";
  char digits[8];
  std::size_t n = 0;
  auto v = static_cast<std::uint32_t>(ch);
  do {
    digits[n++] = kHex[v & 0xF];
    v >>= 4;
  } while (v != 0 && n < sizeof digits);
  while (n > 0) out += digits[--n];
  out += '}';
}

void append_escaped(std::string& out, char32_t ch, Quote quote) {
  switch (ch) {
    case U'\0': out += "\\0"; return;
    case U'\t': out += "\\t"; return;
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    case U'\\': out += "\\\\"; return;
    // Each quotation mark is escaped only inside its own form: a double quote in text, an
    // apostrophe in a character.
    case U'"': out += quote == Quote::Text ? "\\\"" : "\""; return;
    case U'\'': out += quote == Quote::Char ? "\\'" : "'"; return;
    default: break;
  }
  // Surrogates and values above 0x10FFFF cannot be encoded as UTF-8, so they always take the brace
  // form.
  const bool scalar = ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
  if (!scalar || is_debug_escaped(ch)) {
    append_brace_escape(out, ch);
  } else {
    append_utf8(out, ch);
  }
}

}  // namespace

std::string debug_text(std::string_view text) {
  std::string lossy;
  if (!is_valid_utf8(text)) {
    lossy = utf8_lossy(text);
    // lossy is declared outside the branch because text then views it, and it must stay alive
    // through the loop below.
    text = lossy;
  }
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) append_escaped(out, next_code_point(text, i), Quote::Text);
  out += '"';
  return out;
}

std::string debug_char(char32_t ch) {
  std::string out = "'";
  append_escaped(out, ch, Quote::Char);
  out += '\'';
  return out;
}

std::string debug_optional_count(std::optional<std::size_t> count) {
  if (!count) return "None";
  return "Some(" + std::to_string(*count) + ")";
}

std::string debug_optional_text(std::optional<std::string_view> text) {
  if (!text) return "None";
  return "Some(" + debug_text(*text) + ")";
}

std::string debug_optional_char(std::optional<char32_t> ch) {
  if (!ch) return "None";
  return "Some(" + debug_char(*ch) + ")";
}

}  // namespace tarvoxel
