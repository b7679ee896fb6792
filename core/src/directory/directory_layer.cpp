// Placeholder until the directory-grammar layer lands.
#include "directory/directory_layer.hpp"

#include "edifact/syntax_layer.hpp"

namespace tarvoxel {

bool is_supported_directory(const Message&) { return true; }

void record_directory_check(RuleRun& run, bool passed, std::string_view rule_id,
                            std::string_view location, std::string_view message_en,
                            std::string_view message_de) {
  record_check(run, passed, rule_id, FindingLayer::DirectoryGrammar, Severity::Error, location,
               message_en, message_de);
}

ValidationReport validate_directory(const Interchange& interchange) {
  ValidationReport syntax = validate_syntax(interchange);
  return build_report("EDIFACT", true, false, syntax.rules_checked, {}, std::move(syntax.findings));
}

}  // namespace tarvoxel
