// parse_interchange and summary_to_json on arbitrary bytes.
//
// Checks: the parsed interchange keeps its structural invariants (positions, message
// boundaries, header fields from the last UNB); the summary is compact valid JSON whose
// counts are the parsed ones; parsing is repeatable; the tokenizer's splitting helper
// loses no byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "edifact/parser.hpp"
#include "edifact/summary.hpp"
#include "support/checks.hpp"
#include "support/interchange_checks.hpp"

namespace {

using tarvoxel::fuzz::utf8_ok;

// Joining the parts of split_unescaped with the separator gives back the input, apart from
// a release byte left waiting at the very end, which the helper drops.
void check_split(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const char separator = bytes[0];
  const char release = bytes[1];
  const std::string_view rest = bytes.substr(2);
  const auto parts = tarvoxel::split_unescaped(rest, separator, release);
  TARVOXEL_INVARIANT(!parts.empty());
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  TARVOXEL_INVARIANT(joined == rest || (joined.size() + 1 == rest.size() &&
                                        rest.substr(0, joined.size()) == joined &&
                                        rest.back() == release));
  const std::string unescaped = tarvoxel::unescape_component(rest, release);
  TARVOXEL_INVARIANT(unescaped.size() <= rest.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_split(bytes);

  auto parsed = tarvoxel::parse_interchange(bytes);
  auto again = tarvoxel::parse_interchange(bytes);
  TARVOXEL_INVARIANT(parsed.ok() == again.ok());
  if (!parsed.ok()) {
    tarvoxel::fuzz::check_parse_error(parsed.error());
    TARVOXEL_INVARIANT(core_error_message(parsed.error()) == core_error_message(again.error()));
    return 0;
  }
  const tarvoxel::Interchange& ic = parsed.value();
  tarvoxel::fuzz::check_interchange(ic);

  const std::string summary = tarvoxel::summary_to_json(ic);
  TARVOXEL_INVARIANT(tarvoxel::fuzz::compact_json_ok(summary));
  TARVOXEL_INVARIANT(summary.rfind("{\"syntax_id\":", 0) == 0);
  const std::string counts = ",\"segment_count\":" + std::to_string(ic.segments.size()) +
                             ",\"message_count\":" +
                             std::to_string(tarvoxel::all_messages(ic).size()) + ",\"messages\":[";
  TARVOXEL_INVARIANT(summary.find(counts) != std::string::npos);
  TARVOXEL_INVARIANT(summary == tarvoxel::summary_to_json(again.value()));
  return 0;
}
