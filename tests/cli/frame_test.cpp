/*
 * Drives the command-line front end through run_cli, which hands back the exit status together
 * with the captured standard output and standard error texts. Each case writes its input into a
 * temporary directory, runs one command line and compares all three results exactly. Help requests
 * end with status 0, while usage mistakes, unreadable files and parse failures end with status 2
 * and a single "error: " line on standard error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "cli/run_cli.hpp"

namespace tarvoxel::testing {
namespace {

// Compared byte for byte, so any change to the front end's help text must be repeated here.
const std::string kUsage =
    "Tarvoxel 1.0.0 \xE2\x80\x94 Zero-Dependency EDI CLI (ISO 9735 EDIFACT / UNECE / Peppol BIS 3.0 / BDEW)\n"
    "\n"
    "USAGE:\n"
    "tarvoxel-cli validate <input.edi|xml>\n"
    "tarvoxel-cli validate-bdew <input.edi> [--date YYYY-MM-DD]\n"
    "tarvoxel-cli parse-edifact <input.edi>\n"
    "tarvoxel-cli gen-contrl <input.edi> [-o out.edi]\n"
    "tarvoxel-cli gen-aperak <input.edi> [-o out.edi]\n"
    "tarvoxel-cli to-lumabrisk <invoic.edi> [-o out.json]\n"
    "tarvoxel-cli preset <invoic_d96a|orders_d01b|desadv_d01b|utilmd_bdew|mscons_bdew|peppol_billing|peppol_order|peppol_despatch> [-o out]\n";

// Binary mode keeps "\r\n" and other bytes unchanged, and the temporary stream closes at the end
// of the statement, so the file is complete before run_cli opens it.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(CliFrame, UsageOnRequestGoesToStandardErrorWithStatusZero) {
  // "--help validate" shows that the help flag wins over a command word that follows it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"-h"}, {"help"}, {"--help"}, {"--help", "validate"}}) {
    const CliRun r = run_cli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kUsage);
  }
}

TEST(CliFrame, CommandWordAloneGivesUsageAndStatusTwo) {
  for (const char* word : {"validate", "validate-bdew", "parse-edifact", "gen-contrl", "gen-aperak",
                           "to-lumabrisk", "preset"}) {
    const CliRun r = run_cli({word});
    EXPECT_EQ(r.status, 2) << word;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kUsage) << word;
  }
}

TEST(CliFrame, UnknownCommandNamesItThenUsage) {
  // Command words are matched case-sensitively, so "VALIDATE" is unknown, and an empty word is
  // still quoted as ''.
  for (const char* word : {"frobnicate", "VALIDATE", ""}) {
    const CliRun r = run_cli({word, "x"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("error: unknown command '") + word + "'\n" + kUsage);
  }
}

TEST(CliFrame, ReadFailuresShowTheSystemErrorText) {
  TempDir dir;
  const CliRun missing = run_cli({"parse-edifact", dir.file("nope.edi")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  // The message joins the platform's strerror text with its number; the test expects 2 for a
  // missing file and 21 for a directory given as input.
  EXPECT_EQ(missing.err, std::string("error: ") + std::strerror(2) + " (os error 2)\n");

  const CliRun directory = run_cli({"parse-edifact", dir.path});
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.err, std::string("error: ") + std::strerror(21) + " (os error 21)\n");
}

TEST(CliFrame, ParseEdifactPrintsSummaryAndIgnoresOutputOption) {
  TempDir dir;
  // The CR LF after the last terminator is accepted. Four segments (UNB, UNH, UNT, UNZ) give
  // segment_count 4, and the message's own count of 2 covers UNH and UNT.
  write_file(dir.file("in.edi"), "UNB+UNOC:3+S+R+261209:1030+REF'UNH+1+ORDERS:D:96A:UN'UNT+2+1'UNZ+1+REF'\r\n");
  const CliRun r = run_cli({"parse-edifact", dir.file("in.edi"), "-o", dir.file("out.json")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "{\"syntax_id\":\"UNOC\",\"syntax_version\":3,\"sender_id\":\"S\",\"recipient_id\":\"R\","
            "\"control_ref\":\"REF\",\"segment_count\":4,\"message_count\":1,\"messages\":[{\"reference\":"
            "\"1\",\"type\":\"ORDERS\",\"directory\":\"D.96A\",\"association_code\":null,"
            "\"segment_count\":2}]}\n");
  // The output file is never created, which shows that "-o" is ignored.
  std::ifstream probe(dir.file("out.json"));
  EXPECT_FALSE(probe.good());
}

TEST(CliFrame, LargeInputsReadTheSameAsSmallOnes) {
  // Large files are mapped instead of read; either way every byte counts, the last included.
  TempDir dir;
  // With body 10 the summary reports 14 segments and a message count of 12. With 30000 FTX
  // segments of 51 bytes each, the file is about 1.5 MB.
  for (const std::size_t body : {std::size_t{10}, std::size_t{30000}}) {
    std::string text = "UNB+UNOC:3+S+R+261209:1030+REF'UNH+1+ORDERS:D:96A:UN'";
    for (std::size_t i = 0; i < body; ++i) text += "FTX+AAI+++" + std::string(40, 'x') + "'";
    text += "UNT+" + std::to_string(body + 2) + "+1'UNZ+1+REF'";
    write_file(dir.file("in.edi"), text);
    const CliRun r = run_cli({"parse-edifact", dir.file("in.edi")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\"syntax_id\":\"UNOC\",\"syntax_version\":3,\"sender_id\":\"S\",\"recipient_id\":\"R\","
              "\"control_ref\":\"REF\",\"segment_count\":" + std::to_string(body + 4) +
                  ",\"message_count\":1,\"messages\":[{\"reference\":\"1\",\"type\":\"ORDERS\","
                  "\"directory\":\"D.96A\",\"association_code\":null,\"segment_count\":" +
                  std::to_string(body + 2) + "}]}\n");
    // Without its final terminator the interchange is cut short, also when mapped.
    text.pop_back();
    // Dropping the final "'" leaves "UNZ+1+REF" unterminated, and those 9 bytes are what the error
    // reports.
    write_file(dir.file("cut.edi"), text);
    const CliRun cut = run_cli({"parse-edifact", dir.file("cut.edi")});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err, "error: EDIFACT syntax error: Unterminated trailing EDIFACT segment (9 bytes)\n");
  }
}

TEST(CliFrame, ParseEdifactReportsCoreErrors) {
  TempDir dir;
  write_file(dir.file("empty.edi"), "");
  write_file(dir.file("doc.xml"), "<Invoice/>");
  const CliRun empty = run_cli({"parse-edifact", dir.file("empty.edi")});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "error: EDIFACT syntax error: Empty EDIFACT interchange\n");
  const CliRun xml = run_cli({"parse-edifact", dir.file("doc.xml")});
  EXPECT_EQ(xml.status, 2);
  // parse-edifact does not route XML elsewhere, so the 10 bytes of "<Invoice/>" are read as one
  // unterminated segment.
  EXPECT_EQ(xml.err, "error: EDIFACT syntax error: Unterminated trailing EDIFACT segment (10 bytes)\n");
}

}  // namespace
}  // namespace tarvoxel::testing
