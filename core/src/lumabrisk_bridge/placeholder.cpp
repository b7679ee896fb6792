// Placeholder until the invoice bridge lands.
#include "lumabrisk_bridge/lumabrisk.hpp"

namespace tarvoxel {

// Returns Unsupported for every interchange, with the same detail text used when no INVOIC exists.
Result<LumabriskConversion> to_lumabrisk_json(const Interchange&) {
  return CoreError{CoreErrorKind::Unsupported, "No EDIFACT INVOIC message found in interchange"};
}
// Returns the text unchanged.
std::string normalize_edifact_date(std::string_view text) { return std::string(text); }
// Puts quotation marks around the value as it stands; an absent value gives null.
std::string json_string_or_null(const std::optional<std::string>& value) {
  return value ? "\"" + *value + "\"" : "null";
}

}  // namespace tarvoxel
