// The format dispatcher: UBL XML to the Peppol path, everything else to EDIFACT.
#pragma once

#include <string_view>

#include "report.hpp"

namespace tarvoxel {

ValidationReport validate_document(std::string_view bytes);

}  // namespace tarvoxel
