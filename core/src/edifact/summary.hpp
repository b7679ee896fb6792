// The interchange summary JSON of parse-edifact.
#pragma once

#include <string>

#include "edifact/model.hpp"

namespace tarvoxel {

std::string summary_to_json(const Interchange& interchange);

}  // namespace tarvoxel
