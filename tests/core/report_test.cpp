/*
 * Checks how build_report derives the overall, syntax, directory and profile flags from findings
 * and the two layer switches. It also checks how record_check tallies every evaluation while
 * keeping only failures, and the exact JSON text report_to_json writes, string escaping included.
 * The json_escape table and the category prefixes core_error_message puts before a detail text are
 * covered as well.
 */
#include <gtest/gtest.h>

#include "error.hpp"
#include "json_escape.hpp"
#include "report.hpp"

namespace tarvoxel {
namespace {

// Fixed id, location and messages, so only layer and severity vary between cases.
Finding finding(FindingLayer layer, Severity severity) {
  return Finding{"R", layer, severity, "L", "en", "de"};
}

TEST(Report, FlagsFollowFindingsAndSwitches) {
  struct Case {
    const char* name;
    bool dir, prof;
    std::vector<Finding> findings;
    bool valid, syntax;
    // An expected nullopt means the layer's switch was off and no verdict is reported.
    std::optional<bool> directory, profile;
  };
  // A warning invalidates nothing. With its switch off, even a fatal directory finding leaves
  // valid true and reports no verdict. A syntax error clears valid and syntax_valid regardless of
  // switches. A directory or profile error clears only valid and its own layer's flag.
  const std::vector<Case> cases = {
      {"clean, switches off", false, false, {}, true, true, std::nullopt, std::nullopt},
      {"clean, switches on", true, true, {}, true, true, true, true},
      {"warning clears nothing", true, true, {finding(FindingLayer::Syntax, Severity::Warning)}, true, true, true, true},
      {"directory finding with switch off", false, false, {finding(FindingLayer::DirectoryGrammar, Severity::Fatal)}, true, true, std::nullopt, std::nullopt},
      {"syntax error always counts", false, false, {finding(FindingLayer::Syntax, Severity::Error)}, false, false, std::nullopt, std::nullopt},
      {"directory error", true, true, {finding(FindingLayer::DirectoryGrammar, Severity::Error)}, false, true, false, true},
      {"profile fatal", true, true, {finding(FindingLayer::IndustryProfile, Severity::Fatal)}, false, true, true, false},
  };
  for (const auto& c : cases) {
    const ValidationReport r = build_report("S", c.dir, c.prof, 3, {}, c.findings);
    EXPECT_EQ(r.valid, c.valid) << c.name;
    EXPECT_EQ(r.syntax_valid, c.syntax) << c.name;
    EXPECT_EQ(r.directory_valid, c.directory) << c.name;
    EXPECT_EQ(r.profile_valid, c.profile) << c.name;
  }
}

TEST(Report, RecorderCountsEveryEvaluationAndKeepsOnlyFailures) {
  RuleRun run;
  record_check(run, true, "A", FindingLayer::Syntax, Severity::Fatal, "L1", "en", "de");
  // A false check becomes a finding, while a true one only counts toward rules_checked, which is
  // why the count is 2 and there is one finding.
  record_check(run, false, "B", FindingLayer::DirectoryGrammar, Severity::Error, "L2", "e\"n", "d\\e");
  EXPECT_EQ(run.rules_checked, 2u);
  ASSERT_EQ(run.findings.size(), 1u);
  EXPECT_EQ(run.findings[0].rule_id, "B");
  EXPECT_EQ(run.findings[0].location, "L2");
  const ValidationReport r = build_report("X", true, false, run.rules_checked, {"note"}, run.findings);
  // profile_valid is null because its switch is off, and the quote and backslash in the messages
  // are escaped.
  EXPECT_EQ(report_to_json(r),
            "{\"standard\":\"X\",\"valid\":false,\"syntax_valid\":true,\"directory_valid\":false,"
            "\"profile_valid\":null,\"rules_checked\":2,\"scope_notices\":[\"note\"],\"findings\":[{"
            "\"rule_id\":\"B\",\"layer\":\"directory_grammar\",\"severity\":\"error\",\"location\":\"L2\","
            "\"message_en\":\"e\\\"n\",\"message_de\":\"d\\\\e\"}]}");
}

TEST(Report, EmptyReportJson) {
  EXPECT_EQ(report_to_json(build_report("ISO9735-EDIFACT", false, false, 11, {}, {})),
            "{\"standard\":\"ISO9735-EDIFACT\",\"valid\":true,\"syntax_valid\":true,\"directory_valid\":null,"
            "\"profile_valid\":null,\"rules_checked\":11,\"scope_notices\":[],\"findings\":[]}");
}

TEST(JsonEscape, Table) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"\"\\", "\\\"\\\\"},
      {"\t\n\r", "\\t\\n\\r"},
      {std::string("\0\x08\x0c\x1f", 4), "\\u0000\\u0008\\u000c\\u001f"},
      {"/\x7f\xC3\xA9\xE2\x80\xA8", "/\x7f\xC3\xA9\xE2\x80\xA8"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_escape(c.in), c.out);
}

// Each kind adds its own prefix and ": ", and the detail is appended verbatim, even when empty or
// holding quotes and newlines.
TEST(CoreError, DisplayTexts) {
  EXPECT_EQ(core_error_message({CoreErrorKind::ResourceLimit, "Interchange exceeds 500000 segment limit"}),
            "Resource limit exceeded: Interchange exceeds 500000 segment limit");
  EXPECT_EQ(core_error_message({CoreErrorKind::Unsupported, "No EDIFACT INVOIC message found in interchange"}),
            "Unsupported: No EDIFACT INVOIC message found in interchange");
  EXPECT_EQ(core_error_message({CoreErrorKind::Xml, "a \"b\"\n\xC3\xA9"}), "XML error: a \"b\"\n\xC3\xA9");
  EXPECT_EQ(core_error_message({CoreErrorKind::Json, ""}), "JSON error: ");
  EXPECT_EQ(core_error_message({CoreErrorKind::InvalidInput, "x"}), "Invalid input: x");
}

}  // namespace
}  // namespace tarvoxel
