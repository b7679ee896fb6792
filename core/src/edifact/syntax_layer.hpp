// The ISO 9735 syntax layer: envelope, counts, references and character repertoire.
#pragma once

#include <string_view>

#include "edifact/model.hpp"
#include "report.hpp"

namespace tarvoxel {

enum class Repertoire { UNOA, UNOB };

// UNOA: A-Z, 0-9, space and ! " % & ' ( ) * + , - . / : ; < = > ?; UNOB adds a-z.
bool is_repertoire_char(Repertoire repertoire, char32_t ch);

void record_syntax_check(RuleRun& run, bool passed, std::string_view rule_id, Severity severity,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de);

// Envelope, counts, references and (under UNOA/UNOB) repertoire; standard "ISO9735-EDIFACT",
// neither the directory nor the profile flag set. Never fails.
ValidationReport validate_syntax(const Interchange& interchange);

}  // namespace tarvoxel
