#include <gtest/gtest.h>

#include <string>

#include "core/fixtures.hpp"
#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "peppol/xml_reader.hpp"
#include "validate_document.hpp"

namespace tarvoxel {
namespace {

const std::string kEmptyInputReport =
    "{\"standard\":\"EDIFACT:PARSE-ERROR\",\"valid\":false,\"syntax_valid\":false,"
    "\"directory_valid\":null,\"profile_valid\":null,\"rules_checked\":1,\"scope_notices\":[],"
    "\"findings\":[{\"rule_id\":\"ISO9735-PARSE-01\",\"layer\":\"syntax\",\"severity\":\"fatal\","
    "\"location\":\"INTERCHANGE\",\"message_en\":\"EDIFACT syntax error: Empty EDIFACT "
    "interchange\",\"message_de\":\"EDIFACT-Parsefehler: EDIFACT syntax error: Empty EDIFACT "
    "interchange\"}]}";

// What the EDIFACT path must give for these bytes: the directory report of the parsed
// interchange, or the parse-error report carrying the parser's own message.
void expect_edifact_path(std::string_view bytes) {
  const ValidationReport report = validate_document(bytes);
  auto parsed = parse_interchange(bytes);
  if (parsed) {
    EXPECT_EQ(report_to_json(report), report_to_json(validate_directory(parsed.value())));
    return;
  }
  const std::string message = core_error_message(parsed.error());
  EXPECT_EQ(report.standard, "EDIFACT:PARSE-ERROR");
  EXPECT_FALSE(report.valid);
  EXPECT_FALSE(report.syntax_valid);
  EXPECT_EQ(report.directory_valid, std::nullopt);
  EXPECT_EQ(report.profile_valid, std::nullopt);
  EXPECT_EQ(report.rules_checked, 1u);
  ASSERT_EQ(report.findings.size(), 1u);
  const Finding& f = report.findings[0];
  EXPECT_EQ(f.rule_id, "ISO9735-PARSE-01");
  EXPECT_EQ(f.layer, FindingLayer::Syntax);
  EXPECT_EQ(f.severity, Severity::Fatal);
  EXPECT_EQ(f.location, "INTERCHANGE");
  EXPECT_EQ(f.message_en, message);
  EXPECT_EQ(f.message_de, "EDIFACT-Parsefehler: " + message);
}

TEST(Dispatcher, EmptyAndBlankInputsGiveTheParseErrorReport) {
  EXPECT_EQ(report_to_json(validate_document("")), kEmptyInputReport);
  EXPECT_EQ(report_to_json(validate_document(" \t\r\n  ")), kEmptyInputReport);
}

TEST(Dispatcher, RoutesByTheFirstNonWhiteCharacter) {
  const struct {
    std::string bytes;
    const char* standard;  // nullptr: the EDIFACT path
  } cases[] = {
      {"<Foo/>", "UBL:UNKNOWN:Foo"},
      {"\n\t  <Foo/>", "UBL:UNKNOWN:Foo"},
      // U+00A0, U+3000, U+2028, U+0085 and U+000B are White_Space too.
      {"\xC2\xA0\xE3\x80\x80\xE2\x80\xA8\xC2\x85\v<Foo/>", "UBL:UNKNOWN:Foo"},
      {"  <Invoice><ID>1", "PEPPOL:INVALID-XML"},
      {"<", "PEPPOL:INVALID-XML"},
      // A byte-order mark is not white space: the parser gets the whole input.
      {"\xEF\xBB\xBF<Invoice/>", nullptr},
      // Bytes that are not UTF-8 (here ISO 8859-1 umlauts) send XML to EDIFACT too.
      {"<Invoice><Note>M\xFC" "nchen</Note></Invoice>", nullptr},
      {"<Foo/>\xC0\xAF", nullptr},
      {"hello", nullptr},
      {"\xE2\x80\x8B<Foo/>", nullptr},  // U+200B ZERO WIDTH SPACE is not White_Space
      {testing::kInvoicD96a, nullptr},
      {" \n" + testing::kInvoicD96a, nullptr},
      {"UNA:+.? 'UNB+UNOC:3+A\xE4:14+B:14+261209:1030+X'UNZ+0+X'", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    if (c.standard) {
      EXPECT_EQ(validate_document(c.bytes).standard, c.standard);
    } else {
      expect_edifact_path(c.bytes);
    }
  }
}

TEST(Dispatcher, XmlPathGetsTheTextFromTheFirstAngleBracket) {
  // Leading white space does not count against the reader's size limit.
  std::string text = "<Foo>";
  text.append(MAX_XML_BYTES - 11, 'x');
  text += "</Foo>";
  ASSERT_EQ(text.size(), MAX_XML_BYTES);
  EXPECT_EQ(validate_document("   \n" + text).standard, "UBL:UNKNOWN:Foo");
  text.insert(text.size() - 6, "x");
  const ValidationReport refused = validate_document("   \n" + text);
  EXPECT_EQ(refused.standard, "PEPPOL:INVALID-XML");
  ASSERT_EQ(refused.findings.size(), 1u);
  EXPECT_EQ(refused.findings[0].message_en, "Resource limit exceeded: XML exceeds 32 MiB limit");

  // A complete UBL document comes out the same as through the rules directly.
  const std::string order =
      "\xEF\xBB\xBF"
      "<?xml version=\"1.0\"?><Order><cbc:CustomizationID>urn:fdc:peppol.eu:poacc:trns:order:3"
      "</cbc:CustomizationID><cbc:ProfileID>urn:fdc:peppol.eu:poacc:bis:order_only:3"
      "</cbc:ProfileID><cbc:ID>1</cbc:ID><cbc:IssueDate>2026-12-09</cbc:IssueDate>"
      "<cac:BuyerCustomerParty><cac:Party><cbc:EndpointID schemeID=\"0088\">1</cbc:EndpointID>"
      "</cac:Party></cac:BuyerCustomerParty><cac:SellerSupplierParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"0088\">2</cbc:EndpointID></cac:Party>"
      "</cac:SellerSupplierParty><cac:OrderLine/></Order>";
  // Without the mark it is XML and valid; with it, it is EDIFACT.
  const ValidationReport xml = validate_document(std::string_view(order).substr(3));
  EXPECT_EQ(xml.standard, "PEPPOL:BIS-ORDER-3.0:T01");
  EXPECT_TRUE(xml.valid);
  EXPECT_EQ(xml.rules_checked, 7u);
  expect_edifact_path(order);
}

}  // namespace
}  // namespace tarvoxel
