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
  // parser, which reads such segments as ISO 8859-1. A malformed byte reads as U+FFFD,
  // which is not white space, so the skip stops there, and only a document that starts
  // with "<" pays for the check of the whole input.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t next = start;
    if (!is_white_space(next_code_point(bytes, next))) break;
    start = next;
  }
  if (start < bytes.size() && bytes[start] == '<' && is_valid_utf8(bytes)) {
    return validate_ubl(bytes.substr(start));
  }

  Result<Interchange> parsed = parse_interchange(bytes);
  if (!parsed) return parse_error_report(parsed.error());
  return validate_directory(parsed.value());
}

}  // namespace tarvoxel
