// UBL 2 and Peppol BIS 3.0 rules over the XML reader's tree.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "peppol/xml_reader.hpp"
#include "report.hpp"

namespace tarvoxel {

enum class UblDocumentKind { Invoice, CreditNote, Order, DespatchAdvice };

// The kind named by a root element's local name (exact, case-sensitive), if any.
std::optional<UblDocumentKind> ubl_document_kind(std::string_view root_name);

// The recorder of this layer: the caller picks the layer, the severity is always fatal.
void record_peppol_check(RuleRun& run, bool passed, std::string_view rule_id, FindingLayer layer,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de);

// The trimmed text of the first direct child named name; empty when there is none.
// The view points into node.
std::string_view child_text(const XmlNode& node, std::string_view name);

// Follows the first direct child of each name in turn; the trimmed text reached, or
// nothing when a step fails or that text is empty. The view points into node.
std::optional<std::string_view> find_text_by_path(const XmlNode& node,
                                                  std::initializer_list<std::string_view> names);

// Whether root / party / Party / EndpointID (first of each) carries a schemeID attribute.
bool has_endpoint_scheme_id(const XmlNode& root, std::string_view party);

// A YYYY-MM-DD Gregorian calendar date with the year from 1900 to 2199.
bool is_valid_issue_date(std::string_view value);

ValidationReport validate_ubl(std::string_view text);

}  // namespace tarvoxel
