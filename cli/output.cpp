// Placeholder until the generating commands land.
#include "output.hpp"

#include <cstdio>

namespace tarvoxel::cli {

void write_output(std::string_view text, const std::optional<std::string>&) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace tarvoxel::cli
