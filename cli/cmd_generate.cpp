// Placeholder until this command lands.
#include <cstdio>

#include "commands.hpp"

namespace tarvoxel::cli {

int run_gen_contrl(const Args& args) {
  const std::string line = "error: command '" + args[0] + "' is not available in this build\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 2;
}

int run_gen_aperak(const Args& args) {
  const std::string line = "error: command '" + args[0] + "' is not available in this build\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 2;
}

int run_to_lumabrisk(const Args& args) {
  const std::string line = "error: command '" + args[0] + "' is not available in this build\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 2;
}

}  // namespace tarvoxel::cli
