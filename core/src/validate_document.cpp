#include "validate_document.hpp"

#include <utility>
#include <vector>

#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "peppol/ubl_rules.hpp"
#include "unicode.hpp"

namespace tarvoxel {

namespace {

ValidationReport parse_error_report(const CoreError& error) {
  const std::string message = core_error_message(error);
  std::vector<Finding> findings;
  findings.push_back(Finding{"ISO9735-PARSE-01", FindingLayer::Syntax, Severity::Fatal,
                             "INTERCHANGE", message, "EDIFACT-Parsefehler: " + message});
  return build_report("EDIFACT:PARSE-ERROR", false, false, 1, {}, std::move(findings));
}

}  // namespace

ValidationReport validate_document(std::string_view bytes) {
  // Only strictly valid UTF-8 can be XML here; anything else is left to the EDIFACT
  // parser, which reads such segments as ISO 8859-1.
  std::string_view text = is_valid_utf8(bytes) ? bytes : std::string_view();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!is_white_space(next_code_point(text, next))) break;
    start = next;
  }
  if (start < text.size() && text[start] == '<') return validate_ubl(text.substr(start));

  Result<Interchange> parsed = parse_interchange(bytes);
  if (!parsed) return parse_error_report(parsed.error());
  return validate_directory(parsed.value());
}

}  // namespace tarvoxel
