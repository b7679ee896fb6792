/*
 * Drives the built command-line program through run_cli and checks the three generating commands,
 * gen-contrl, gen-aperak and the JSON conversion command, against the shared INVOIC fixture. Each
 * test builds a fresh Fixture, so every case gets its own scratch directory holding the sample,
 * and compares status, standard output and standard error exactly. The cases cover output to
 * standard output versus a file named by -o, the confirmation line on standard error, rejecting
 * acknowledgements, failure statuses that must leave target files untouched, and how -o is parsed.
 * One test goes through the shell instead, because run_cli always captures standard output in a
 * temporary file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "cli/run_cli.hpp"
#include "core/fixtures.hpp"

namespace tarvoxel::testing {
namespace {

// The stream is a temporary, so it is flushed and closed before the next statement runs; a failed
// open is not reported.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Returns nullopt when the file cannot be opened, so tests can tell a missing file from an empty
// one; the optional is compared straight to a string.
std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds the reason in the form the program is expected to print, from the host's own strerror
// text, so the expectation follows the platform's wording; code 2 gives strerror(2) followed by "
// (os error 2)".
std::string os_error(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

// The exact APERAK expected for the INVOIC fixture when nothing is rejected; the rejecting case
// below differs from it in the BGM function code.
const std::string kAperakAccepted =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:1030+APRKIC20260001'\n"
    "UNH+1+APERAK:D:01B:UN'\n"
    "BGM+313+APERAK-2026-1+29'\n"
    "DTM+137:20261209:102'\n"
    "RFF+ACE:IC20260001'\n"
    "UNT+5+1'\n"
    "UNZ+1+APRKIC20260001'\n";

// A compact interchange with no UNA and a single ORDERS message, so it parses but holds no INVOIC
// for the conversion to find.
const std::string kOrdersOnly =
    "UNB+UNOC:3+S+R+261209:1030+REF'UNH+1+ORDERS:D:96A:UN'BGM+220+PO'UNT+3+1'UNZ+1+REF'";

// dir must stay declared before invoic, because invoic's initializer calls dir.file and members
// are initialised in declaration order.
struct Fixture {
  TempDir dir;
  std::string invoic = dir.file("invoic.edi");
  Fixture() { write_file(invoic, kInvoicD96a); }
};

TEST(GenerateCommands, StandardOutputByteForByte) {
  Fixture f;
  const CliRun contrl = run_cli({"gen-contrl", f.invoic});
  EXPECT_EQ(contrl.status, 0);
  EXPECT_EQ(contrl.out, kInvoicContrlAccepted);
  EXPECT_EQ(contrl.err, "");

  const CliRun aperak = run_cli({"gen-aperak", f.invoic});
  EXPECT_EQ(aperak.status, 0);
  EXPECT_EQ(aperak.out, kAperakAccepted);
  EXPECT_EQ(aperak.err, "");

  const CliRun json = run_cli({"to-lumabrisk", f.invoic});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "");
  ASSERT_FALSE(json.out.empty());
  // rfind with position 0 can only match at offset 0, so this is a prefix check on the JSON.
  EXPECT_EQ(json.out.rfind("{\"profile\":\"EN16931\",\"invoice_number\":\"RE-2026-9001\"", 0), 0u);
  EXPECT_EQ(json.out.back(), '}');  // no line feed added
}

TEST(GenerateCommands, RejectingAcknowledgementsStillSucceed) {
  Fixture f;
  // No UNZ: the syntax layer rejects the interchange, and the report is not valid.
  std::string no_unz = kInvoicD96a.substr(0, kInvoicD96a.rfind("UNZ"));
  write_file(f.dir.file("no_unz.edi"), no_unz);

  // Status 0 because a generated acknowledgement is a result even when it rejects; the rejection
  // shows only in the segment codes.
  const CliRun contrl = run_cli({"gen-contrl", f.dir.file("no_unz.edi")});
  EXPECT_EQ(contrl.status, 0);
  // The search includes the leading line feed, so the UCI must start a line and the UCM must
  // follow it directly.
  EXPECT_NE(contrl.out.find("\nUCI+IC20260001+4012345000011:14+4098765000028:14+4+28'\n"
                            "UCM+1+INVOIC:D:96A:UN+4+13'\n"),
            std::string::npos)
      << contrl.out;

  const CliRun aperak = run_cli({"gen-aperak", f.dir.file("no_unz.edi")});
  EXPECT_EQ(aperak.status, 0);
  // The BGM carries 27 here against 29 in kAperakAccepted, and an ERC segment names the
  // missing-UNZ rule.
  EXPECT_NE(aperak.out.find("\nBGM+313+APERAK-2026-1+27'\n"), std::string::npos) << aperak.out;
  EXPECT_NE(aperak.out.find("\nERC+ISO9735-UNZ-REQ'\n"), std::string::npos) << aperak.out;
}

TEST(GenerateCommands, FailuresWriteNothingAndLeaveTheOutputFileAlone) {
  Fixture f;
  write_file(f.dir.file("orders.edi"), kOrdersOnly);
  write_file(f.dir.file("empty.edi"), "");
  const std::string existing = f.dir.file("existing.out");
  const std::string fresh = f.dir.file("fresh.out");
  write_file(existing, "previous content");

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"to-lumabrisk", f.dir.file("orders.edi")},
       "error: Unsupported: No EDIFACT INVOIC message found in interchange\n"},
      {{"gen-aperak", f.dir.file("empty.edi")},
       "error: EDIFACT syntax error: Empty EDIFACT interchange\n"},
      {{"gen-contrl", f.dir.file("missing.edi")}, "error: " + os_error(2) + "\n"},
      // "-o" in the place of the input path is taken as the input path.
      {{"gen-contrl", "-o", existing, f.invoic}, "error: " + os_error(2) + "\n"},
  };
  for (const Case& c : cases) {
    // Each failure is tried against a file that already exists and against one that does not, so
    // the target must be neither truncated nor created.
    for (const std::string& out : {existing, fresh}) {
      std::vector<std::string> args = c.args;
      // The -o pair goes after the case's own arguments; in the last case it is the second -o on
      // the line.
      args.insert(args.end(), {"-o", out});
      // Runs inside the scratch directory, where the input path "-o" of the last case is looked up
      // and is missing.
      const CliRun r = run_cli(args, f.dir.path);
      EXPECT_EQ(r.status, 2) << c.args[0];
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.err);
      // Both files are checked after every run, whichever of them was the target.
      EXPECT_EQ(read_file(existing), "previous content");
      EXPECT_FALSE(read_file(fresh).has_value());
    }
  }
}

TEST(GenerateCommands, OutputFileIsCreatedOrCutAndConfirmed) {
  Fixture f;
  const std::string out = f.dir.file("out.edi");
  // The child inherits the mask across fork and exec; fixing it at 022 keeps the 0644 check
  // independent of the caller's mask.
  const mode_t old_mask = ::umask(022);
  const CliRun created = run_cli({"gen-contrl", f.invoic, "-o", out});
  ::umask(old_mask);
  EXPECT_EQ(created.status, 0);
  EXPECT_EQ(created.out, "");
  // With -o, standard output stays empty and standard error gives the byte count written and the
  // path as typed.
  EXPECT_EQ(created.err, "Wrote " + std::to_string(kInvoicContrlAccepted.size()) + " bytes -> " + out + "\n");
  EXPECT_EQ(read_file(out), kInvoicContrlAccepted);
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  // Only the permission and special bits are compared.
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  // A longer existing file is overwritten from the start and cut to the new length.
  write_file(out, std::string(4096, 'x'));
  const CliRun cut = run_cli({"gen-aperak", f.invoic, "-o", out});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(read_file(out), kAperakAccepted);

  // A relative path is taken from the working directory and echoed unchanged.
  const CliRun relative = run_cli({"gen-contrl", "invoic.edi", "-o", "rel.edi"}, f.dir.path);
  EXPECT_EQ(relative.status, 0);
  EXPECT_EQ(relative.err, "Wrote " + std::to_string(kInvoicContrlAccepted.size()) + " bytes -> rel.edi\n");
  EXPECT_EQ(read_file(f.dir.file("rel.edi")), kInvoicContrlAccepted);
}

TEST(GenerateCommands, ConfirmationCountsBytes) {
  Fixture f;
  std::string text = kInvoicD96a;
  const std::string from = "Gravenholt Software GmbH";
  // Swaps the supplier name for multi-byte UTF-8 text, so that byte count and character count
  // differ.
  text.replace(text.find(from), from.size(), "Gr\xC3\xA4venholt \xE2\x82\xAC");
  write_file(f.invoic, text);
  const CliRun stdout_run = run_cli({"to-lumabrisk", f.invoic});
  ASSERT_EQ(stdout_run.status, 0);
  EXPECT_NE(stdout_run.out.find("\"name\":\"Gr\xC3\xA4venholt \xE2\x82\xAC\""), std::string::npos);

  // The confirmation must give the length in bytes of the very output that went to standard
  // output.
  const CliRun r = run_cli({"to-lumabrisk", f.invoic, "-o", f.dir.file("out.json")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Wrote " + std::to_string(stdout_run.out.size()) + " bytes -> " +
                       f.dir.file("out.json") + "\n");
  EXPECT_EQ(read_file(f.dir.file("out.json")), stdout_run.out);
}

TEST(GenerateCommands, UnwritableOutputEndsWithStatusTwo) {
  Fixture f;
  // Several missing directory levels, so the open cannot succeed.
  const std::string no_dir = f.dir.file("no/such/dir/out.edi");
  struct Case {
    std::string path;
    std::string reason;
  };
  // Each target fails at open or at write and is tried with all three commands; the error line
  // repeats the path verbatim, even when it is empty.
  const std::vector<Case> cases = {
      {no_dir, os_error(2)},
      {"", os_error(2)},
      {f.dir.path, os_error(21)},
      // The open succeeds, the write fails.
      {"/dev/full", os_error(28)},
  };
  for (const Case& c : cases) {
    for (const char* command : {"gen-contrl", "gen-aperak", "to-lumabrisk"}) {
      const CliRun r = run_cli({command, f.invoic, "-o", c.path});
      EXPECT_EQ(r.status, 2) << command << " " << c.path;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "error: failed to write " + c.path + ": " + c.reason + "\n");
    }
  }
}

TEST(GenerateCommands, OptionRules) {
  Fixture f;
  // "-o" as the last argument has no value: standard output.
  const CliRun last = run_cli({"gen-contrl", f.invoic, "-o"});
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(last.out, kInvoicContrlAccepted);

  // The first "-o" counts; "-o" as its value names a file called "-o".
  const CliRun twice = run_cli({"gen-contrl", f.invoic, "-o", "first", "-o", "second"}, f.dir.path);
  EXPECT_EQ(twice.status, 0);
  EXPECT_EQ(read_file(f.dir.file("first")), kInvoicContrlAccepted);
  EXPECT_FALSE(read_file(f.dir.file("second")).has_value());

  const CliRun dash = run_cli({"gen-contrl", f.invoic, "-o", "-o"}, f.dir.path);
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(read_file(f.dir.file("-o")), kInvoicContrlAccepted);

  // "-o=path" is no occurrence of the option.
  const CliRun joined = run_cli({"gen-contrl", f.invoic, "-o=x"}, f.dir.path);
  // Output still goes to standard output and no file named after the joined word appears; the
  // status is not checked here.
  EXPECT_EQ(joined.out, kInvoicContrlAccepted);
  EXPECT_FALSE(read_file(f.dir.file("-o=x")).has_value());
}

TEST(GenerateCommands, FailedWriteToStandardOutputIsAnError) {
  Fixture f;
  // Standard output redirected to a full device: the result is lost, so the status is 2.
  const std::string cmd = std::string("'") + TARVOXEL_CLI_PATH + "' gen-contrl '" + f.invoic +
                          "' >/dev/full 2>" + f.dir.file("err");
  // run_cli always sends standard output to a temporary file, which cannot be made full, so the
  // shell does the redirection; paths are single-quoted for it.
  const int st = std::system(cmd.c_str());
  // On POSIX, system returns a wait status, so it is read with the same macros as a waitpid
  // result.
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 2);
  EXPECT_EQ(read_file(f.dir.file("err")),
            "error: failed to write standard output: " + os_error(28) + "\n");
}

}  // namespace
}  // namespace tarvoxel::testing
