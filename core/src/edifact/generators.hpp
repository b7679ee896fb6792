// The segment writer and the CONTRL and APERAK generators.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

// One-value elements: one repetition holding one component. The three differ only in
// how the text is handed over (borrowed, moved in, or copied from a kept string).
Element element_from_str(std::string_view text);
Element element_from_string(std::string&& text);
Element element_from_string_ref(const std::string& text);
// One repetition of two components.
Element element_from_pair(const std::string& first, const std::string& second);

// The UNB of an acknowledgement of interchange: its syntax, its recipient as sender and
// its sender as recipient, its preparation date and time, and the given reference.
Segment acknowledgement_unb(const Interchange& interchange, const std::string& reference);

// The EDIFACT text of one segment, ending with the segment terminator (no line break).
// Trailing empty elements and trailing empty components of a repetition are left off.
std::string serialize_segment(const Segment& segment, const ServiceCharacters& service_characters,
                              bool repetition_enabled);

// A generated interchange: the default service string advice, then every segment in the
// default characters, each on a line of its own.
std::string serialize_generated(const std::vector<Segment>& segments, bool repetition_enabled);

// The first count characters (Unicode scalar values) of a UTF-8 text; the whole text when
// it is shorter. Never cuts inside a multi-byte sequence.
std::string_view leading_characters(std::string_view text, std::size_t count);

std::string generate_contrl(const Interchange& interchange, bool accepted);
std::string generate_aperak(const Interchange& interchange, const ValidationReport& report,
                            std::string_view document_reference);

}  // namespace tarvoxel
