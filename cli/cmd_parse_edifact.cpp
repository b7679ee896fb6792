/*
 * Prints the parsed interchange's summary as JSON; a parse failure ends with status 2.
 */
#include "commands.hpp"
#include "edifact/summary.hpp"

namespace tarvoxel::cli {

int run_parse_edifact(const Args& args) {
  const InputFile input = read_input_or_exit(args[1]);
  print_line(summary_to_json(parse_or_exit(input)));
  return 0;
}

}  // namespace tarvoxel::cli
