/*
 * Collects rule outcomes into findings and turns them into a validation report and its JSON text.
 * Layers call record_check once per evaluation to fill a RuleRun. build_report derives each
 * layer's verdict from the findings, and report_to_json writes the report in a fixed key order.
 * Only Fatal or Error findings make a layer invalid, and a layer that was not checked stays empty.
 */
#include "report.hpp"

#include "json_escape.hpp"

namespace tarvoxel {

void record_check(RuleRun& run, bool passed, std::string_view rule_id, FindingLayer layer,
                  Severity severity, std::string_view location, std::string_view message_en,
                  std::string_view message_de) {
  // Every evaluation is counted, passed or not, so rules_checked is the number of calls, not the
  // number of findings.
  ++run.rules_checked;
  if (passed) return;
  // The views are copied into owned strings here, so the caller's texts need to live only until
  // this call returns.
  run.findings.push_back(Finding{std::string(rule_id), layer, severity, std::string(location),
                                 std::string(message_en), std::string(message_de)});
}

namespace {

bool layer_clean(const std::vector<Finding>& findings, FindingLayer layer) {
  for (const Finding& f : findings) {
    // Warnings never make a layer invalid: a layer whose only finding is one Warning stays true.
    if (f.layer == layer && f.severity != Severity::Warning) return false;
  }
  return true;
}

void append_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

void append_opt_bool(std::string& out, const std::optional<bool>& b) {
  if (b) {
    append_bool(out, *b);
  } else {
    out += "null";
  }
}

}  // namespace

ValidationReport build_report(std::string_view standard, bool check_directory, bool check_profile,
                              std::size_t rules_checked, std::vector<std::string> scope_notices,
                              std::vector<Finding> findings) {
  ValidationReport r;
  r.standard = std::string(standard);
  r.syntax_valid = layer_clean(findings, FindingLayer::Syntax);
  // An unchecked layer keeps an empty optional, which the JSON writer prints as null rather than
  // true or false.
  if (check_directory) r.directory_valid = layer_clean(findings, FindingLayer::DirectoryGrammar);
  if (check_profile) r.profile_valid = layer_clean(findings, FindingLayer::IndustryProfile);
  // An unchecked layer counts as passed for the overall verdict. For example, with no directory
  // check and one syntax Error, valid is false and directory_valid is null.
  r.valid = r.syntax_valid && r.directory_valid.value_or(true) && r.profile_valid.value_or(true);
  r.rules_checked = rules_checked;
  r.scope_notices = std::move(scope_notices);
  r.findings = std::move(findings);
  return r;
}

const char* layer_word(FindingLayer layer) {
  switch (layer) {
    case FindingLayer::Syntax: return "syntax";
    case FindingLayer::DirectoryGrammar: return "directory_grammar";
    case FindingLayer::IndustryProfile: return "industry_profile";
  }
  return "syntax";
}

const char* severity_word(Severity severity) {
  switch (severity) {
    case Severity::Fatal: return "fatal";
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
  }
  return "error";
}

std::string report_to_json(const ValidationReport& report) {
  std::string out;
  out.reserve(1024);
  out += "{\"standard\":";
  append_json_string(out, report.standard);
  out += ",\"valid\":";
  append_bool(out, report.valid);
  out += ",\"syntax_valid\":";
  append_bool(out, report.syntax_valid);
  out += ",\"directory_valid\":";
  append_opt_bool(out, report.directory_valid);
  out += ",\"profile_valid\":";
  append_opt_bool(out, report.profile_valid);
  out += ",\"rules_checked\":";
  out += std::to_string(report.rules_checked);
  out += ",\"scope_notices\":[";
  for (std::size_t i = 0; i < report.scope_notices.size(); ++i) {
    if (i) out += ',';
    append_json_string(out, report.scope_notices[i]);
  }
  out += "],\"findings\":[";
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    if (i) out += ',';
    out += "{\"rule_id\":";
    append_json_string(out, f.rule_id);
    // The layer and severity words are fixed ASCII words, so they go between literal quotes
    // without escaping, while the free texts go through append_json_string.
    out += ",\"layer\":\"";
    out += layer_word(f.layer);
    out += "\",\"severity\":\"";
    out += severity_word(f.severity);
    out += "\",\"location\":";
    append_json_string(out, f.location);
    out += ",\"message_en\":";
    append_json_string(out, f.message_en);
    out += ",\"message_de\":";
    append_json_string(out, f.message_de);
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace tarvoxel
