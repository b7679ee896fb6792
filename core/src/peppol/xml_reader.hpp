// The restricted XML reader: no DOCTYPE, no entities beyond the five predefined ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "error.hpp"
#include "peppol/xml_storage.hpp"

namespace tarvoxel {

// A text of more bytes is refused before anything else is looked at.
inline constexpr std::size_t MAX_XML_BYTES = 33554432;
// A start tag met while more than this many elements are open is refused, so at most
// MAX_XML_DEPTH + 1 elements nest. This also bounds every recursive walk or release of
// the tree, the implicit one in the destructor included.
inline constexpr std::size_t MAX_XML_DEPTH = 256;

struct XmlAttribute {
  XmlText name;   // local name
  XmlText value;  // entities decoded
};

struct XmlNode {
  XmlText name;  // local name
  XmlList<XmlAttribute> attributes;
  XmlList<XmlNode> children;
  XmlText text;  // direct character data, decoded, untrimmed, in document order
};

// Reads a UBL document into its root element. Fails with an Xml error for malformed or
// forbidden markup, with a ResourceLimit error for the size and depth limits.
Result<XmlNode> parse_xml(std::string_view text);

// Replaces &lt; &gt; &quot; &apos; &amp; and nothing else.
std::string decode_xml_entities(std::string_view text);

// The part after the last ':' of a name; the whole name when it has none.
std::string_view xml_local_name(std::string_view name);

}  // namespace tarvoxel
