// Commands whose pipelines are not wired yet answer with an orderly failure.
#include <cstdio>

#include "commands.hpp"

namespace tarvoxel::cli {
namespace {
int not_available(const Args& args) {
  const std::string line = "error: command '" + args[0] + "' is not available in this build\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 2;
}
}  // namespace

int run_validate(const Args& args) { return not_available(args); }
int run_validate_bdew(const Args& args) { return not_available(args); }
int run_gen_contrl(const Args& args) { return not_available(args); }
int run_gen_aperak(const Args& args) { return not_available(args); }
int run_to_lumabrisk(const Args& args) { return not_available(args); }
int run_preset(const Args& args) { return not_available(args); }

}  // namespace tarvoxel::cli
