// Placeholder until the syntax layer lands.
#include "edifact/syntax_layer.hpp"

namespace tarvoxel {

bool is_repertoire_char(Repertoire, char32_t) { return true; }

void record_syntax_check(RuleRun& run, bool passed, std::string_view rule_id, Severity severity,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de) {
  record_check(run, passed, rule_id, FindingLayer::Syntax, severity, location, message_en,
               message_de);
}

ValidationReport validate_syntax(const Interchange&) {
  return build_report("ISO9735-EDIFACT", false, false, 0, {}, {});
}

}  // namespace tarvoxel
