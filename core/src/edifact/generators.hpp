// The segment writer and the CONTRL and APERAK generators.
#pragma once

#include <string>
#include <string_view>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

Element element_from_str(std::string_view text);
Element element_from_string(std::string&& text);
Element element_from_string_ref(const std::string& text);

std::string serialize_segment(const Segment& segment, const ServiceCharacters& service_characters,
                              bool repetition_enabled);

std::string generate_contrl(const Interchange& interchange, bool accepted);
std::string generate_aperak(const Interchange& interchange, const ValidationReport& report,
                            std::string_view document_reference);

}  // namespace tarvoxel
