/*
 * Checks the preset command, which prints a named built-in sample document, and feeds those
 * samples back into validate and validate-bdew through run_cli. EDIFACT samples are compared byte
 * for byte with the copies in core/fixtures.hpp. UBL samples are checked for shape: the XML
 * declaration, the root end tag, namespaces on the root start tag, no constructs a restricted
 * reader would refuse, and an ordered list of fragments. Further tests cover writing with -o and
 * its confirmation line, exact-match rejection of unknown names without touching the output file,
 * and the validation outcome expected for each sample. write_preset links the two halves by
 * writing a sample into a TempDir for a later validation run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "core/fixtures.hpp"

namespace tarvoxel::testing {
namespace {

// The EDIFACT samples are checked against the tests' own written-out copies
// (core/fixtures.hpp), kept apart from the program's so that any drift shows.

const char* const kAllNames[] = {"invoic_d96a",   "orders_d01b",    "desadv_d01b",
                                 "utilmd_bdew",   "mscons_bdew",    "peppol_billing",
                                 "peppol_order",  "peppol_despatch"};

// Returns an empty string when the file cannot be opened, so a missing file and an empty one look
// alike here; file_exists is used where that difference matters.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses stat, so existence is tested without opening the file.
bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Writes the sample to a file in dir and returns the path.
std::string write_preset(const TempDir& dir, const std::string& name) {
  // A failing status is recorded, but the path is still returned and the caller goes on to use it.
  const std::string path = dir.file(name + ".sample");
  const CliRun r = run_cli({"preset", name, "-o", path});
  EXPECT_EQ(r.status, 0) << name << ": " << r.err;
  return path;
}

TEST(CliPreset, EdifactSamplesAreWrittenByteForByte) {
  struct Case {
    const char* name;
    const std::string* text;
  };
  // Only the five EDIFACT samples are listed; the three UBL samples are checked by shape in the
  // next test.
  const Case cases[] = {{"invoic_d96a", &kInvoicD96a}, {"orders_d01b", &kOrdersD01b},
                        {"desadv_d01b", &kDesadvD01b}, {"utilmd_bdew", &kUtilmdBdew},
                        {"mscons_bdew", &kMsconsBdew}};
  for (const Case& c : cases) {
    // Without -o the sample goes to standard output, with nothing on standard error.
    const CliRun r = run_cli({"preset", c.name});
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.out, *c.text) << c.name;
  }
  // The two energy fixtures are pinned to fixed lengths, so an edit to the test copies shows up
  // here and not only as a mismatch with the program's output.
  EXPECT_EQ(kUtilmdBdew.size(), 361u);
  EXPECT_EQ(kMsconsBdew.size(), 377u);
}

TEST(CliPreset, UblSamplesHaveTheirOutlineInDocumentOrder) {
  // The two UBL namespace declarations that each root start tag must carry.
  const std::string cac = "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\"";
  const std::string cbc = "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\"";
  struct Case {
    const char* name;
    std::string root;
    std::vector<std::string> in_order;  // each must follow the previous one
  };
  // Each case gives the root element name and fragments that must appear in that order. Elements
  // not listed may sit between them, and a fragment listed twice, such as the VAT scheme ID, needs
  // two separate occurrences.
  const Case cases[] = {
      {"peppol_billing",
       "Invoice",
       {"<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"",
        "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0"
        "</cbc:CustomizationID>",
        "<cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>",
        "<cbc:ID>PP-INV-2026-0001</cbc:ID>", "<cbc:IssueDate>2026-12-09</cbc:IssueDate>",
        "<cbc:DueDate>2026-12-23</cbc:DueDate>", "<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>",
        "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>",
        "<cbc:BuyerReference>PO-2026-4412</cbc:BuyerReference>", "<cac:OrderReference>",
        "<cbc:ID>PO-2026-4412</cbc:ID>", "</cac:OrderReference>", "<cac:AccountingSupplierParty>",
        "<cac:Party>", "<cbc:EndpointID schemeID=\"9930\">DE298765432</cbc:EndpointID>",
        "<cbc:Name>Gravenholt Software GmbH</cbc:Name>", "<cbc:StreetName>Industriestrasse 42</cbc:StreetName>",
        "<cbc:CityName>Kalmsbrunn</cbc:CityName>", "<cbc:PostalZone>63517</cbc:PostalZone>",
        "<cbc:IdentificationCode>DE</cbc:IdentificationCode>", "<cbc:CompanyID>DE298765432</cbc:CompanyID>",
        "<cbc:ID>VAT</cbc:ID>", "<cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>",
        "<cac:Contact>", "<cbc:Name>Buchhaltung Gravenholt</cbc:Name>",
        "<cbc:Telephone>+49 711 4839207</cbc:Telephone>", "<cbc:ElectronicMail>", "</cac:AccountingSupplierParty>",
        "<cac:AccountingCustomerParty>", "<cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>",
        "<cbc:Name>Industrie Einkauf AG</cbc:Name>", "<cbc:StreetName>Hauptstrasse 10</cbc:StreetName>",
        "<cbc:CityName>Muenchen</cbc:CityName>", "<cbc:PostalZone>80331</cbc:PostalZone>",
        "<cbc:CompanyID>DE123456789</cbc:CompanyID>",
        "<cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>", "</cac:AccountingCustomerParty>",
        "<cac:PaymentMeans>", "<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>", "<cac:PayeeFinancialAccount>",
        "<cbc:ID>DE89370400440532013000</cbc:ID>", "</cac:PaymentMeans>", "<cac:TaxTotal>",
        "<cbc:TaxAmount currencyID=\"EUR\">380.00</cbc:TaxAmount>", "<cac:TaxSubtotal>",
        "<cbc:TaxableAmount currencyID=\"EUR\">2000.00</cbc:TaxableAmount>",
        "<cbc:TaxAmount currencyID=\"EUR\">380.00</cbc:TaxAmount>", "<cac:TaxCategory>", "<cbc:ID>S</cbc:ID>",
        "<cbc:Percent>19</cbc:Percent>", "<cbc:ID>VAT</cbc:ID>", "</cac:TaxTotal>", "<cac:LegalMonetaryTotal>",
        "<cbc:LineExtensionAmount currencyID=\"EUR\">2000.00</cbc:LineExtensionAmount>",
        "<cbc:TaxExclusiveAmount currencyID=\"EUR\">2000.00</cbc:TaxExclusiveAmount>",
        "<cbc:TaxInclusiveAmount currencyID=\"EUR\">2380.00</cbc:TaxInclusiveAmount>",
        "<cbc:PayableAmount currencyID=\"EUR\">2380.00</cbc:PayableAmount>", "</cac:LegalMonetaryTotal>",
        "<cac:InvoiceLine>", "<cbc:ID>1</cbc:ID>", "<cbc:InvoicedQuantity unitCode=\"C62\">2</cbc:InvoicedQuantity>",
        "<cbc:LineExtensionAmount currencyID=\"EUR\">2000.00</cbc:LineExtensionAmount>", "<cac:Item>",
        "<cbc:Name>Tarvoxel Standard Package</cbc:Name>", "<cac:ClassifiedTaxCategory>", "<cbc:ID>S</cbc:ID>",
        "<cbc:Percent>19</cbc:Percent>", "<cbc:ID>VAT</cbc:ID>", "</cac:Item>", "<cac:Price>",
        "<cbc:PriceAmount currencyID=\"EUR\">1000.00</cbc:PriceAmount>", "</cac:InvoiceLine>"}},
      {"peppol_order",
       "Order",
       {"<Order xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Order-2\"",
        "<cbc:CustomizationID>urn:fdc:peppol.eu:poacc:trns:order:3</cbc:CustomizationID>",
        "<cbc:ProfileID>urn:fdc:peppol.eu:poacc:bis:ordering:3</cbc:ProfileID>", "<cbc:ID>PO-2026-4412</cbc:ID>",
        "<cbc:IssueDate>2026-12-09</cbc:IssueDate>", "<cbc:OrderTypeCode>220</cbc:OrderTypeCode>",
        "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>", "<cac:BuyerCustomerParty>", "<cac:Party>",
        "<cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>",
        "<cbc:StreetName>Hauptstrasse 10</cbc:StreetName>", "<cbc:CityName>Muenchen</cbc:CityName>",
        "<cbc:PostalZone>80331</cbc:PostalZone>", "<cbc:IdentificationCode>DE</cbc:IdentificationCode>",
        "<cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>", "</cac:BuyerCustomerParty>",
        "<cac:SellerSupplierParty>", "<cbc:EndpointID schemeID=\"9930\">DE298765432</cbc:EndpointID>",
        "<cbc:StreetName>Industriestrasse 42</cbc:StreetName>", "<cbc:CityName>Kalmsbrunn</cbc:CityName>",
        "<cbc:PostalZone>63517</cbc:PostalZone>", "<cbc:IdentificationCode>DE</cbc:IdentificationCode>",
        "<cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>", "</cac:SellerSupplierParty>",
        "<cac:AnticipatedMonetaryTotal>",
        "<cbc:LineExtensionAmount currencyID=\"EUR\">2000.00</cbc:LineExtensionAmount>",
        "<cbc:TaxExclusiveAmount currencyID=\"EUR\">2000.00</cbc:TaxExclusiveAmount>",
        "<cbc:TaxInclusiveAmount currencyID=\"EUR\">2380.00</cbc:TaxInclusiveAmount>",
        "<cbc:PayableAmount currencyID=\"EUR\">2380.00</cbc:PayableAmount>", "</cac:AnticipatedMonetaryTotal>",
        "<cac:OrderLine>", "<cac:LineItem>", "<cbc:ID>1</cbc:ID>", "<cbc:Quantity unitCode=\"C62\">2</cbc:Quantity>",
        "<cbc:LineExtensionAmount currencyID=\"EUR\">2000.00</cbc:LineExtensionAmount>", "<cac:Price>",
        "<cbc:PriceAmount currencyID=\"EUR\">1000.00</cbc:PriceAmount>", "</cac:Price>", "<cac:Item>",
        "<cbc:Name>Tarvoxel Standard Package</cbc:Name>", "<cac:ClassifiedTaxCategory>", "<cbc:ID>S</cbc:ID>",
        "<cbc:Percent>19</cbc:Percent>", "<cbc:ID>VAT</cbc:ID>", "</cac:LineItem>", "</cac:OrderLine>"}},
      {"peppol_despatch",
       "DespatchAdvice",
       {"<DespatchAdvice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:DespatchAdvice-2\"",
        "<cbc:CustomizationID>urn:fdc:peppol.eu:poacc:trns:despatch_advice:3</cbc:CustomizationID>",
        "<cbc:ProfileID>urn:fdc:peppol.eu:poacc:bis:despatch_advice:3</cbc:ProfileID>",
        "<cbc:ID>LS-2026-7711</cbc:ID>", "<cbc:IssueDate>2026-12-09</cbc:IssueDate>", "<cac:OrderReference>",
        "<cbc:ID>PO-2026-4412</cbc:ID>", "</cac:OrderReference>", "<cac:DespatchSupplierParty>", "<cac:Party>",
        "<cbc:EndpointID schemeID=\"9930\">DE298765432</cbc:EndpointID>",
        "<cbc:StreetName>Industriestrasse 42</cbc:StreetName>", "<cbc:CityName>Kalmsbrunn</cbc:CityName>",
        "<cbc:PostalZone>63517</cbc:PostalZone>", "<cbc:IdentificationCode>DE</cbc:IdentificationCode>",
        "<cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>", "</cac:DespatchSupplierParty>",
        "<cac:DeliveryCustomerParty>", "<cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>",
        "<cbc:StreetName>Hauptstrasse 10</cbc:StreetName>", "<cbc:CityName>Muenchen</cbc:CityName>",
        "<cbc:PostalZone>80331</cbc:PostalZone>", "<cbc:IdentificationCode>DE</cbc:IdentificationCode>",
        "<cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>", "</cac:DeliveryCustomerParty>",
        "<cac:Shipment>", "<cbc:ID>SHIP-2026-7711</cbc:ID>", "</cac:Shipment>", "<cac:DespatchLine>",
        "<cbc:ID>1</cbc:ID>", "<cbc:DeliveredQuantity unitCode=\"C62\">2</cbc:DeliveredQuantity>",
        "<cac:OrderLineReference>", "<cbc:LineID>1</cbc:LineID>", "</cac:OrderLineReference>", "<cac:Item>",
        "<cbc:Name>Tarvoxel Standard Package</cbc:Name>", "<cac:SellersItemIdentification>",
        "<cbc:ID>SKU-TARVOXEL-STD-01</cbc:ID>", "</cac:Item>", "</cac:DespatchLine>"}},
  };
  // The declaration must be the very first bytes, including its line feed; later offsets are
  // measured from its end.
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  for (const Case& c : cases) {
    const CliRun r = run_cli({"preset", c.name});
    ASSERT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    const std::string& xml = r.out;
    EXPECT_EQ(xml.rfind(declaration, 0), 0u) << c.name;
    const std::string end_tag = "</" + c.root + ">\n";
    // Guards the substr below, whose start would fall before the string on a shorter output.
    ASSERT_GE(xml.size(), end_tag.size());
    // The document must end with the root end tag and a single line feed.
    EXPECT_EQ(xml.substr(xml.size() - end_tag.size()), end_tag) << c.name;
    // Namespaces on the root start tag; nothing the restricted reader would refuse or decode.
    const std::size_t root_end = xml.find('>', declaration.size());
    // Holds the root start tag from its '<' up to, but not including, its closing '>'.
    const std::string root_tag = xml.substr(declaration.size(), root_end - declaration.size());
    EXPECT_NE(root_tag.find(cac), std::string::npos) << c.name;
    EXPECT_NE(root_tag.find(cbc), std::string::npos) << c.name;
    // These markers would bring in a DOCTYPE, comment or CDATA section, an entity or character
    // reference, or a carriage return; none may appear anywhere in the document.
    for (const char* banned : {"<!", "&", "\r", "]]>"}) {
      EXPECT_EQ(xml.find(banned), std::string::npos) << c.name << " holds " << banned;
    }
    // Starting at offset 1 skips the declaration's own "<?", so any other processing instruction
    // is caught.
    EXPECT_EQ(xml.find("<?", 1), std::string::npos) << c.name;
    // at moves past the end of each match, so each fragment must begin after the previous one
    // ends.
    std::size_t at = 0;
    for (const std::string& piece : c.in_order) {
      const std::size_t found = xml.find(piece, at);
      // ASSERT ends the whole test at the first miss, leaving any later samples unchecked.
      ASSERT_NE(found, std::string::npos) << c.name << ": missing or out of order: " << piece;
      at = found + piece.size();
    }
    // Exactly one line.
    const std::string line_open = c.root == "Invoice" ? "<cac:InvoiceLine>"
                                  : c.root == "Order" ? "<cac:OrderLine>"
                                                      : "<cac:DespatchLine>";
    // find equal to rfind means at most one occurrence; the ordered list above has already
    // required at least one.
    EXPECT_EQ(xml.find(line_open), xml.rfind(line_open)) << c.name;
  }
}

// For every sample, UBL ones included, the -o output must equal what the same command prints on
// standard output.
TEST(CliPreset, OutputOptionWritesTheSameBytesAndConfirms) {
  TempDir dir;
  for (const char* name : kAllNames) {
    // The reference comes from a plain run whose status is not checked here; the first test covers
    // that.
    const std::string expected = run_cli({"preset", name}).out;
    const std::string path = dir.file(std::string(name) + ".out");
    // Extra arguments and an unused --date do not disturb the command.
    const CliRun r = run_cli({"preset", name, "--date", "2020-01-01", "-o", path});
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.out, "") << name;
    // The confirmation counts the bytes of that reference and repeats the path as given.
    EXPECT_EQ(r.err, "Wrote " + std::to_string(expected.size()) + " bytes -> " + path + "\n") << name;
    EXPECT_EQ(read_file(path), expected) << name;
  }
}

TEST(CliPreset, UnknownNamesFailWithoutUsageAndCreateNoFile) {
  TempDir dir;
  const std::string path = dir.file("never.out");
  // Names match exactly: other case, surrounding spaces, a trailing line feed, a prefix, a bare
  // family word and the empty string are all unknown.
  for (const char* name : {"INVOIC_D96A", " invoic_d96a", "invoic_d96a ", "invoic", "peppol", "", "preset_invoic_d96a",
                           "utilmd_bdew\n"}) {
    const CliRun r = run_cli({"preset", name, "-o", path});
    EXPECT_EQ(r.status, 2) << "'" << name << "'";
    EXPECT_EQ(r.out, "");
    // The name is echoed between quotes exactly as given, and this one line is all of standard
    // error, with no usage text.
    EXPECT_EQ(r.err, std::string("error: unknown preset '") + name + "'\n");
    // The lookup fails before any output is written, so the -o target never comes into being.
    EXPECT_FALSE(file_exists(path)) << "'" << name << "'";
  }
  // An option word in the name position is the name.
  const CliRun opt = run_cli({"preset", "-o", path, "invoic_d96a"});
  EXPECT_EQ(opt.status, 2);
  EXPECT_EQ(opt.out, "");
  EXPECT_EQ(opt.err, "error: unknown preset '-o'\n");
  EXPECT_FALSE(file_exists(path));
}

TEST(CliPreset, UnknownNameLeavesAnExistingOutputFileAlone) {
  TempDir dir;
  const std::string path = dir.file("keep.out");
  std::ofstream(path, std::ios::binary) << "precious";
  // The existing content must still be there after the failed run.
  const CliRun r = run_cli({"preset", "nope", "-o", path});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(read_file(path), "precious");
}

// Every sample, EDIFACT or UBL, must pass plain validate with an empty findings list.
TEST(CliPreset, EverySampleValidates) {
  TempDir dir;
  for (const char* name : kAllNames) {
    const std::string path = write_preset(dir, name);
    const CliRun r = run_cli({"validate", path});
    // Both streams are shown on failure, since the report on standard output explains the status.
    EXPECT_EQ(r.status, 0) << name << ": " << r.out << r.err;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_NE(r.out.find("\"valid\":true"), std::string::npos) << name << ": " << r.out;
    EXPECT_NE(r.out.find("\"findings\":[]"), std::string::npos) << name << ": " << r.out;
  }
}

TEST(CliPreset, EnergySamplesPassTheBdewProfileForEveryRuleSet) {
  TempDir dir;
  // Only the two energy samples are run against the BDEW profile here.
  for (const char* name : {"utilmd_bdew", "mscons_bdew"}) {
    const std::string path = write_preset(dir, name);
    // One run without --date and three with a date, so the default and several rule sets are each
    // exercised.
    const std::vector<std::vector<std::string>> runs = {
        {"validate-bdew", path},
        {"validate-bdew", path, "--date", "2024-06-01"},
        {"validate-bdew", path, "--date", "2025-04-01"},
        {"validate-bdew", path, "--date", "2026-04-01"}};
    for (const std::vector<std::string>& args : runs) {
      const CliRun r = run_cli(args);
      // Runs with --date have the date at index 3; the default run is labelled as such.
      const std::string label = std::string(name) + (args.size() > 2 ? " " + args[3] : " (default date)");
      EXPECT_EQ(r.status, 0) << label << ": " << r.out << r.err;
      EXPECT_EQ(r.err, "") << label;
      EXPECT_NE(r.out.find("\"valid\":true"), std::string::npos) << label << ": " << r.out;
      EXPECT_NE(r.out.find("\"profile_valid\":true"), std::string::npos) << label << ": " << r.out;
      EXPECT_NE(r.out.find("\"findings\":[]"), std::string::npos) << label << ": " << r.out;
    }
  }
}

TEST(CliPreset, TradeSamplesAreNotBdewInterchanges) {
  TempDir dir;
  struct Case {
    const char* name;
    bool out_of_scope;  // ORDERS and DESADV are outside the profile's message types
  };
  // The INVOIC is of a message type the profile covers and fails only on its identifiers; the
  // other two also raise the message-type rule.
  for (const Case& c : {Case{"invoic_d96a", false}, Case{"orders_d01b", true}, Case{"desadv_d01b", true}}) {
    const std::string path = write_preset(dir, c.name);
    const CliRun r = run_cli({"validate-bdew", path});
    // Status 1 means a report was produced and is not valid, as opposed to 2 for a command that
    // gives no report.
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.out << r.err;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_NE(r.out.find("\"valid\":false"), std::string::npos) << c.name;
    // The GLNs fail the check digit; the qualifier 14 itself is accepted; the EDIFACT layers are clean.
    EXPECT_NE(r.out.find("\"rule_id\":\"BDEW-UNB-SENDER-ID\""), std::string::npos) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find("\"rule_id\":\"BDEW-UNB-RECIPIENT-ID\""), std::string::npos) << c.name;
    EXPECT_EQ(r.out.find("\"rule_id\":\"BDEW-UNB-QUAL\""), std::string::npos) << c.name;
    // Syntax and directory layers are reported valid side by side, so only the profile layer
    // fails.
    EXPECT_NE(r.out.find("\"syntax_valid\":true,\"directory_valid\":true"), std::string::npos) << c.name;
    // The message-type rule must fire exactly for the cases marked out_of_scope.
    EXPECT_EQ(r.out.find("\"rule_id\":\"BDEW-MSG-TYPE\"") != std::string::npos, c.out_of_scope) << c.name;
  }
}

}  // namespace
}  // namespace tarvoxel::testing
