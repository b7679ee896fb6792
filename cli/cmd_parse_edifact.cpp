#include "commands.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"

namespace tarvoxel::cli {

int run_parse_edifact(const Args& args) {
  const InputFile input = read_input_or_exit(args[1]);
  Result<Interchange> parsed = parse_interchange(input);
  if (!parsed) exit_on_core_error(parsed.error());
  print_line(summary_to_json(parsed.value()));
  return 0;
}

}  // namespace tarvoxel::cli
