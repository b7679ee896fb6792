// tarvoxel-cli: one run, one command; status 0, 1 (report not valid) or 2 (failure).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "commands.hpp"
#include "frame.hpp"

namespace tarvoxel::cli {
namespace {

struct Command {
  const char* word;
  int (*run)(const Args&);
};

const Command kCommands[] = {
    {"validate", run_validate},         {"validate-bdew", run_validate_bdew},
    {"parse-edifact", run_parse_edifact}, {"gen-contrl", run_gen_contrl},
    {"gen-aperak", run_gen_aperak},     {"to-lumabrisk", run_to_lumabrisk},
    {"preset", run_preset},
};

int cli_main(const Args& args) {
  if (args.empty() || args[0] == "-h" || args[0] == "help" || args[0] == "--help") {
    print_usage();
    return 0;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.word) continue;
    if (args.size() == 1) {
      print_usage();
      return 2;
    }
    return c.run(args);
  }
  print_error("unknown command '" + args[0] + "'");
  print_usage();
  return 2;
}

}  // namespace
}  // namespace tarvoxel::cli

int main(int argc, char** argv) {
  // Line-buffered standard output, unbuffered standard error.
  std::setvbuf(stdout, nullptr, _IOLBF, 1 << 16);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  int status;
  try {
    tarvoxel::cli::Args args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    status = tarvoxel::cli::cli_main(args);
  } catch (const std::bad_alloc&) {
    // An input near the limits can still exhaust a small address space (i386): stop in
    // order rather than abort.
    std::fputs("error: out of memory\n", stderr);
    status = 2;
  }
  if (status != 0) {
    std::fflush(stdout);
    std::exit(status);
  }
  return 0;
}
