// gen-contrl, gen-aperak and to-lumabrisk. Each result text is complete before write_output
// opens the -o file, so a failing run never creates or truncates it.
#include "commands.hpp"
#include "edifact/generators.hpp"
#include "edifact/syntax_layer.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"
#include "output.hpp"
#include "validate_document.hpp"

namespace tarvoxel::cli {

// Passes only the syntax verdict to the CONTRL generator; an unreadable or unparseable file ends
// the process with status 2 before anything is written.
int run_gen_contrl(const Args& args) {
  const std::optional<std::string> out_path = option_value(args, "-o");
  const InputFile input = read_input_or_exit(args[1]);
  const Interchange interchange = parse_or_exit(input);
  const ValidationReport report = validate_syntax(interchange);
  write_output(generate_contrl(interchange, report.syntax_valid), out_path);
  return 0;
}

int run_gen_aperak(const Args& args) {
  const std::optional<std::string> out_path = option_value(args, "-o");
  const InputFile input = read_input_or_exit(args[1]);
  const Interchange interchange = parse_or_exit(input);
  // validate_document takes the raw input rather than the parsed interchange, so an unparseable
  // file has already exited in parse_or_exit above.
  const ValidationReport report = validate_document(input);
  // Every run uses this same literal reference text for the APERAK.
  write_output(generate_aperak(interchange, report, "APERAK-2026-1"), out_path);
  return 0;
}

int run_to_lumabrisk(const Args& args) {
  const std::optional<std::string> out_path = option_value(args, "-o");
  const InputFile input = read_input_or_exit(args[1]);
  const Interchange interchange = parse_or_exit(input);
  Result<LumabriskConversion> converted = to_lumabrisk_json(interchange);
  // A failed conversion exits with status 2 before write_output, so the -o file is left untouched.
  if (!converted) exit_on_core_error(converted.error());
  write_output(converted.value().json, out_path);
  return 0;
}

}  // namespace tarvoxel::cli
