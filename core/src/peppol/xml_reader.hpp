// The restricted XML reader: no DOCTYPE, no entities beyond the five predefined ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"

namespace tarvoxel {

struct XmlAttribute {
  std::string name;   // local name
  std::string value;  // entities decoded
};

struct XmlNode {
  std::string name;  // local name
  std::vector<XmlAttribute> attributes;
  std::vector<XmlNode> children;
  std::string text;
};

Result<XmlNode> parse_xml(std::string_view text);
std::string decode_xml_entities(std::string_view text);

}  // namespace tarvoxel
