// Placeholder until the BDEW profile lands.
#include "bdew/bdew_profile.hpp"

#include "directory/directory_layer.hpp"

namespace tarvoxel {

void record_bdew_check(RuleRun& run, bool passed, std::string_view rule_id,
                       std::string_view location, std::string_view message_en,
                       std::string_view message_de) {
  record_check(run, passed, rule_id, FindingLayer::IndustryProfile, Severity::Error, location,
               message_en, message_de);
}

ValidationReport validate_bdew(const Interchange& interchange, std::string_view) {
  ValidationReport d = validate_directory(interchange);
  return build_report("BDEW", true, true, d.rules_checked, {}, std::move(d.findings));
}

}  // namespace tarvoxel
