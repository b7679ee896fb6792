// Memory set-up for large inputs.
#pragma once

#include <cstddef>

namespace tarvoxel::cli {

// Prepares the heap for an input of the given size: grows it once and asks for
// transparent huge pages over it. Does nothing for small inputs or where unsupported.
void prepare_heap_for_input(std::size_t input_bytes);

}  // namespace tarvoxel::cli
