// validate_bdew on whatever parses, with a reference date taken from the input.
//
// An input that begins with "DATE=" carries its reference date up to the first line feed
// (any text, also none at all); otherwise the default date is used. Checks: the report
// is consistent; it keeps the directory report's findings first and in order and counts at
// least the directory rules plus the three interchange rules; it names a BDEW standard,
// has both layer verdicts and exactly one scope notice quoting the date.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bdew/bdew_profile.hpp"
#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "support/checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view date = tarvoxel::DEFAULT_BDEW_DATE;
  if (bytes.rfind("DATE=", 0) == 0) {
    const std::size_t eol = bytes.find('\n');
    if (eol == std::string_view::npos) return 0;
    date = bytes.substr(5, eol - 5);
    bytes = bytes.substr(eol + 1);
    // Texts are UTF-8; a caller with other bytes stands in the default, as the library does.
    if (!tarvoxel::fuzz::utf8_ok(date)) date = tarvoxel::DEFAULT_BDEW_DATE;
  }
  auto parsed = tarvoxel::parse_interchange(bytes);
  if (!parsed.ok()) return 0;
  const tarvoxel::Interchange& ic = parsed.value();

  const tarvoxel::ValidationReport report = tarvoxel::validate_bdew(ic, date);
  tarvoxel::fuzz::check_report(report);
  TARVOXEL_INVARIANT(report.directory_valid.has_value() && report.profile_valid.has_value());
  TARVOXEL_INVARIANT(report.standard.rfind("BDEW:", 0) == 0);
  TARVOXEL_INVARIANT(report.scope_notices.size() == 1);
  TARVOXEL_INVARIANT(report.scope_notices[0].rfind("BDEW_SCOPE_NOTICE (", 0) == 0);
  TARVOXEL_INVARIANT(report.scope_notices[0].find(", effective " + std::string(date) + "): ") !=
                     std::string::npos);

  const tarvoxel::ValidationReport directory = tarvoxel::validate_directory(ic);
  TARVOXEL_INVARIANT(report.rules_checked >= directory.rules_checked + 3);
  TARVOXEL_INVARIANT(report.findings.size() >= directory.findings.size());
  for (std::size_t i = 0; i < directory.findings.size(); ++i) {
    const tarvoxel::Finding& a = report.findings[i];
    const tarvoxel::Finding& b = directory.findings[i];
    TARVOXEL_INVARIANT(a.rule_id == b.rule_id && a.location == b.location &&
                       a.message_en == b.message_en && a.layer == b.layer);
  }
  for (std::size_t i = directory.findings.size(); i < report.findings.size(); ++i) {
    TARVOXEL_INVARIANT(report.findings[i].layer == tarvoxel::FindingLayer::IndustryProfile);
    TARVOXEL_INVARIANT(report.findings[i].rule_id.rfind("BDEW-", 0) == 0);
  }
  return 0;
}
