// The built-in catalogue of the message types the directory-grammar layer knows.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tarvoxel {

// One row per message type. The spans view the constexpr arrays in catalog_rows, so rows own no
// storage, and find_catalog_entry can hand out a pointer into MESSAGE_CATALOG.
struct CatalogEntry {
  // find_catalog_entry matches this exactly, so case counts.
  std::string_view message_type;
  // In every row this list begins with UNH, ends with UNT and is a subset of allowed_segments.
  std::span<const std::string_view> mandatory_segments;
  std::span<const std::string_view> allowed_segments;
  // Permitted BGM C002 1001 codes; empty switches both BGM rules off.
  std::span<const std::string_view> document_name_codes;
  // Set only in the ORDERS, ORDRSP, INVOIC and MSCONS rows, which are exactly the rows whose
  // mandatory list contains UNS.
  bool check_uns_section;
};

namespace catalog_rows {

inline constexpr std::array<std::string_view, 7> kOrdersMandatory = {
    "UNH", "BGM", "DTM", "NAD", "LIN", "UNS", "UNT"};
// ORDERS and ORDRSP share their grammar.
inline constexpr std::array<std::string_view, 26> kOrdersAllowed = {
    "UNH", "BGM", "DTM", "PAI", "ALI", "IMD", "FTX", "RFF", "NAD", "LOC", "CTA", "COM", "TAX",
    "CUX", "PAT", "TDT", "TOD", "ALC", "MOA", "LIN", "PIA", "QTY", "PRI", "UNS", "CNT", "UNT"};
// ORDERS and ORDRSP share both segment lists and differ only in these document name codes.
inline constexpr std::array<std::string_view, 6> kOrdersCodes = {"220", "221", "224",
                                                                 "226", "227", "228"};
inline constexpr std::array<std::string_view, 3> kOrdrspCodes = {"231", "232", "299"};

// DESADV is the only row that makes CPS mandatory, and unlike ORDERS it does not require UNS.
inline constexpr std::array<std::string_view, 7> kDesadvMandatory = {
    "UNH", "BGM", "DTM", "NAD", "CPS", "LIN", "UNT"};
inline constexpr std::array<std::string_view, 24> kDesadvAllowed = {
    "UNH", "BGM", "DTM", "ALI", "MEA", "MOA", "RFF", "NAD", "LOC", "CTA", "COM", "TOD",
    "TDT", "EQD", "CPS", "PAC", "QTY", "PCI", "GIN", "LIN", "PIA", "IMD", "CNT", "UNT"};
inline constexpr std::array<std::string_view, 3> kDesadvCodes = {"351", "352", "345"};

inline constexpr std::array<std::string_view, 9> kInvoicMandatory = {
    "UNH", "BGM", "DTM", "NAD", "CUX", "LIN", "UNS", "MOA", "UNT"};
inline constexpr std::array<std::string_view, 28> kInvoicAllowed = {
    "UNH", "BGM", "DTM", "PAI", "ALI", "IMD", "FTX", "RFF", "NAD", "LOC",
    "FII", "CTA", "COM", "TAX", "CUX", "PAT", "PCD", "TDT", "TOD", "ALC",
    "MOA", "LIN", "PIA", "QTY", "PRI", "UNS", "CNT", "UNT"};
inline constexpr std::array<std::string_view, 7> kInvoicCodes = {"380", "381", "384", "389",
                                                                 "326", "383", "386"};

// CONTRL lists no BGM at all, and its catalogue row passes an empty code span.
inline constexpr std::array<std::string_view, 3> kContrlMandatory = {"UNH", "UCI", "UNT"};
// Holds every segment the CONTRL generator writes between UNH and UNT (UCI, UCM), plus UCS, UCD
// and UCF.
inline constexpr std::array<std::string_view, 7> kContrlAllowed = {"UNH", "UCI", "UCM", "UCS",
                                                                   "UCD", "UCF", "UNT"};

inline constexpr std::array<std::string_view, 3> kAperakMandatory = {"UNH", "BGM", "UNT"};
// Includes ERC and FTX, the pair the APERAK generator writes for each reported finding.
inline constexpr std::array<std::string_view, 12> kAperakAllowed = {
    "UNH", "BGM", "DTM", "FTX", "CNT", "DOC", "RFF", "NAD", "CTA", "COM", "ERC", "UNT"};
// 313 is also the document name code that the APERAK generator puts in BGM.
inline constexpr std::array<std::string_view, 4> kAperakCodes = {"313", "305", "306", "Z17"};

// IDE is mandatory here and appears in no other row's allowed list.
inline constexpr std::array<std::string_view, 6> kUtilmdMandatory = {"UNH", "BGM", "DTM",
                                                                     "NAD", "IDE", "UNT"};
inline constexpr std::array<std::string_view, 18> kUtilmdAllowed = {
    "UNH", "BGM", "DTM", "NAD", "CTA", "COM", "IDE", "STS", "LOC",
    "RFF", "SEQ", "CCI", "CAV", "IMD", "QTY", "FTX", "AGR", "UNT"};
inline constexpr std::array<std::string_view, 9> kUtilmdCodes = {"E01", "E02", "E03", "E35", "E40",
                                                                 "E44", "Z01", "Z02", "Z37"};

// MSCONS and INVOIC have the longest mandatory lists, nine segments each.
inline constexpr std::array<std::string_view, 9> kMsconsMandatory = {
    "UNH", "BGM", "DTM", "NAD", "UNS", "LOC", "LIN", "QTY", "UNT"};
inline constexpr std::array<std::string_view, 16> kMsconsAllowed = {
    "UNH", "BGM", "DTM", "RFF", "NAD", "CTA", "COM", "UNS",
    "LOC", "PIA", "IMD", "LIN", "QTY", "STS", "CCI", "UNT"};
inline constexpr std::array<std::string_view, 6> kMsconsCodes = {"7",   "270", "Z15",
                                                                 "Z27", "Z48", "BK"};

}  // namespace catalog_rows

// The eight message types are distinct, so at most one row matches a given type. CONTRL passes {}
// for its codes; that empty span switches its BGM rules off.
inline constexpr std::array<CatalogEntry, 8> MESSAGE_CATALOG = {{
    {"ORDERS", catalog_rows::kOrdersMandatory, catalog_rows::kOrdersAllowed,
     catalog_rows::kOrdersCodes, true},
    {"ORDRSP", catalog_rows::kOrdersMandatory, catalog_rows::kOrdersAllowed,
     catalog_rows::kOrdrspCodes, true},
    {"DESADV", catalog_rows::kDesadvMandatory, catalog_rows::kDesadvAllowed,
     catalog_rows::kDesadvCodes, false},
    {"INVOIC", catalog_rows::kInvoicMandatory, catalog_rows::kInvoicAllowed,
     catalog_rows::kInvoicCodes, true},
    {"CONTRL", catalog_rows::kContrlMandatory, catalog_rows::kContrlAllowed, {}, false},
    {"APERAK", catalog_rows::kAperakMandatory, catalog_rows::kAperakAllowed,
     catalog_rows::kAperakCodes, false},
    {"UTILMD", catalog_rows::kUtilmdMandatory, catalog_rows::kUtilmdAllowed,
     catalog_rows::kUtilmdCodes, false},
    {"MSCONS", catalog_rows::kMsconsMandatory, catalog_rows::kMsconsAllowed,
     catalog_rows::kMsconsCodes, true},
}};

// The row whose message type equals the given one exactly, or nullptr.
const CatalogEntry* find_catalog_entry(std::string_view message_type);

}  // namespace tarvoxel
