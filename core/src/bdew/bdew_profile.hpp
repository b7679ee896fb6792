// The BDEW market-communication profile (run after the syntax and directory layers).
#pragma once

#include <array>
#include <string_view>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

inline constexpr const char* DEFAULT_BDEW_DATE = "2026-04-01";

// The reference date as the front ends pass it on: as given, or DEFAULT_BDEW_DATE when it
// is not UTF-8, since the report quotes it in JSON.
std::string_view usable_reference_date(std::string_view date);

// One rule-set row. effective_date (YYYY-MM-DD) only chooses the row; it is never printed.
struct BdewProfile {
  std::string_view effective_date;
  std::string_view name;
};

// In ascending order of effective_date.
inline constexpr std::array<BdewProfile, 3> BDEW_PROFILES{{
    {"2024-04-01", "BDEW-MaKo-2024-04"},
    {"2025-04-01", "BDEW-MaKo-2025-04"},
    {"2026-04-01", "BDEW-MaKo-2026-04"},
}};

// The last row whose effective_date is not greater than reference_date, or the first row
// when it precedes them all. Texts are compared byte by byte (unsigned), not as dates:
// the reference date is never parsed.
BdewProfile select_bdew_profile(std::string_view reference_date);

// The three identifier tests trim Unicode White_Space from both ends first.
// Market location: 11 digits, the last a check digit over odd digits + 2 x even digits.
bool is_valid_malo_id(std::string_view text);
// Metering location: "DE", 11 digits, 20 digits or upper-case ASCII letters.
bool is_valid_melo_id(std::string_view text);
// 13-digit GLN/GTIN with its GS1 modulo-10 check digit.
bool has_valid_gs1_check_digit(std::string_view text);

void record_bdew_check(RuleRun& run, bool passed, std::string_view rule_id,
                       std::string_view location, std::string_view message_en,
                       std::string_view message_de);

// Runs validate_directory, then the BDEW rules of the profile chosen by reference_date.
ValidationReport validate_bdew(const Interchange& interchange, std::string_view reference_date);

}  // namespace tarvoxel
