// The format dispatcher: UBL XML to the Peppol path, everything else to EDIFACT.
#pragma once

#include <string_view>

#include "report.hpp"

namespace tarvoxel {

// Never fails: a text whose first non-white character is "<" gets the UBL report,
// anything else the EDIFACT report, or the parse-error report when it cannot be parsed.
ValidationReport validate_document(std::string_view bytes);

}  // namespace tarvoxel
