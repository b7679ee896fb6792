#include "commands.hpp"
#include "output.hpp"
#include "presets.hpp"

namespace tarvoxel::cli {

int run_preset(const Args& args) {
  const std::optional<std::string> out_path = option_value(args, "-o");
  const std::optional<std::string> text = find_preset(args[1]);
  if (!text) {
    // Checked before write_output, so an unknown name never creates or truncates the -o file.
    print_error("unknown preset '" + args[1] + "'");
    return 2;
  }
  write_output(*text, out_path);
  return 0;
}

}  // namespace tarvoxel::cli
