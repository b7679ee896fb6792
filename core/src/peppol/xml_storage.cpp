#include "peppol/xml_storage.hpp"

#include <ostream>

namespace tarvoxel {

std::ostream& operator<<(std::ostream& out, const XmlText& text) { return out << text.view(); }

}  // namespace tarvoxel
