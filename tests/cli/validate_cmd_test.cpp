/*
 * Checks the validate and validate-bdew commands through run_cli: each prints one JSON report on a
 * single line, with status 0 for a valid report, 1 for an invalid one, and 2 with an error line on
 * standard error when no report is made. validate-bdew adds the BDEW profile layer, picks a rule
 * set from --date, and names it in a scope notice inside the report. Input files are written by
 * Files into a per-test scratch directory, and reports are probed for substrings with has rather
 * than parsed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "cli/run_cli.hpp"
#include "core/fixtures.hpp"

namespace tarvoxel::testing {
namespace {

// Short local names for the shared fixtures; they are references, so nothing is copied.
const std::string& kUtilmd = ::tarvoxel::testing::kUtilmdBdew;

const std::string& kOrders = ::tarvoxel::testing::kOrdersD01b;

const std::string& kDesadv = ::tarvoxel::testing::kDesadvD01b;

// A UBL Order with an empty root, just enough to send validate down the XML path.
const std::string kUblOrder =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Order xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Order-2\"></Order>\n";

// Builds the start of the scope notice the report must hold, from the rule set name and the
// effective date as given.
std::string notice(const std::string& name, const std::string& date) {
  return "BDEW_SCOPE_NOTICE (" + name + ", effective " + date + "): ";
}

// Owns a TempDir, so every file put here is removed with the Files object at the end of the test.
struct Files {
  TempDir dir;
  // Writes the text unchanged and returns the full path for the command line.
  std::string put(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

bool has(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// A report on standard output: one JSON object and exactly one line feed.
void expect_one_json_line(const CliRun& r) {
  // ASSERT in a helper leaves only the helper; the calling test goes on.
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), '{');
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
  // The first line feed is the last byte, so the report is one line ending in exactly one line
  // feed.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

TEST(ValidateCommands, ValidEnergyInterchangePassesBothCommands) {
  Files f;
  const std::string path = f.put("utilmd.edi", kUtilmd);

  const CliRun plain = run_cli({"validate", path});
  EXPECT_EQ(plain.status, 0) << plain.out;
  EXPECT_EQ(plain.err, "");
  expect_one_json_line(plain);
  EXPECT_TRUE(has(plain.out, "\"valid\":true,"));
  // Plain validate applies no profile, so profile_valid is null rather than true.
  EXPECT_TRUE(has(plain.out, "\"profile_valid\":null"));

  const CliRun bdew = run_cli({"validate-bdew", path});
  EXPECT_EQ(bdew.status, 0) << bdew.out;
  EXPECT_EQ(bdew.err, "");
  expect_one_json_line(bdew);
  // The key order is fixed: standard, then valid and the three layer flags, checked as a prefix.
  EXPECT_EQ(bdew.out.rfind("{\"standard\":\"BDEW:BDEW-MaKo-2026-04:UTILMD\",\"valid\":true,"
                           "\"syntax_valid\":true,\"directory_valid\":true,\"profile_valid\":true,",
                           0),
            0u)
      << bdew.out;
  EXPECT_TRUE(has(bdew.out, notice("BDEW-MaKo-2026-04", "2026-04-01")));
  EXPECT_TRUE(has(bdew.out, "\"findings\":[]}"));
}

TEST(ValidateCommands, DateOptionHandling) {
  Files f;
  const std::string path = f.put("utilmd.edi", kUtilmd);
  // The run without --date is the reference that the equivalent forms must reproduce byte for
  // byte.
  const CliRun without = run_cli({"validate-bdew", path});
  ASSERT_EQ(without.status, 0);

  // The default date is the same as giving it, and a trailing --date is passed over.
  EXPECT_EQ(run_cli({"validate-bdew", path, "--date", "2026-04-01"}).out, without.out);
  EXPECT_EQ(run_cli({"validate-bdew", path, "--date"}).out, without.out);
  // A date that is not UTF-8 cannot be quoted in the JSON: the default date stands in.
  EXPECT_EQ(run_cli({"validate-bdew", path, "--date", "2025-\xFF"}).out, without.out);

  // Each case gives the rule set expected in the standard field and the date the notice must echo
  // verbatim. An empty value and the word --date fall to the oldest rule set, a non-date word to
  // the newest, and with two --date options the first counts. In the last case -o does not take
  // the next word, and the first --date takes the second --date as its value.
  const struct {
    std::vector<std::string> args;
    const char* name;
    const char* date;
  } cases[] = {
      {{"validate-bdew", path, "--date", "2025-06-15"}, "BDEW-MaKo-2025-04", "2025-06-15"},
      {{"validate-bdew", path, "--date", "2025-03-31"}, "BDEW-MaKo-2024-04", "2025-03-31"},
      {{"validate-bdew", path, "--date", ""}, "BDEW-MaKo-2024-04", ""},
      {{"validate-bdew", path, "--date", "soon"}, "BDEW-MaKo-2026-04", "soon"},
      {{"validate-bdew", path, "--date", "2024-12-01", "--date", "2026-05-01"},
       "BDEW-MaKo-2024-04", "2024-12-01"},
      {{"validate-bdew", path, "-o", "--date", "--date", "2025-05-05"},
       "BDEW-MaKo-2024-04", "--date"},
  };
  for (const auto& c : cases) {
    const CliRun r = run_cli(c.args);
    EXPECT_EQ(r.status, 0) << c.date;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, std::string("\"standard\":\"BDEW:") + c.name + ":UTILMD\"")) << r.out;
    EXPECT_TRUE(has(r.out, notice(c.name, c.date))) << r.out;
  }
}

TEST(ValidateCommands, TradeSamplesFailTheBdewProfile) {
  Files f;
  const struct {
    const char* name;
    const std::string* text;
    bool out_of_scope;
  } samples[] = {{"invoic", &kInvoicD96a, false},
                 {"orders", &kOrders, true},
                 {"desadv", &kDesadv, true}};
  for (const auto& s : samples) {
    const std::string path = f.put(std::string(s.name) + ".edi", *s.text);
    // Valid as plain EDIFACT...
    const CliRun plain = run_cli({"validate", path});
    EXPECT_EQ(plain.status, 0) << s.name << plain.out;
    // ...but not BDEW interchanges. Every finding has severity error, none fatal, and the
    // report is still not valid.
    const CliRun r = run_cli({"validate-bdew", path});
    // Status 1 with an empty standard error: a report was made and it is not valid.
    EXPECT_EQ(r.status, 1) << s.name;
    EXPECT_EQ(r.err, "");
    expect_one_json_line(r);
    EXPECT_TRUE(has(r.out, "\"valid\":false,")) << s.name;
    EXPECT_TRUE(has(r.out, "\"profile_valid\":false,")) << s.name;
    EXPECT_TRUE(has(r.out, "\"rule_id\":\"BDEW-UNB-SENDER-ID\"")) << s.name;
    EXPECT_TRUE(has(r.out, "\"rule_id\":\"BDEW-UNB-RECIPIENT-ID\"")) << s.name;
    EXPECT_FALSE(has(r.out, "\"rule_id\":\"BDEW-UNB-QUAL\"")) << s.name;
    EXPECT_EQ(has(r.out, "\"rule_id\":\"BDEW-MSG-TYPE\""), s.out_of_scope) << s.name;
    // No finding may be fatal, even though the report is invalid.
    EXPECT_FALSE(has(r.out, "\"severity\":\"fatal\"")) << s.name;
  }
}

TEST(ValidateCommands, UnparsableInput) {
  Files f;
  // An empty file parses neither way, and the two commands answer it differently.
  const std::string empty = f.put("empty.edi", "");

  // validate answers with a parse-error report...
  const CliRun plain = run_cli({"validate", empty});
  // validate turns the parse failure into a report whose standard is a parse-error marker, with
  // status 1.
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err, "");
  expect_one_json_line(plain);
  EXPECT_EQ(plain.out.rfind("{\"standard\":\"EDIFACT:PARSE-ERROR\",\"valid\":false,", 0), 0u)
      << plain.out;
  EXPECT_TRUE(has(plain.out, "\"rule_id\":\"ISO9735-PARSE-01\""));

  // ...validate-bdew fails with the core error.
  const CliRun bdew = run_cli({"validate-bdew", empty, "--date", "2025-01-01"});
  // validate-bdew makes no report here, so it exits 2 with the error on standard error, whatever
  // the --date.
  EXPECT_EQ(bdew.status, 2);
  EXPECT_EQ(bdew.out, "");
  EXPECT_EQ(bdew.err, "error: EDIFACT syntax error: Empty EDIFACT interchange\n");

  // A UBL document takes the XML path under validate and cannot parse as EDIFACT.
  const std::string xml = f.put("order.xml", kUblOrder);
  const CliRun xml_plain = run_cli({"validate", xml});
  // Either status is allowed; only the report's form and its PEPPOL standard are checked for this
  // minimal document.
  EXPECT_TRUE(xml_plain.status == 0 || xml_plain.status == 1);
  EXPECT_EQ(xml_plain.err, "");
  expect_one_json_line(xml_plain);
  EXPECT_TRUE(has(xml_plain.out, "\"standard\":\"PEPPOL:")) << xml_plain.out;
  const CliRun xml_bdew = run_cli({"validate-bdew", xml});
  EXPECT_EQ(xml_bdew.status, 2);
  EXPECT_EQ(xml_bdew.out, "");
  // Only the prefix is fixed; the rest is the parser's message, which must still be a single line.
  EXPECT_EQ(xml_bdew.err.rfind("error: EDIFACT syntax error: ", 0), 0u) << xml_bdew.err;
  EXPECT_EQ(xml_bdew.err.find('\n'), xml_bdew.err.size() - 1);
}

TEST(ValidateCommands, UnreadableInputIsAReadError) {
  Files f;
  // Same form as os_error in the generate tests, built from the host's strerror text.
  const std::string expected = std::string("error: ") + std::strerror(2) + " (os error 2)\n";
  // A missing input is a read error for both commands, not a report.
  for (const char* command : {"validate", "validate-bdew"}) {
    const CliRun r = run_cli({command, f.dir.file("missing.edi")});
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, expected) << command;
  }
}

TEST(ValidateCommands, OutputOptionIsIgnoredAndLaterHelpWordIsAnArgument) {
  Files f;
  const std::string path = f.put("utilmd.edi", kUtilmd);
  const std::string target = f.dir.file("report.json");
  for (const char* command : {"validate", "validate-bdew"}) {
    // These commands pass over -o, and --help after the input is only an extra argument, so a
    // normal report still comes out.
    const CliRun r = run_cli({command, path, "-o", target, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.err, "");
    expect_one_json_line(r);
    // The -o target must not exist afterwards.
    std::ifstream probe(target);
    EXPECT_FALSE(probe.good()) << command;
  }
}

}  // namespace
}  // namespace tarvoxel::testing
