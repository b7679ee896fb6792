// The BDEW market-communication profile (run after the syntax and directory layers).
#pragma once

#include <string_view>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

inline constexpr const char* DEFAULT_BDEW_DATE = "2026-04-01";

void record_bdew_check(RuleRun& run, bool passed, std::string_view rule_id,
                       std::string_view location, std::string_view message_en,
                       std::string_view message_de);

ValidationReport validate_bdew(const Interchange& interchange, std::string_view reference_date);

}  // namespace tarvoxel
