// validate_document on arbitrary bytes, through both of its paths.
//
// The seed corpus holds EDIFACT and UBL documents, so both paths are explored. Checks: the
// report is
// consistent (flags, rule count, JSON); an interchange that cannot be parsed yields the
// one-finding parse-error report carrying the parser's message; one that parses yields a
// report with the directory verdict and without a profile verdict.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "report.hpp"
#include "support/checks.hpp"
#include "validate_document.hpp"

namespace {

using tarvoxel::fuzz::utf8_ok;

// Where the dispatcher sends the bytes: the XML path when the text is valid UTF-8 and its
// first character after Unicode white space is "<".
bool goes_to_xml(std::string_view bytes) {
  if (!utf8_ok(bytes)) return false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x09 || b == 0x0A || b == 0x0B || b == 0x0C || b == 0x0D || b == 0x20) {
      ++i;
    } else if (bytes.substr(i, 2) == "\xC2\x85" || bytes.substr(i, 2) == "\xC2\xA0") {
      i += 2;
    } else if (bytes.substr(i, 3) == "\xE1\x9A\x80" || bytes.substr(i, 3) == "\xE2\x80\xA8" ||
               bytes.substr(i, 3) == "\xE2\x80\xA9" || bytes.substr(i, 3) == "\xE2\x80\xAF" ||
               bytes.substr(i, 3) == "\xE2\x81\x9F" || bytes.substr(i, 3) == "\xE3\x80\x80") {
      i += 3;
    } else if (bytes.substr(i, 2) == "\xE2\x80" && i + 2 < bytes.size() &&
               static_cast<unsigned char>(bytes[i + 2]) >= 0x80 &&
               static_cast<unsigned char>(bytes[i + 2]) <= 0x8A) {
      i += 3;  // U+2000 to U+200A
    } else {
      break;
    }
  }
  return i < bytes.size() && bytes[i] == '<';
}

void check_document(std::string_view bytes) {
  const tarvoxel::ValidationReport report = tarvoxel::validate_document(bytes);
  tarvoxel::fuzz::check_report(report);
  if (goes_to_xml(bytes)) {
    // The XML path never produces an EDIFACT report.
    TARVOXEL_INVARIANT(report.standard != "EDIFACT:PARSE-ERROR");
    TARVOXEL_INVARIANT(report.standard.rfind("ISO9735", 0) != 0);
    return;
  }
  auto parsed = tarvoxel::parse_interchange(bytes);
  if (!parsed.ok()) {
    const std::string message = tarvoxel::core_error_message(parsed.error());
    TARVOXEL_INVARIANT(report.standard == "EDIFACT:PARSE-ERROR");
    TARVOXEL_INVARIANT(!report.valid && !report.syntax_valid);
    TARVOXEL_INVARIANT(!report.directory_valid && !report.profile_valid);
    TARVOXEL_INVARIANT(report.rules_checked == 1 && report.findings.size() == 1);
    const tarvoxel::Finding& f = report.findings[0];
    TARVOXEL_INVARIANT(f.rule_id == "ISO9735-PARSE-01" && f.location == "INTERCHANGE");
    TARVOXEL_INVARIANT(f.layer == tarvoxel::FindingLayer::Syntax &&
                       f.severity == tarvoxel::Severity::Fatal);
    TARVOXEL_INVARIANT(f.message_en == message);
    TARVOXEL_INVARIANT(f.message_de == "EDIFACT-Parsefehler: " + message);
    return;
  }
  TARVOXEL_INVARIANT(report.standard != "EDIFACT:PARSE-ERROR");
  TARVOXEL_INVARIANT(report.directory_valid.has_value() && !report.profile_valid.has_value());
  for (const tarvoxel::Finding& f : report.findings) {
    TARVOXEL_INVARIANT(f.layer != tarvoxel::FindingLayer::IndustryProfile);
  }
  // The dispatcher hands the bytes to the parser unchanged.
  TARVOXEL_INVARIANT(tarvoxel::report_to_json(report) ==
                     tarvoxel::report_to_json(tarvoxel::validate_directory(parsed.value())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_document(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
