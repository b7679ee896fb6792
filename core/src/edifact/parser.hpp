// parse_interchange: the segment tokenizer followed by the envelope assembly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/model.hpp"
#include "error.hpp"

namespace tarvoxel {

inline constexpr std::size_t MAX_INTERCHANGE_BYTES = 67108864;
inline constexpr std::size_t MAX_SEGMENTS = 500000;

// Working state handed from the tokenizer to the envelope assembly. pending views the
// caller's input: the bytes are only read, and the consumed front is dropped by moving
// the view, never by copying what remains.
struct TokenizerState {
  std::string_view pending;
  std::size_t bytes_received = 0;
  std::vector<Segment> segments;
  std::optional<ServiceCharacters> service_characters;
  std::uint8_t current_syntax_version = 3;
};

// Cuts the input into segments. The input must outlive the state.
std::optional<CoreError> tokenize_segments(TokenizerState& state, std::string_view input);

std::vector<std::string> split_unescaped(std::string_view bytes, char separator, char release);
std::string unescape_component(std::string_view bytes, char release);
std::string decode_segment_text(std::string_view bytes);

Result<Interchange> assemble_interchange(TokenizerState&& state);

Result<Interchange> parse_interchange(std::string_view bytes);

}  // namespace tarvoxel
