/*
 * Escapes text for JSON strings. Both public calls share one loop: json_escape returns the escaped
 * text alone, and append_json_string writes it between quotation marks straight into an existing
 * buffer.
 */
#include "json_escape.hpp"

namespace tarvoxel {

namespace {

void escape_into(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0x0f];
        } else {
          // Bytes of multi-byte characters are all >= 0x80 and pass through unchanged.
          out += ch;
        }
    }
  }
}

}  // namespace

std::string json_escape(std::string_view text) {
  std::string out;
  // The eight extra bytes leave room for a few escapes before the string must grow.
  out.reserve(text.size() + 8);
  escape_into(out, text);
  return out;
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  escape_into(out, text);
  out += '"';
}

}  // namespace tarvoxel
