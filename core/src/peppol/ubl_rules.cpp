/*
 * Checks a UBL document against Peppol rules and returns a report. validate_ubl parses the XML,
 * and a parse failure or an unknown root element yields a report with one fatal finding. Otherwise
 * it reads a few top-level texts, runs the shared ID and IssueDate checks and then the check set
 * for the document kind. Every check is recorded through record_peppol_check into one RuleRun,
 * whose findings and rule count go into the final build_report call. All lookups search only
 * direct children and use the first one whose name matches.
 */
#include "peppol/ubl_rules.hpp"

#include <string>
#include <utility>
#include <vector>

#include "unicode.hpp"

namespace tarvoxel {

namespace {

constexpr auto kDirectory = FindingLayer::DirectoryGrammar;
constexpr auto kProfile = FindingLayer::IndustryProfile;

// Matches names exactly and returns the first match, so later duplicates are never looked at.
const XmlNode* first_child(const XmlNode& node, std::string_view name) {
  for (const XmlNode& child : node.children) {
    if (child.name == name) return &child;
  }
  return nullptr;
}

// The whole message, prefix included, appears in both the English and the German text. The rule
// count is 1 and the location is the root.
ValidationReport reader_failure_report(const CoreError& error) {
  const std::string message = core_error_message(error);
  std::vector<Finding> findings;
  findings.push_back(Finding{"XML-SYNTAX-01", FindingLayer::Syntax, Severity::Fatal, "/", message,
                             "XML-Syntaxfehler: " + message});
  return build_report("PEPPOL:INVALID-XML", false, false, 1, {}, std::move(findings));
}

ValidationReport unsupported_root_report(std::string_view root) {
  const std::string name(root);
  std::vector<Finding> findings;
  findings.push_back(Finding{
      "UBL-ROOT-01", FindingLayer::DirectoryGrammar, Severity::Fatal, "/" + name,
      "Unsupported UBL root element '<" + name +
          ">' (expected Invoice, CreditNote, Order, DespatchAdvice).",
      "Nicht unterst\xC3\xBCtztes UBL-Wurzelelement '<" + name + ">'."});
  // The root name is part of the standard label, so each unknown root gets its own label.
  return build_report("UBL:UNKNOWN:" + name, true, false, 1, {}, std::move(findings));
}

bool has_line(const XmlNode& root, std::string_view line_name) {
  return first_child(root, line_name) != nullptr;
}

void check_billing(RuleRun& run, const XmlNode& root, UblDocumentKind kind,
                   std::string_view customization, std::string_view profile) {
  record_peppol_check(
      run, customization == "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0",
      "PEPPOL-EN16931-R004", kProfile, "/CustomizationID",
      "Peppol BIS Billing 3.0 requires CustomizationID "
      "'urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0'.",
      "Peppol BIS Billing 3.0 erfordert die offizielle CustomizationID.");
  record_peppol_check(run, profile == "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0",
                      "PEPPOL-EN16931-R001", kProfile, "/ProfileID",
                      "Peppol BIS Billing 3.0 requires ProfileID "
                      "'urn:fdc:peppol.eu:2017:poacc:billing:01:1.0'.",
                      "Peppol BIS Billing 3.0 erfordert die offizielle ProfileID.");
  record_peppol_check(
      run, has_endpoint_scheme_id(root, "AccountingSupplierParty"), "PEPPOL-EN16931-R020", kProfile,
      "/AccountingSupplierParty/Party/EndpointID",
      "Seller electronic address (EndpointID with @schemeID) MUST be provided in Peppol BIS "
      "Billing 3.0.",
      "Elektronische Adresse des Verk\xC3\xA4ufers (EndpointID mit @schemeID) ist in Peppol BIS "
      "Billing 3.0 Pflicht.");
  record_peppol_check(
      run, has_endpoint_scheme_id(root, "AccountingCustomerParty"), "PEPPOL-EN16931-R010", kProfile,
      "/AccountingCustomerParty/Party/EndpointID",
      "Buyer electronic address (EndpointID with @schemeID) MUST be provided in Peppol BIS "
      "Billing 3.0.",
      "Elektronische Adresse des K\xC3\xA4ufers (EndpointID mit @schemeID) ist in Peppol BIS "
      "Billing 3.0 Pflicht.");
  // Either source is enough: a non-blank BuyerReference or a non-blank OrderReference/ID.
  const bool has_reference = !child_text(root, "BuyerReference").empty() ||
                             find_text_by_path(root, {"OrderReference", "ID"}).has_value();
  record_peppol_check(
      run, has_reference, "PEPPOL-EN16931-R003", kProfile, "/BuyerReference",
      "A buyer reference (BuyerReference) or order reference (OrderReference/ID) MUST be provided.",
      "K\xC3\xA4uferreferenz oder Bestellreferenz ist in Peppol BIS Billing 3.0 Pflicht.");
  const bool invoice = kind == UblDocumentKind::Invoice;
  // Credit notes are checked for CreditNoteLine rather than InvoiceLine, and the location follows
  // the same choice.
  record_peppol_check(run, has_line(root, invoice ? "InvoiceLine" : "CreditNoteLine"), "BR-16",
                      kDirectory, invoice ? "/InvoiceLine" : "/CreditNoteLine",
                      "Invoice/CreditNote must contain at least one line.",
                      "Rechnung/Rechnungskorrektur muss mindestens eine Position enthalten.");
}

void check_order(RuleRun& run, const XmlNode& root, std::string_view customization,
                 std::string_view profile) {
  record_peppol_check(
      run, customization == "urn:fdc:peppol.eu:poacc:trns:order:3", "PEPPOL-T01-R001", kProfile,
      "/CustomizationID",
      "Peppol BIS Order 3.0 requires CustomizationID 'urn:fdc:peppol.eu:poacc:trns:order:3'.",
      "Peppol BIS Order 3.0 erfordert CustomizationID 'urn:fdc:peppol.eu:poacc:trns:order:3'.");
  // Both the ordering and the order-only profile are accepted.
  record_peppol_check(run,
                      profile == "urn:fdc:peppol.eu:poacc:bis:ordering:3" ||
                          profile == "urn:fdc:peppol.eu:poacc:bis:order_only:3",
                      "PEPPOL-T01-R002", kProfile, "/ProfileID",
                      "Peppol BIS Order 3.0 requires ProfileID "
                      "'urn:fdc:peppol.eu:poacc:bis:ordering:3' or 'order_only:3'.",
                      "Peppol BIS Order 3.0 erfordert g\xC3\xBCltige ProfileID.");
  record_peppol_check(
      run, has_endpoint_scheme_id(root, "BuyerCustomerParty"), "PEPPOL-T01-R010", kProfile,
      "/BuyerCustomerParty/Party/EndpointID",
      "Buyer EndpointID with EAS @schemeID is mandatory in Peppol BIS Order 3.0.",
      "K\xC3\xA4ufer-EndpointID mit EAS @schemeID ist in Peppol BIS Order 3.0 Pflicht.");
  record_peppol_check(
      run, has_endpoint_scheme_id(root, "SellerSupplierParty"), "PEPPOL-T01-R020", kProfile,
      "/SellerSupplierParty/Party/EndpointID",
      "Seller EndpointID with EAS @schemeID is mandatory in Peppol BIS Order 3.0.",
      "Verk\xC3\xA4ufer-EndpointID mit EAS @schemeID ist in Peppol BIS Order 3.0 Pflicht.");
  record_peppol_check(run, has_line(root, "OrderLine"), "UBL-ORDER-LINE-REQ", kDirectory,
                      "/OrderLine", "Order must contain at least one OrderLine.",
                      "Bestellung muss mindestens eine OrderLine enthalten.");
}

void check_despatch(RuleRun& run, const XmlNode& root, std::string_view customization,
                    std::string_view profile) {
  record_peppol_check(run, customization == "urn:fdc:peppol.eu:poacc:trns:despatch_advice:3",
                      "PEPPOL-T16-R001", kProfile, "/CustomizationID",
                      "Peppol BIS Despatch Advice 3.0 requires CustomizationID "
                      "'urn:fdc:peppol.eu:poacc:trns:despatch_advice:3'.",
                      "Peppol BIS Despatch Advice 3.0 erfordert CustomizationID "
                      "'urn:fdc:peppol.eu:poacc:trns:despatch_advice:3'.");
  record_peppol_check(run, profile == "urn:fdc:peppol.eu:poacc:bis:despatch_advice:3",
                      "PEPPOL-T16-R002", kProfile, "/ProfileID",
                      "Peppol BIS Despatch Advice 3.0 requires ProfileID "
                      "'urn:fdc:peppol.eu:poacc:bis:despatch_advice:3'.",
                      "Peppol BIS Despatch Advice 3.0 erfordert ProfileID "
                      "'urn:fdc:peppol.eu:poacc:bis:despatch_advice:3'.");
  record_peppol_check(run, has_endpoint_scheme_id(root, "DespatchSupplierParty"), "PEPPOL-T16-R010",
                      kProfile, "/DespatchSupplierParty/Party/EndpointID",
                      "DespatchSupplierParty EndpointID with @schemeID is mandatory.",
                      "DespatchSupplierParty EndpointID mit @schemeID ist Pflicht.");
  record_peppol_check(run, has_endpoint_scheme_id(root, "DeliveryCustomerParty"), "PEPPOL-T16-R020",
                      kProfile, "/DeliveryCustomerParty/Party/EndpointID",
                      "DeliveryCustomerParty EndpointID with @schemeID is mandatory.",
                      "DeliveryCustomerParty EndpointID mit @schemeID ist Pflicht.");
  record_peppol_check(run, has_line(root, "DespatchLine"), "UBL-DESPATCH-LINE-REQ", kDirectory,
                      "/DespatchLine", "DespatchAdvice must contain at least one DespatchLine.",
                      "Lieferavis muss mindestens eine DespatchLine enthalten.");
}

const char* standard_of(UblDocumentKind kind) {
  switch (kind) {
    case UblDocumentKind::Invoice: return "PEPPOL:BIS-BILLING-3.0:INVOICE";
    case UblDocumentKind::CreditNote: return "PEPPOL:BIS-BILLING-3.0:CREDITNOTE";
    case UblDocumentKind::Order: return "PEPPOL:BIS-ORDER-3.0:T01";
    case UblDocumentKind::DespatchAdvice: return "PEPPOL:BIS-DESPATCH-ADVICE-3.0:T16";
  }
  // Reached only if the kind matches no case, which gives an empty standard label.
  return "";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Assumes every character is a digit; is_valid_issue_date checks this before calling. For example
// "12" gives 1*10+2 = 12.
int digits_value(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<UblDocumentKind> ubl_document_kind(std::string_view root_name) {
  if (root_name == "Invoice") return UblDocumentKind::Invoice;
  if (root_name == "CreditNote") return UblDocumentKind::CreditNote;
  if (root_name == "Order") return UblDocumentKind::Order;
  if (root_name == "DespatchAdvice") return UblDocumentKind::DespatchAdvice;
  return std::nullopt;
}

// Gives every Peppol check fatal severity, so any failed rule is reported as fatal.
void record_peppol_check(RuleRun& run, bool passed, std::string_view rule_id, FindingLayer layer,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de) {
  record_check(run, passed, rule_id, layer, Severity::Fatal, location, message_en, message_de);
}

std::string_view child_text(const XmlNode& node, std::string_view name) {
  const XmlNode* child = first_child(node, name);
  // A missing element and an element with only white space both give an empty view, so callers
  // cannot tell the two apart.
  return child ? trim_white_space(child->text) : std::string_view();
}

// Follows one direct child per name. A missing step or blank final text gives nullopt, and an
// empty name list checks the node's own text.
std::optional<std::string_view> find_text_by_path(const XmlNode& node,
                                                  std::initializer_list<std::string_view> names) {
  const XmlNode* at = &node;
  for (std::string_view name : names) {
    at = first_child(*at, name);
    if (!at) return std::nullopt;
  }
  const std::string_view text = trim_white_space(at->text);
  if (text.empty()) return std::nullopt;
  return text;
}

bool has_endpoint_scheme_id(const XmlNode& root, std::string_view party) {
  const XmlNode* at = first_child(root, party);
  if (at) at = first_child(*at, "Party");
  if (at) at = first_child(*at, "EndpointID");
  // The attribute only has to exist; its value is not checked, so an empty schemeID passes.
  if (!at) return false;
  for (const XmlAttribute& attribute : at->attributes) {
    if (attribute.name == "schemeID") return true;
  }
  return false;
}

bool is_valid_issue_date(std::string_view value) {
  // An empty or missing date fails here, so a missing IssueDate is reported by this format rule.
  if (value.size() != 10 || value[4] != '-' || value[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_digit(value[i])) return false;
  }
  const int year = digits_value(value.substr(0, 4));
  const int month = digits_value(value.substr(5, 2));
  const int day = digits_value(value.substr(8, 2));
  // Years outside 1900 to 2199 fail, even when the date itself is well formed.
  if (year < 1900 || year > 2199 || month < 1 || month > 12) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is divisible by 400 and is a leap year, while 1900 and 2100 are not,
  // so their February ends at day 28.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day >= 1 && day <= last;
}

ValidationReport validate_ubl(std::string_view text) {
  Result<XmlNode> parsed = parse_xml(text);
  if (!parsed) return reader_failure_report(parsed.error());
  // The string views below point into this parsed tree, which lives until the function returns.
  const XmlNode& root = parsed.value();
  const std::optional<UblDocumentKind> kind = ubl_document_kind(root.name);
  if (!kind) return unsupported_root_report(root.name);

  const std::string_view customization = child_text(root, "CustomizationID");
  const std::string_view profile = child_text(root, "ProfileID");
  const std::string_view id = child_text(root, "ID");
  const std::string_view issue_date = child_text(root, "IssueDate");

  RuleRun run;
  record_peppol_check(run, !id.empty(), "UBL-ID-REQ", kDirectory, "/ID",
                      "Document ID (cbc:ID) is mandatory.", "Dokumenten-ID (cbc:ID) ist Pflicht.");
  // An owned copy is needed to join the date into the two messages.
  const std::string date(issue_date);
  record_peppol_check(
      run, is_valid_issue_date(issue_date), "UBL-ISSUEDATE-FMT", kDirectory, "/IssueDate",
      "IssueDate '" + date + "' must be a valid YYYY-MM-DD calendar date.",
      "Ausstellungsdatum '" + date + "' muss ein g\xC3\xBCltiges Datum JJJJ-MM-TT sein.");
  switch (*kind) {
    case UblDocumentKind::Invoice:
    case UblDocumentKind::CreditNote: check_billing(run, root, *kind, customization, profile); break;
    case UblDocumentKind::Order: check_order(run, root, customization, profile); break;
    case UblDocumentKind::DespatchAdvice: check_despatch(run, root, customization, profile); break;
  }
  // The rule count comes from the run, so it covers the shared checks plus the checks of the
  // chosen kind.
  return build_report(standard_of(*kind), true, true, run.rules_checked, {},
                      std::move(run.findings));
}

}  // namespace tarvoxel
