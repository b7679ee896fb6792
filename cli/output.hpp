// write_output: one result text to standard output or to the file named by -o.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvoxel::cli {

// Returns when the text is written; on a write failure ends the process with status 2.
void write_output(std::string_view text, const std::optional<std::string>& path);

}  // namespace tarvoxel::cli
