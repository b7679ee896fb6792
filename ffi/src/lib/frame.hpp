// The frame every export stands on: result texts handed across the C boundary, the
// per-thread last-error slot and the boundary that stops internal failures.
#pragma once

#include <string>
#include <string_view>

namespace tarvoxel::ffi {

// The calling thread's last-error text, "" until its first failure. Never null; never
// throws. After the thread's slot was released (code running during thread exit) it is
// a constant "".
const char* last_error_text() noexcept;

// Replaces the calling thread's last-error text by a copy of message, NUL bytes turned
// into spaces. The previous text is released only once the copy exists, so a failed
// allocation (std::bad_alloc) leaves the old text in place.
void set_last_error(std::string_view message);

// Moves a result into a malloc'd NUL-terminated block for the caller, NUL bytes turned
// into spaces. Never null; throws std::bad_alloc when the block cannot be allocated.
char* to_c_string(std::string&& result);

// Releases a block of to_c_string; null is ignored.
void free_c_string(char* text) noexcept;

// Runs body and stops anything it throws: the caller gets null and the last-error text
// stays as it was. This is the only place exceptions are caught, and nothing passes it.
template <class Body>
char* contain(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace tarvoxel::ffi
