/*
 * Checks validate_ubl, the Peppol rule set for UBL Invoice, CreditNote, Order and DespatchAdvice
 * documents, against the samples the command line ships. Variants are made by plain text
 * replacement with edited, and failed_rules flattens a report to space-separated rule@location
 * entries so each case compares one string. Reports split findings into layers: XML reading as
 * syntax, UBL structure as directory grammar and Peppol identifiers as industry profile. The
 * helpers child_text, find_text_by_path, has_endpoint_scheme_id and is_valid_issue_date are tested
 * directly for their first-match, trimming and date rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/samples.hpp"
#include "peppol/ubl_rules.hpp"

namespace tarvoxel {
namespace {

// The shipped samples themselves, so that "every sample passes" is said of what users get.
const std::string kBilling(cli::kPeppolBilling);
const std::string kOrder(cli::kPeppolOrder);
const std::string kDespatch(cli::kPeppolDespatch);

// The document with every occurrence of from replaced by to; from must occur.
std::string edited(std::string text, std::string_view from, std::string_view to) {
  // A missing from only fails the expectation; the text then comes back unchanged and the case
  // runs on the unedited sample.
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    // The search resumes after the inserted text, so a replacement containing from is not
    // rewritten again: despatch_advice:3 becomes despatch_advice:3 x exactly once.
    at = text.find(from, at + to.size());
  }
  return text;
}

// The billing sample as a CreditNote: root, namespace and line elements renamed alike.
std::string kCreditNote() { return edited(kBilling, "Invoice", "CreditNote"); }

// Empty when there are no findings; otherwise entries are separated by single spaces in finding
// order.
std::string failed_rules(const ValidationReport& report) {
  std::string out;
  for (const Finding& f : report.findings) {
    if (!out.empty()) out += ' ';
    out += f.rule_id + "@" + f.location;
  }
  return out;
}

// Each shipped sample, and the Invoice sample renamed to a CreditNote, passes with the directory
// and profile verdicts true rather than unset; billing documents check eight rules, Order and
// DespatchAdvice seven.
TEST(UblRules, SampleDocumentsPassEveryRule) {
  const struct {
    std::string text;
    const char* standard;
    std::size_t rules;
  } samples[] = {
      {kBilling, "PEPPOL:BIS-BILLING-3.0:INVOICE", 8},
      {kCreditNote(), "PEPPOL:BIS-BILLING-3.0:CREDITNOTE", 8},
      {kOrder, "PEPPOL:BIS-ORDER-3.0:T01", 7},
      {kDespatch, "PEPPOL:BIS-DESPATCH-ADVICE-3.0:T16", 7},
  };
  for (const auto& sample : samples) {
    const ValidationReport report = validate_ubl(sample.text);
    EXPECT_EQ(report.standard, sample.standard);
    EXPECT_EQ(report.rules_checked, sample.rules) << sample.standard;
    EXPECT_EQ(failed_rules(report), "") << sample.standard;
    EXPECT_TRUE(report.valid);
    EXPECT_TRUE(report.syntax_valid);
    EXPECT_EQ(report.directory_valid, std::optional<bool>(true));
    EXPECT_EQ(report.profile_valid, std::optional<bool>(true));
  }
}

// A pointer to the source text lets cases refer both to the shared samples and to the credit note
// built inside the test.
struct RuleCase {
  const std::string* document;
  std::string from;
  std::string to;
  const char* failed;  // rule@location of every finding, in order
};

// Each edit breaks one rule and expects exactly that finding; an empty expectation means the edit
// is still accepted, as with a CompanyID of X or the order_only:3 ProfileID. Rules look at the
// first matching element, so an empty Party placed first, or an EndpointID without schemeID placed
// before a good one, fails the rule. The line rule follows the root: a CreditNote carrying
// InvoiceLine elements fails at /CreditNoteLine, and 2026-02-29 fails because 2026 is no leap
// year.
TEST(UblRules, EachRuleFailsAlone) {
  const std::string credit_note = kCreditNote();
  const RuleCase cases[] = {
      // Common rules.
      {&kBilling, "<cbc:ID>PP-INV-2026-0001</cbc:ID>", "<cbc:ID> </cbc:ID>", "UBL-ID-REQ@/ID"},
      {&kOrder, "<cbc:ID>PO-2026-4412</cbc:ID>\n  <cbc:IssueDate>", "<cbc:IssueDate>",
       "UBL-ID-REQ@/ID"},
      {&kDespatch, "2026-12-09", "2026-02-29", "UBL-ISSUEDATE-FMT@/IssueDate"},
      // Billing.
      {&kBilling, "billing:3.0</cbc:CustomizationID>", "billing:3.1</cbc:CustomizationID>",
       "PEPPOL-EN16931-R004@/CustomizationID"},
      {&kBilling, "<cbc:ProfileID>urn", "<cbc:ProfileID>URN", "PEPPOL-EN16931-R001@/ProfileID"},
      {&kBilling, "<cbc:EndpointID schemeID=\"9930\">DE298765432",
       "<cbc:EndpointID>DE298765432",
       "PEPPOL-EN16931-R020@/AccountingSupplierParty/Party/EndpointID"},
      {&kBilling, "cac:AccountingCustomerParty>", "cac:AccountingCustomer>",
       "PEPPOL-EN16931-R010@/AccountingCustomerParty/Party/EndpointID"},
      {&kBilling, "cac:InvoiceLine>", "cac:InvoiceLines>", "BR-16@/InvoiceLine"},
      {&credit_note, "CreditNoteLine>", "InvoiceLine>", "BR-16@/CreditNoteLine"},
      {&credit_note, "<cbc:CompanyID>DE298765432", "<cbc:CompanyID>X", ""},
      // Order.
      {&kOrder, "order:3</cbc:CustomizationID>", "order:2</cbc:CustomizationID>",
       "PEPPOL-T01-R001@/CustomizationID"},
      {&kOrder, "bis:ordering:3", "bis:ordering:4", "PEPPOL-T01-R002@/ProfileID"},
      {&kOrder, "bis:ordering:3", "bis:order_only:3", ""},
      {&kOrder, "<cbc:EndpointID schemeID=\"9930\">DE123456789",
       "<cbc:EndpointID scheme=\"9930\">DE123456789",
       "PEPPOL-T01-R010@/BuyerCustomerParty/Party/EndpointID"},
      {&kOrder, "schemeID=\"9930\">DE298765432", "schemeId=\"9930\">DE298765432",
       "PEPPOL-T01-R020@/SellerSupplierParty/Party/EndpointID"},
      {&kOrder, "OrderLine>", "OrderLines>", "UBL-ORDER-LINE-REQ@/OrderLine"},
      // DespatchAdvice.
      {&kDespatch, "trns:despatch_advice:3", "trns:despatch_advice:3 x",
       "PEPPOL-T16-R001@/CustomizationID"},
      {&kDespatch, "bis:despatch_advice:3", "bis:despatch-advice:3", "PEPPOL-T16-R002@/ProfileID"},
      {&kDespatch, "<cac:DespatchSupplierParty>\n    <cac:Party>",
       "<cac:DespatchSupplierParty>\n    <cac:Party/><cac:Party>",
       "PEPPOL-T16-R010@/DespatchSupplierParty/Party/EndpointID"},
      {&kDespatch, "<cbc:EndpointID schemeID=\"9930\">DE123456789",
       "<cbc:EndpointID>DE123456789</cbc:EndpointID><cbc:EndpointID schemeID=\"9930\">DE123456789",
       "PEPPOL-T16-R020@/DeliveryCustomerParty/Party/EndpointID"},
      {&kDespatch, "DespatchLine>", "OrderLine>", "UBL-DESPATCH-LINE-REQ@/DespatchLine"},
  };
  // valid must be false exactly when some finding was expected.
  for (const RuleCase& c : cases) {
    const ValidationReport report = validate_ubl(edited(*c.document, c.from, c.to));
    EXPECT_EQ(failed_rules(report), c.failed) << c.from << " -> " << c.to;
    EXPECT_EQ(report.valid, std::string(c.failed).empty()) << c.from;
  }
}

// A bare Invoice holding only a padded, impossible date fails all eight billing rules, among them
// R003 on BuyerReference, which the single-edit table does not reach.
TEST(UblRules, FindingsCarryLayerSeverityAndMessages) {
  const ValidationReport report =
      validate_ubl("<Invoice><cbc:IssueDate> 2023-02-29\n</cbc:IssueDate></Invoice>");
  EXPECT_EQ(report.standard, "PEPPOL:BIS-BILLING-3.0:INVOICE");
  EXPECT_EQ(report.rules_checked, 8u);
  EXPECT_EQ(failed_rules(report),
            "UBL-ID-REQ@/ID UBL-ISSUEDATE-FMT@/IssueDate PEPPOL-EN16931-R004@/CustomizationID "
            "PEPPOL-EN16931-R001@/ProfileID "
            "PEPPOL-EN16931-R020@/AccountingSupplierParty/Party/EndpointID "
            "PEPPOL-EN16931-R010@/AccountingCustomerParty/Party/EndpointID "
            "PEPPOL-EN16931-R003@/BuyerReference BR-16@/InvoiceLine");
  EXPECT_FALSE(report.valid);
  EXPECT_TRUE(report.syntax_valid);
  EXPECT_EQ(report.directory_valid, std::optional<bool>(false));
  EXPECT_EQ(report.profile_valid, std::optional<bool>(false));
  // UBL-ID-REQ, UBL-ISSUEDATE-FMT and BR-16 count as directory grammar and the PEPPOL rules as
  // industry profile; every finding is Fatal.
  const FindingLayer layers[] = {
      FindingLayer::DirectoryGrammar, FindingLayer::DirectoryGrammar, FindingLayer::IndustryProfile,
      FindingLayer::IndustryProfile,  FindingLayer::IndustryProfile,  FindingLayer::IndustryProfile,
      FindingLayer::IndustryProfile,  FindingLayer::DirectoryGrammar};
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    EXPECT_EQ(report.findings[i].layer, layers[i]) << i;
    EXPECT_EQ(report.findings[i].severity, Severity::Fatal) << i;
  }
  // The date is shown trimmed.
  EXPECT_EQ(report.findings[1].message_en,
            "IssueDate '2023-02-29' must be a valid YYYY-MM-DD calendar date.");
  EXPECT_EQ(report.findings[1].message_de,
            "Ausstellungsdatum '2023-02-29' muss ein g\xC3\xBCltiges Datum JJJJ-MM-TT sein.");

  // With only Peppol rules failing, the directory layer stays valid.
  const ValidationReport profile_only =
      validate_ubl(edited(kOrder, "<cbc:ProfileID>urn", "<cbc:ProfileID>x"));
  // directory_valid stays true while profile_valid is false, so valid is false from the profile
  // layer alone.
  EXPECT_EQ(report_to_json(profile_only),
            "{\"standard\":\"PEPPOL:BIS-ORDER-3.0:T01\",\"valid\":false,\"syntax_valid\":true,"
            "\"directory_valid\":true,\"profile_valid\":false,\"rules_checked\":7,"
            "\"scope_notices\":[],\"findings\":[{\"rule_id\":\"PEPPOL-T01-R002\",\"layer\":"
            "\"industry_profile\",\"severity\":\"fatal\",\"location\":\"/ProfileID\","
            "\"message_en\":\"Peppol BIS Order 3.0 requires ProfileID "
            "'urn:fdc:peppol.eu:poacc:bis:ordering:3' or 'order_only:3'.\",\"message_de\":"
            "\"Peppol BIS Order 3.0 erfordert g\xC3\xBCltige ProfileID.\"}]}");
}

// An unreadable document gives standard PEPPOL:INVALID-XML with one checked rule, syntax_valid
// false and both later layers null; an unknown root gives UBL:UNKNOWN:<name>, one
// directory-grammar finding and profile_valid null.
TEST(UblRules, ReaderFailureAndUnknownRootReports) {
  EXPECT_EQ(report_to_json(validate_ubl("<!---->")),
            "{\"standard\":\"PEPPOL:INVALID-XML\",\"valid\":false,\"syntax_valid\":false,"
            "\"directory_valid\":null,\"profile_valid\":null,\"rules_checked\":1,"
            "\"scope_notices\":[],\"findings\":[{\"rule_id\":\"XML-SYNTAX-01\",\"layer\":"
            "\"syntax\",\"severity\":\"fatal\",\"location\":\"/\",\"message_en\":\"XML error: "
            "Empty XML document\",\"message_de\":\"XML-Syntaxfehler: XML error: Empty XML "
            "document\"}]}");
  EXPECT_EQ(report_to_json(validate_ubl("<Foo></Foo>")),
            "{\"standard\":\"UBL:UNKNOWN:Foo\",\"valid\":false,\"syntax_valid\":true,"
            "\"directory_valid\":false,\"profile_valid\":null,\"rules_checked\":1,"
            "\"scope_notices\":[],\"findings\":[{\"rule_id\":\"UBL-ROOT-01\",\"layer\":"
            "\"directory_grammar\",\"severity\":\"fatal\",\"location\":\"/Foo\",\"message_en\":"
            "\"Unsupported UBL root element '<Foo>' (expected Invoice, CreditNote, Order, "
            "DespatchAdvice).\",\"message_de\":\"Nicht unterst\xC3\xBCtztes "
            "UBL-Wurzelelement '<Foo>'.\"}]}");

  // Roots are recognised by local name, exactly.
  EXPECT_EQ(validate_ubl(edited(kBilling, "<Invoice ", "<ubl:Invoice ")).standard,
            "PEPPOL:BIS-BILLING-3.0:INVOICE");
  // Matching is case-sensitive: <invoice/> is an unknown root, located at /invoice.
  const ValidationReport lower = validate_ubl("<invoice/>");
  EXPECT_EQ(lower.standard, "UBL:UNKNOWN:invoice");
  ASSERT_EQ(lower.findings.size(), 1u);
  EXPECT_EQ(lower.findings[0].location, "/invoice");

  // Each reader failure becomes the single XML-SYNTAX-01 finding: a DOCTYPE, a document one byte
  // over MAX_XML_BYTES and mismatched tags.
  const struct {
    std::string text;
    const char* message;
  } unreadable[] = {
      {"<!DOCTYPE Invoice><Invoice/>",
       "XML error: XXE security guard: DOCTYPE and ENTITY declarations are forbidden"},
      {std::string(MAX_XML_BYTES + 1, ' '), "Resource limit exceeded: XML exceeds 32 MiB limit"},
      {"<Invoice><ID>1</Invoice>", "XML error: Mismatched closing tag </Invoice> for <ID>"},
  };
  for (const auto& c : unreadable) {
    const ValidationReport report = validate_ubl(c.text);
    EXPECT_EQ(report.standard, "PEPPOL:INVALID-XML");
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].rule_id, "XML-SYNTAX-01");
    EXPECT_EQ(report.findings[0].message_en, c.message);
    // The German text is a fixed prefix followed by the English reader message.
    EXPECT_EQ(report.findings[0].message_de, std::string("XML-Syntaxfehler: ") + c.message);
  }
}

// Lookups match direct children by local name, case-sensitively, take only the first match and
// trim surrounding whitespace.
TEST(UblRules, LookupsTakeTheFirstDirectChildOnly) {
  auto parsed = parse_xml(
      "<r><x:ID> </x:ID><ID>second</ID><CustomizationID>\n  urn:a \t</CustomizationID>"
      "<Deep><ID>nested</ID></Deep>"
      "<OrderReference><Note/></OrderReference><OrderReference><ID>later</ID></OrderReference>"
      "<P1><Party><EndpointID schemeID=''/></Party></P1>"
      "<P2><Party><EndpointID/><EndpointID schemeID='1'/></Party></P2>"
      "<P3><Party/><Party><EndpointID schemeID='1'/></Party></P3>"
      "<P4><Party><EndpointID x:schemeID='1'>text</EndpointID></Party></P4>"
      "<P5/><P5><Party><EndpointID schemeID='1'/></Party></P5>"
      "</r>");
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  const XmlNode& root = parsed.value();
  // The first ID child is x:ID holding a blank, so the result is empty even though a later ID says
  // second.
  EXPECT_EQ(child_text(root, "ID"), "");
  EXPECT_EQ(child_text(root, "CustomizationID"), "urn:a");
  EXPECT_EQ(child_text(root, "Missing"), "");
  EXPECT_EQ(child_text(root, "id"), "");
  // find_text_by_path steps into Deep to reach the nested ID; only the first OrderReference is
  // followed, and it has no ID.
  EXPECT_EQ(find_text_by_path(root, {"Deep", "ID"}), std::optional<std::string_view>("nested"));
  EXPECT_EQ(find_text_by_path(root, {"OrderReference", "ID"}), std::nullopt);
  EXPECT_EQ(find_text_by_path(root, {"ID"}), std::nullopt);  // present but blank
  EXPECT_EQ(find_text_by_path(root, {"Nowhere", "ID"}), std::nullopt);
  // An empty schemeID attribute still counts as present.
  EXPECT_TRUE(has_endpoint_scheme_id(root, "P1"));
  // Only the first Party and its first EndpointID are examined: P2's first EndpointID lacks
  // schemeID, P3's first Party has no EndpointID, and the first P5 is empty.
  EXPECT_FALSE(has_endpoint_scheme_id(root, "P2"));
  EXPECT_FALSE(has_endpoint_scheme_id(root, "P3"));
  // x:schemeID is accepted by its local name.
  EXPECT_TRUE(has_endpoint_scheme_id(root, "P4"));
  EXPECT_FALSE(has_endpoint_scheme_id(root, "P5"));
  EXPECT_FALSE(has_endpoint_scheme_id(root, "P6"));
}

// With BuyerReference blank, R003 passes only when the first OrderReference has a non-blank first
// ID; an empty ID, an empty first OrderReference or none at all fail.
TEST(UblRules, BuyerReferenceFallsBackToOrderReference) {
  const std::string no_buyer_reference =
      edited(kBilling, "<cbc:BuyerReference>PO-2026-4412</cbc:BuyerReference>",
             "<cbc:BuyerReference> \n </cbc:BuyerReference>");
  const struct {
    std::string order_reference;
    bool passes;
  } cases[] = {
      {"<cac:OrderReference>\n    <cbc:ID>PO-2026-4412</cbc:ID>\n  </cac:OrderReference>", true},
      {"<cac:OrderReference><cbc:Note/></cac:OrderReference>", false},
      {"<cac:OrderReference><cbc:ID/><cbc:ID>PO</cbc:ID></cac:OrderReference>", false},
      {"<cac:OrderReference/><cac:OrderReference><cbc:ID>PO</cbc:ID></cac:OrderReference>", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const std::string text = edited(
        no_buyer_reference,
        "<cac:OrderReference>\n    <cbc:ID>PO-2026-4412</cbc:ID>\n  </cac:OrderReference>",
        c.order_reference);
    EXPECT_EQ(failed_rules(validate_ubl(text)),
              c.passes ? "" : "PEPPOL-EN16931-R003@/BuyerReference")
        << c.order_reference;
  }
  // A usable BuyerReference alone is enough.
  EXPECT_EQ(failed_rules(validate_ubl(edited(kBilling, "cac:OrderReference>", "cac:Other>"))), "");
}

// Dates must be exactly YYYY-MM-DD in ASCII digits naming a real calendar day in the years 1900 to
// 2199; leap years follow the Gregorian rule, so 2000 has 29 February while 1900 and 2100 do not.
// The function does not trim, as the trailing-space case shows.
TEST(UblRules, IssueDates) {
  const char* valid[] = {"2024-02-29", "2000-02-29", "1900-01-01", "2199-12-31", "2026-04-30",
                         "2026-01-31"};
  const char* invalid[] = {"2023-02-29", "1900-02-29", "2100-02-29", "2026-04-31", "1899-12-31",
                           "2200-01-01", "2026-00-10", "2026-13-01", "2026-01-00", "2026-1-01",
                           "2026-01-1",  "2026/01/01", "+202-01-01", "2026-+1-01", "2026-01-01T10:00",
                           "",           "20260101",   "2026-01-01 ", "２０２６-01-01"};
  for (const char* date : valid) EXPECT_TRUE(is_valid_issue_date(date)) << date;
  for (const char* date : invalid) EXPECT_FALSE(is_valid_issue_date(date)) << date;
  // In a document the value is trimmed first.
  EXPECT_EQ(failed_rules(validate_ubl(edited(kOrder, ">2026-12-09<", ">  2026-12-09\n<"))), "");
}

}  // namespace
}  // namespace tarvoxel
