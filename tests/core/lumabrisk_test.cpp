/*
 * Tests the conversion of a parsed EDIFACT interchange into Lumabrisk minimal canonical JSON with
 * `to_lumabrisk_json`, and the helpers `normalize_edifact_date` and `json_string_or_null`. Whole
 * interchanges go through `convert_text`, while `convert` wraps a segment body in a bare INVOIC
 * message so each case shows a single mapping rule. Expected output is either compared byte for
 * byte or searched for fragments built by `line_json`, the party helpers and the warning builders.
 * These fragments include neighbouring keys, so they also pin the key order: header fields,
 * seller, buyer, payment_means, lines, and last the conversion_warnings array, which appears only
 * in outputs that have warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixtures.hpp"
#include "edifact/parser.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"

namespace tarvoxel {
namespace {

// Parse failures are handed on as the Result's error, so callers see parse errors and conversion
// errors through the same path.
Result<LumabriskConversion> convert_text(const std::string& text) {
  Result<Interchange> parsed = parse_interchange(text);
  if (!parsed) return parsed.error();
  return to_lumabrisk_json(parsed.value());
}

// One INVOIC message without UNB: the UNH is SEG[1], the first body segment SEG[2].
LumabriskConversion convert(const std::string& body) {
  Result<LumabriskConversion> r = convert_text("UNH+1+INVOIC:D:96A:UN'" + body + "UNT+2+1'");
  // On failure the error text is attached to the failed expectation, and an empty conversion is
  // returned so the test goes on and fails on its JSON checks instead of calling value() on an
  // error.
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : core_error_message(r.error()));
  return r.ok() ? std::move(r).value() : LumabriskConversion{};
}

// A party that no NAD filled: empty name and address parts, vat_id null, and country_code starting
// as DE.
const std::string kEmptyParty =
    "{\"name\":\"\",\"vat_id\":null,\"address\":{\"street\":\"\",\"city\":\"\",\"postal_code\":\"\","
    "\"country_code\":\"DE\"}}";

// The defaults are the values a LIN line starts with before later segments fill it: quantity 1,
// unit C62, price and amount 0.00, category S, rate 19. base_quantity is 1 in every line this
// builds.
std::string line_json(const std::string& id, const std::string& name, const std::string& qty = "1",
                      const std::string& unit = "C62", const std::string& price = "0.00",
                      const std::string& amount = "0.00", const std::string& category = "S",
                      const std::string& rate = "19") {
  return "{\"id\":\"" + id + "\",\"name\":\"" + name + "\",\"quantity\":\"" + qty +
         "\",\"unit_code\":\"" + unit + "\",\"net_price\":\"" + price +
         "\",\"base_quantity\":\"1\",\"line_extension_amount\":\"" + amount +
         "\",\"tax_category\":\"" + category + "\",\"tax_rate\":\"" + rate + "\"}";
}

// SEG positions count from 1 at the first segment of the text. In UnmappedSegmentWarningExample,
// UNB, UNH and BGM come first, so ALC is SEG[4].
std::string segment_warning(const std::string& tag, int position) {
  return "EDIFACT segment '" + tag + "' at SEG[" + std::to_string(position) +
         "] is not losslessly mapped into Lumabrisk minimal canonical JSON; verify business terms "
         "manually.";
}

std::string party_warning(const std::string& qualifier) {
  return "EDIFACT NAD qualifier '" + qualifier +
         "' is not mapped to Lumabrisk core Seller/Buyer party.";
}

// The sample maps DTM 137, 35 and 13 to issue, delivery and due date, and RFF+ON to both
// references. FII becomes payment means with the fixed type code 58. The summary MOAs and the
// second TAX after UNS add no line, and no warning arises.
TEST(Lumabrisk, InvoicSampleByteForByte) {
  Result<LumabriskConversion> r = convert_text(testing::kInvoicD96a);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(
      r.value().json,
      "{\"profile\":\"EN16931\",\"invoice_number\":\"RE-2026-9001\",\"issue_date\":\"2026-12-09\","
      "\"due_date\":\"2026-12-23\",\"delivery_date\":\"2026-12-09\",\"type_code\":\"380\","
      "\"currency\":\"EUR\",\"order_reference\":\"PO-2026-4412\",\"buyer_reference\":\"PO-2026-4412\","
      "\"seller\":{\"name\":\"Gravenholt Software GmbH\",\"vat_id\":\"DE298765432\",\"address\":"
      "{\"street\":\"Industriestrasse 42\",\"city\":\"Kalmsbrunn\",\"postal_code\":\"63517\","
      "\"country_code\":\"DE\"}},\"buyer\":{\"name\":\"Industrie Einkauf AG\",\"vat_id\":"
      "\"DE123456789\",\"address\":{\"street\":\"Hauptstrasse 10\",\"city\":\"Muenchen\","
      "\"postal_code\":\"80331\",\"country_code\":\"DE\"}},\"payment_means\":[{\"type_code\":\"58\","
      "\"iban\":\"DE89370400440532013000\",\"bic\":\"COBADEFFXXX\"}],\"lines\":[{\"id\":\"1\","
      "\"name\":\"Tarvoxel Standard Package\",\"quantity\":\"2\",\"unit_code\":\"C62\","
      "\"net_price\":\"1000.00\",\"base_quantity\":\"1\",\"line_extension_amount\":\"2000.00\","
      "\"tax_category\":\"S\",\"tax_rate\":\"19\"}]}");
  EXPECT_TRUE(r.value().conversion_warnings.empty());
}

// Without a DTM, issue_date is still written as an empty string, while due_date and delivery_date
// are left out entirely.
TEST(Lumabrisk, UnmappedSegmentWarningExample) {
  Result<LumabriskConversion> r =
      convert_text("UNB+UNOC:3+S+R+260101:0000+REF'UNH+1+INVOIC:D:96A:UN'BGM+380+INV-7'ALC+A'"
                   "UNT+4+1'UNZ+1+REF'");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().json,
            "{\"profile\":\"EN16931\",\"invoice_number\":\"INV-7\",\"issue_date\":\"\","
            "\"type_code\":\"380\",\"currency\":\"EUR\",\"seller\":" + kEmptyParty +
                ",\"buyer\":" + kEmptyParty +
                ",\"payment_means\":[],\"lines\":[],\"conversion_warnings\":[\"" +
                segment_warning("ALC", 4) + "\"]}");
  EXPECT_EQ(r.value().conversion_warnings, std::vector<std::string>{segment_warning("ALC", 4)});
}

// FTX, PAT and LOC add no field and no warning, so the output has no conversion_warnings key.
TEST(Lumabrisk, MessageWithNothingMappedGivesTheStartValues) {
  EXPECT_EQ(convert("FTX+AAI+++note'PAT+1'LOC+1'").json,
            "{\"profile\":\"EN16931\",\"invoice_number\":\"\",\"issue_date\":\"\",\"type_code\":"
            "\"380\",\"currency\":\"EUR\",\"seller\":" + kEmptyParty + ",\"buyer\":" + kEmptyParty +
                ",\"payment_means\":[],\"lines\":[]}");
}

// Both orders give OUTSIDE: the lower-case type is not matched, and the ungrouped message wins
// over the UNG-grouped one even when the group comes first in the text, as well as over SECOND
// after it.
TEST(Lumabrisk, ChoosesTheFirstInvoicInMessageListOrder) {
  const std::string grouped =
      "UNG+INVOIC+S+R+260101:0000+G1'UNH+G+INVOIC:D:96A:UN'BGM+380+IN-GROUP'UNT+3+G'UNE+1+G1'";
  const std::string outside = "UNH+O+INVOIC:D:96A:UN'BGM+380+OUTSIDE'UNT+3+O'";
  const std::string lower = "UNH+L+invoic:D:96A:UN'BGM+380+LOWER'UNT+3+L'";
  const std::string second = "UNH+2+INVOIC:D:96A:UN'BGM+380+SECOND'UNT+3+2'";
  for (const std::string& text : {grouped + lower + outside + second, lower + outside + grouped}) {
    Result<LumabriskConversion> r = convert_text(text);
    ASSERT_TRUE(r.ok());
    EXPECT_NE(r.value().json.find("\"invoice_number\":\"OUTSIDE\""), std::string::npos);
  }
}

// An interchange with only ORDERS, only a lower-case invoic, or no messages at all gives the same
// Unsupported error.
TEST(Lumabrisk, NoInvoicMessageIsUnsupported) {
  for (const std::string& text :
       {std::string("UNH+1+ORDERS:D:96A:UN'BGM+220+PO'UNT+3+1'"),
        std::string("UNH+1+invoic:D:96A:UN'BGM+380+X'UNT+3+1'"),
        std::string("UNB+UNOC:3+S+R+260101:0000+REF'UNZ+0+REF'")}) {
    Result<LumabriskConversion> r = convert_text(text);
    ASSERT_FALSE(r.ok()) << text;
    EXPECT_EQ(r.error().kind, CoreErrorKind::Unsupported);
    EXPECT_EQ(core_error_message(r.error()),
              "Unsupported: No EDIFACT INVOIC message found in interchange");
  }
}

// Separators are ignored, so "26/12/09" counts as the six digits 261209. Six digits are read as
// YYMMDD with "20" in front, so "202612" gives 2020-26-12. Twelve digits keep their date part, and
// other digit counts come back unchanged.
TEST(Lumabrisk, NormalizeEdifactDate) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"20261209", "2026-12-09"},     {"2026-12-09", "2026-12-09"},
      {"202612091030", "2026-12-09"}, {"261209", "2026-12-09"},
      {"202612", "2020-26-12"},       {"2026129", "2026129"},
      {"", ""},                       {"ASAP", "ASAP"},
      {"12345", "12345"},             {"26/12/09", "2026-12-09"},
      // Non-ASCII digits (here U+0663) are not digits of the date.
      {"2026120\xD9\xA3", "2026120\xD9\xA3"},
      {"13999999", "1399-99-99"},  // no range test
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalize_edifact_date(in), out) << in;
}

TEST(Lumabrisk, JsonStringOrNull) {
  EXPECT_EQ(json_string_or_null(std::nullopt), "null");
  EXPECT_EQ(json_string_or_null(std::string()), "\"\"");
  EXPECT_EQ(json_string_or_null(std::string("a\"b\\c\x01")), "\"a\\\"b\\\\c\\u0001\"");
}

// A later segment without a value resets a text field to "": a bare DTM+137 empties issue_date,
// and a bare BGM empties invoice_number but keeps type 381. DTM 171 and an empty qualifier map
// nothing. A CUX without a currency keeps CHF, while a later one with a currency wins whatever its
// qualifier.
TEST(Lumabrisk, HeaderSegmentRules) {
  struct Case {
    std::string body;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"DTM+13'", {"\"issue_date\":\"\",\"due_date\":\"\",\"type_code\""}, {"delivery_date"}},
      {"DTM+137:20261209:102'DTM+137'", {"\"issue_date\":\"\""}, {}},
      {"DTM+35:ASAP'", {"\"delivery_date\":\"ASAP\""}, {"due_date"}},
      {"DTM+35:202612:610'", {"\"delivery_date\":\"2020-26-12\""}, {}},
      {"DTM+171:20261209'DTM++20261209'", {"\"issue_date\":\"\""}, {"due_date", "delivery_date"}},
      {"BGM+381+A'BGM'", {"\"invoice_number\":\"\"", "\"type_code\":\"381\""}, {}},
      {"BGM+381+A'BGM++B'", {"\"invoice_number\":\"B\"", "\"type_code\":\"381\""}, {}},
      {"RFF+ON'", {"\"order_reference\":\"\",\"buyer_reference\":\"\",\"seller\""}, {}},
      {"RFF'RFF+ZZZ:1'", {}, {"order_reference", "buyer_reference"}},
      {"CUX+2:CHF:4'CUX+2'CUX+:'", {"\"currency\":\"CHF\""}, {}},
      {"CUX+2:USD'CUX+3:GBP'", {"\"currency\":\"GBP\""}, {}},
  };
  for (const Case& c : cases) {
    const std::string json = convert(c.body).json;
    // Each fragment in present must occur and each key in absent must not; failures print the body
    // and the full JSON.
    for (const std::string& p : c.present) EXPECT_NE(json.find(p), std::string::npos) << c.body << "\n" << json;
    for (const std::string& a : c.absent) EXPECT_EQ(json.find(a), std::string::npos) << c.body << "\n" << json;
  }
}

TEST(Lumabrisk, PartiesAndVatIdentifiers) {
  struct Case {
    std::string body;
    std::string seller;
    std::string buyer;
  };
  // vat is inserted as raw JSON, so callers pass either a quoted string or null.
  const auto party = [](const std::string& name, const std::string& vat, const std::string& street,
                        const std::string& city, const std::string& postal, const std::string& cc) {
    return "{\"name\":\"" + name + "\",\"vat_id\":" + vat + ",\"address\":{\"street\":\"" + street +
           "\",\"city\":\"" + city + "\",\"postal_code\":\"" + postal + "\",\"country_code\":\"" + cc +
           "\"}}";
  };
  // RFF+VA applies only to the latest SU or BY party, and a VA without a value gives "" rather
  // than null. Only the first component of a name is kept. The lower-case qualifier su maps to no
  // party.
  const std::vector<Case> cases = {
      // VA before any NAD, or after a party that is neither seller nor buyer: nothing.
      {"RFF+VA:X'NAD+DP'RFF+VA:Y'NAD+IV'RFF+VA:Z'NAD+PE'RFF+VA:W'NAD+ST'RFF+VA:V'", kEmptyParty,
       kEmptyParty},
      {"NAD+SU'RFF+VA'", party("", "\"\"", "", "", "", "DE"), kEmptyParty},
      {"NAD+BY'RFF+VA:B1'NAD+SU'RFF+VA:S1'NAD+DP'RFF+VA:X'",
       party("", "\"S1\"", "", "", "", "DE"), party("", "\"B1\"", "", "", "", "DE")},
      // A later NAD replaces the address, keeps the VAT identifier and a missing country.
      {"NAD+SU+id::9++N1+St1+C1+R+P1+AT'RFF+VA:S'NAD+SU+++N2'",
       party("N2", "\"S\"", "", "", "", "AT"), kEmptyParty},
      {"NAD+BY+id::9++Name:More+Street+City++12345+FR'", kEmptyParty,
       party("Name", "null", "Street", "City", "12345", "FR")},
      {"NAD+su++++lower'", kEmptyParty, kEmptyParty},
  };
  for (const Case& c : cases) {
    const std::string json = convert(c.body).json;
    EXPECT_NE(json.find("\"seller\":" + c.seller + ",\"buyer\":" + c.buyer + ","), std::string::npos)
        << c.body << "\n" << json;
  }
}

// Every FII+RB adds to one entry: a later IBAN or BIC replaces the earlier one, an empty FII
// changes nothing, and the entry is written only once an IBAN is known.
TEST(Lumabrisk, PaymentMeansFromFii) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FII+RB+IBAN1'", "[{\"type_code\":\"58\",\"iban\":\"IBAN1\",\"bic\":null}]"},
      {"FII+RB++BIC1'", "[]"},
      {"FII+RB++BIC1'FII+RB+IBAN1'", "[{\"type_code\":\"58\",\"iban\":\"IBAN1\",\"bic\":\"BIC1\"}]"},
      {"FII+RB+IBAN1+BIC1'FII+RB+IBAN2'FII+RB++BIC2'FII+RB'",
       "[{\"type_code\":\"58\",\"iban\":\"IBAN2\",\"bic\":\"BIC2\"}]"},
      {"FII+RB'", "[]"},
  };
  for (const auto& [body, means] : cases) {
    const std::string json = convert(body).json;
    EXPECT_NE(json.find("\"payment_means\":" + means + ",\"lines\""), std::string::npos)
        << body << "\n" << json;
  }
}

// Values are kept as written, commas included. A QTY without a number still sets the unit, and
// empty IMD or TAX values do not clear earlier ones. A TAX with only a rate keeps category S.
// After UNS, LIN+2 still takes IMD, QTY and PRI but keeps amount 0.00, S and 19.
TEST(Lumabrisk, LinesBeforeAndAfterSummarySection) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      // Line segments before the first LIN change nothing.
      {"QTY+47:5'PRI+AAA:9'IMD+F++:::x'MOA+203:9'TAX+7+VAT+++:::7+E'LIN+1'", line_json("1", "")},
      {"LIN+1++ITEM:EN'", line_json("1", "ITEM")},
      {"LIN'", line_json("", "")},
      {"LIN+1'IMD+F++:::Name'IMD+F'IMD+F++:::'QTY+47:3'QTY+47::KGM'PRI+AAA:12,50'"
       "MOA+203:37,50'MOA+125:1'TAX+7+VAT+++:::7+E'TAX+7+VAT+++:::'TAX+7+VAT'",
       line_json("1", "Name", "3", "KGM", "12,50", "37,50", "E", "7")},
      {"LIN+1'TAX+7+VAT+++:::5'", line_json("1", "", "1", "C62", "0.00", "0.00", "S", "5")},
      // After UNS: nothing fills until a LIN, and MOA and TAX never do again.
      {"LIN+1'UNS+S'QTY+47:9'MOA+203:1'LIN+2'IMD+F++:::Two'QTY+47:4:H87'PRI+AAA:5'MOA+203:20'"
       "TAX+7+VAT+++:::7+E'LIN+3'UNS+S'",
       line_json("1", "") + "," + line_json("2", "Two", "4", "H87", "5") + "," + line_json("3", "")},
      {"UNS+S'UNS+S'", ""},
  };
  for (const auto& [body, lines] : cases) {
    const std::string json = convert(body).json;
    const std::string expected = "\"lines\":[" + lines + "]}";
    // Only the tail of the JSON is compared. std::min keeps substr in range when the JSON is
    // shorter than the expected text, so that case fails the check instead of throwing.
    EXPECT_EQ(json.substr(json.size() - std::min(json.size(), expected.size())), expected)
        << body << "\n" << json;
  }
}

// TOD, TDT, PAI, ALI and ALC warn with their SEG position. NAD qualifiers DP, IV and PE are
// silent, while ST, an empty qualifier and SUX warn. ALC comes first at SEG[2] and the last ALC is
// at SEG[13].
TEST(Lumabrisk, WarningsInSegmentOrder) {
  const LumabriskConversion r = convert("ALC+A'NAD+ST'TOD+1'NAD'TDT+20'NAD+DP'NAD+IV'NAD+PE'"
                                        "PAI+::1'ALI+DE'NAD+SUX'ALC+C'");
  const std::vector<std::string> expected = {
      segment_warning("ALC", 2), party_warning("ST"),       segment_warning("TOD", 4),
      party_warning(""),         segment_warning("TDT", 6), segment_warning("PAI", 10),
      segment_warning("ALI", 11), party_warning("SUX"),     segment_warning("ALC", 13)};
  EXPECT_EQ(r.conversion_warnings, expected);
  // The warnings are expected as a JSON array that directly follows the empty lines array and
  // closes the object.
  std::string array = ",\"conversion_warnings\":[";
  for (std::size_t i = 0; i < expected.size(); ++i) array += (i ? ",\"" : "\"") + expected[i] + "\"";
  EXPECT_NE(r.json.find("\"lines\":[]" + array + "]}"), std::string::npos) << r.json;
}

// The body holds a real backslash, since EDIFACT's release character here is "?", not "\".
TEST(Lumabrisk, TextsAreJsonEscapedButWarningsKeptRaw) {
  // Values may hold a quotation mark, a backslash or a control character.
  const LumabriskConversion r = convert("NAD+S\"\\'NAD+SU+++A \"B\" \\ C\x01'");
  // The warnings vector keeps the qualifier's raw characters; they are escaped only when written
  // into the JSON array.
  EXPECT_EQ(r.conversion_warnings, std::vector<std::string>{party_warning("S\"\\")});
  EXPECT_NE(r.json.find("\"name\":\"A \\\"B\\\" \\\\ C\\u0001\""), std::string::npos) << r.json;
  EXPECT_NE(r.json.find("\"EDIFACT NAD qualifier 'S\\\"\\\\' is not mapped"), std::string::npos)
      << r.json;
}

}  // namespace
}  // namespace tarvoxel
