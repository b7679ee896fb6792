// Placeholder until the writer and generators land.
#include "edifact/generators.hpp"

namespace tarvoxel {

// Each builds one repetition holding one component. make_segment therefore writes an empty text as
// an element with a single empty component, not as an element with none.
Element element_from_str(std::string_view text) { return Element{{{std::string(text)}}}; }
Element element_from_string(std::string&& text) { return Element{{{std::move(text)}}}; }
Element element_from_string_ref(const std::string& text) { return Element{{{text}}}; }
std::string serialize_segment(const Segment&, const ServiceCharacters&, bool) { return {}; }
std::string generate_contrl(const Interchange&, bool) { return {}; }
std::string generate_aperak(const Interchange&, const ValidationReport&, std::string_view) {
  return {};
}

}  // namespace tarvoxel
