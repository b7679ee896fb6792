// validate and validate-bdew: print the report JSON, status 1 when it is not valid.
#include <string>

#include "bdew/bdew_profile.hpp"
#include "commands.hpp"
#include "report.hpp"
#include "validate_document.hpp"

namespace tarvoxel::cli {

namespace {

int print_report(const ValidationReport& report) {
  print_line(report_to_json(report));
  return report.valid ? 0 : 1;
}

}  // namespace

int run_validate(const Args& args) {
  const InputFile input = read_input_or_exit(args[1]);
  // The dispatcher never fails: an unreadable document comes back as an invalid report.
  return print_report(validate_document(input));
}

int run_validate_bdew(const Args& args) {
  // The date is taken as given, never parsed: it only picks the rule set by text order.
  const std::string given = option_value(args, "--date").value_or(DEFAULT_BDEW_DATE);
  const InputFile input = read_input_or_exit(args[1]);
  return print_report(validate_bdew(parse_or_exit(input), usable_reference_date(given)));
}

}  // namespace tarvoxel::cli
