/*
 * Builds a readable error text by putting a fixed prefix for the error kind in front of the
 * free-form detail.
 */
#include "error.hpp"

namespace tarvoxel {

std::string core_error_message(const CoreError& error) {
  // Stays empty if the kind matches no case, so the message is then just the detail.
  const char* prefix = "";
  switch (error.kind) {
    case CoreErrorKind::EdifactSyntax: prefix = "EDIFACT syntax error: "; break;
    case CoreErrorKind::Xml: prefix = "XML error: "; break;
    case CoreErrorKind::Json: prefix = "JSON error: "; break;
    case CoreErrorKind::Unsupported: prefix = "Unsupported: "; break;
    case CoreErrorKind::ResourceLimit: prefix = "Resource limit exceeded: "; break;
    case CoreErrorKind::InvalidInput: prefix = "Invalid input: "; break;
  }
  std::string out(prefix);
  out += error.detail;
  return out;
}

}  // namespace tarvoxel
