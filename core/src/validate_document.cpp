// Placeholder until the dispatcher lands.
#include "validate_document.hpp"

#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"

namespace tarvoxel {

ValidationReport validate_document(std::string_view bytes) {
  auto parsed = parse_interchange(bytes);
  if (!parsed) return build_report("EDIFACT:PARSE-ERROR", false, false, 1, {}, {});
  return validate_directory(parsed.value());
}

}  // namespace tarvoxel
