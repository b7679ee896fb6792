// INVOIC to the Lumabrisk invoice JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/model.hpp"
#include "error.hpp"

namespace tarvoxel {

struct LumabriskConversion {
  std::string json;
  std::vector<std::string> conversion_warnings;
};

Result<LumabriskConversion> to_lumabrisk_json(const Interchange& interchange);
std::string normalize_edifact_date(std::string_view text);
std::string json_string_or_null(const std::optional<std::string>& value);

}  // namespace tarvoxel
