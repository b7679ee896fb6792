// UBL 2 and Peppol BIS 3.0 rules over the XML reader's tree.
#pragma once

#include <string_view>

#include "report.hpp"

namespace tarvoxel {

ValidationReport validate_ubl(std::string_view text);

}  // namespace tarvoxel
