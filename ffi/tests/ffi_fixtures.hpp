// Documents shared by the library tests, beside the core's INVOIC sample.
#pragma once

#include <cstdint>
#include <string>

#include "core/fixtures.hpp"

namespace tarvoxel::testing {

using namespace std::string_literals;

// A text's bytes as the library takes them.
inline const std::uint8_t* bytes_of(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// One ORDERS message: parses, but holds no INVOIC.
inline const std::string kOrders =
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC20260002'"
    "UNH+1+ORDERS:D:96A:UN:EAN008'"
    "BGM+220+PO-2026-4412+9'"
    "DTM+137:20261209:102'"
    "UNT+4+1'"
    "UNZ+1+IC20260002'";

inline const std::string kUblInvoice =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">\n"
    "<cbc:ID>INV-1</cbc:ID><cbc:IssueDate>2026-12-09</cbc:IssueDate>\n"
    "</Invoice>\n";

// NUL bytes in the interchange and message references, which acknowledgements copy.
inline const std::string kNulReferences =
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC\0" "01'"
    "UNH+M\0" "1+ORDERS:D:96A:UN:EAN008'"
    "BGM+220+PO\0" "1+9'"
    "UNT+3+M\0" "1'"
    "UNZ+1+IC\0" "01'"s;

// A declared segment count of 2^32: a count on 64-bit builds, too large on 32-bit ones.
inline const std::string kCount2Pow32 =
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC20260003'"
    "UNH+1+ORDERS:D:96A:UN:EAN008'"
    "BGM+220+PO-2026-4413+9'"
    "UNT+4294967296+1'"
    "UNZ+1+IC20260003'";

}  // namespace tarvoxel::testing
