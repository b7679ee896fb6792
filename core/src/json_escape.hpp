// The one JSON string escaper of the system; every JSON writer goes through it.
#pragma once

#include <string>
#include <string_view>

namespace tarvoxel {

// Escapes a UTF-8 text for use inside a JSON string, without the surrounding quotation marks.
std::string json_escape(std::string_view text);

// Appends a quotation mark, the escaped text and a quotation mark to out.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tarvoxel
