// The validation report every rule layer delivers, and its JSON writer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvoxel {

enum class FindingLayer { Syntax, DirectoryGrammar, IndustryProfile };
enum class Severity { Fatal, Error, Warning };

struct Finding {
  std::string rule_id;
  FindingLayer layer = FindingLayer::Syntax;
  Severity severity = Severity::Error;
  std::string location;
  std::string message_en;
  std::string message_de;
};

struct ValidationReport {
  std::string standard;
  bool valid = true;
  bool syntax_valid = true;
  std::optional<bool> directory_valid;
  std::optional<bool> profile_valid;
  std::size_t rules_checked = 0;
  std::vector<std::string> scope_notices;
  std::vector<Finding> findings;
};

// The per-run state a layer threads through its recorder calls.
struct RuleRun {
  std::size_t rules_checked = 0;
  std::vector<Finding> findings;
};

// A rule that held: it is counted and nothing else is kept, so a caller builds the texts
// of a finding only when the rule fails.
inline void record_pass(RuleRun& run) { ++run.rules_checked; }

// Shared body of the recorder family: counts the evaluation and, when it failed,
// appends a finding. Each layer's recorder fixes layer and severity its own way.
void record_check(RuleRun& run, bool passed, std::string_view rule_id, FindingLayer layer,
                  Severity severity, std::string_view location, std::string_view message_en,
                  std::string_view message_de);

ValidationReport build_report(std::string_view standard, bool check_directory, bool check_profile,
                              std::size_t rules_checked, std::vector<std::string> scope_notices,
                              std::vector<Finding> findings);

const char* layer_word(FindingLayer layer);
const char* severity_word(Severity severity);

std::string report_to_json(const ValidationReport& report);

}  // namespace tarvoxel
