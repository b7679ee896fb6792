// Placeholder until the XML reader and the UBL rules land.
#include "peppol/ubl_rules.hpp"
#include "peppol/xml_reader.hpp"

namespace tarvoxel {

Result<XmlNode> parse_xml(std::string_view) {
  return CoreError{CoreErrorKind::Xml, "not available"};
}
std::string decode_xml_entities(std::string_view text) { return std::string(text); }
ValidationReport validate_ubl(std::string_view) {
  return build_report("UBL", false, false, 0, {}, {});
}

}  // namespace tarvoxel
