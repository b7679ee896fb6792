// Debug forms of optional values as they appear inside finding messages:
// None, Some(3), Some("R2"), Some('#').
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvoxel {

// A text in quotation marks, each character escaped for the quoted form. Invalid UTF-8
// is shown with U+FFFD in place of each bad sequence.
std::string debug_text(std::string_view text);

// A character in apostrophes, escaped for the character form. Values that are no Unicode
// scalar value (surrogates, above U+10FFFF) take the brace form.
std::string debug_char(char32_t ch);

// "None", or "Some(" + the number in decimal + ")".
std::string debug_optional_count(std::optional<std::size_t> count);

// "None", or "Some(" + debug_text(text) + ")".
std::string debug_optional_text(std::optional<std::string_view> text);

// "None", or "Some(" + debug_char(ch) + ")".
std::string debug_optional_char(std::optional<char32_t> ch);

}  // namespace tarvoxel
