// The UN/ECE directory-grammar layer (run after the ISO 9735 syntax layer).
#pragma once

#include <string>
#include <string_view>

#include "directory/message_catalog.hpp"
#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

// CONTRL in any directory, or version D with release 96A, 01B, 23A, 04B or 11A.
bool is_supported_directory(const Message& message);

void record_directory_check(RuleRun& run, bool passed, std::string_view rule_id,
                            std::string_view location, std::string_view message_en,
                            std::string_view message_de);

ValidationReport validate_directory(const Interchange& interchange);

}  // namespace tarvoxel
