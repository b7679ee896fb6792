// The UN/ECE directory-grammar layer (run after the ISO 9735 syntax layer).
#pragma once

#include <string>
#include <string_view>

#include "directory/message_catalog.hpp"
#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

// "UNH[{n}]:{type}": what the locations of the n-th message (1-based, in all_messages
// order) start with in the directory-grammar and BDEW layers.
std::string message_prefix(std::size_t n, const Message& message);

// "{prefix}/SEG[{position}]:{tag}{suffix}".
std::string segment_location(const std::string& prefix, const Segment& seg,
                             std::string_view suffix);

// CONTRL in any directory, or version D with release 96A, 01B, 23A, 04B or 11A.
bool is_supported_directory(const Message& message);

void record_directory_check(RuleRun& run, bool passed, std::string_view rule_id,
                            std::string_view location, std::string_view message_en,
                            std::string_view message_de);

ValidationReport validate_directory(const Interchange& interchange);

}  // namespace tarvoxel
