// The ISO 9735 syntax layer: envelope, counts, references and character repertoire.
#pragma once

#include <string_view>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

enum class Repertoire { UNOA, UNOB };

bool is_repertoire_char(Repertoire repertoire, char32_t ch);

void record_syntax_check(RuleRun& run, bool passed, std::string_view rule_id, Severity severity,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de);

ValidationReport validate_syntax(const Interchange& interchange);

}  // namespace tarvoxel
