// INVOIC to the Lumabrisk invoice JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/model.hpp"
#include "error.hpp"

namespace tarvoxel {

struct InvoiceParty {
  std::string name;
  std::optional<std::string> vat_id;
  std::string street;
  std::string city;
  std::string postal_code;
  std::string country_code = "DE";
};

struct InvoiceLine {
  std::string id;
  std::string name;
  std::string quantity = "1";
  std::string unit_code = "C62";
  std::string net_price = "0.00";
  std::string line_extension_amount = "0.00";
  std::string tax_category = "S";
  std::string tax_rate = "19";
};

// The working state of one conversion, filled by a single walk over the message.
struct InvoiceDraft {
  std::string invoice_number;
  std::string issue_date;
  std::optional<std::string> due_date;
  std::optional<std::string> delivery_date;
  std::string type_code = "380";
  std::string currency = "EUR";
  std::optional<std::string> order_reference;
  InvoiceParty seller;
  InvoiceParty buyer;
  std::optional<std::string> iban;
  std::optional<std::string> bic;
  std::vector<InvoiceLine> lines;
  std::optional<InvoiceLine> current_line;
  std::string current_party_qualifier;
  bool in_summary = false;
  std::vector<std::string> conversion_warnings;
};

struct LumabriskConversion {
  std::string json;
  std::vector<std::string> conversion_warnings;  // unescaped, in the order they arose
};

// Converts the first INVOIC message (all_messages order); Unsupported when there is none.
Result<LumabriskConversion> to_lumabrisk_json(const Interchange& interchange);

// Digits only: eight or more give YYYY-MM-DD, six give 20YY-MM-DD, anything else is kept.
std::string normalize_edifact_date(std::string_view text);

// null for an absent value, otherwise the escaped text in quotation marks.
std::string json_string_or_null(const std::optional<std::string>& value);

}  // namespace tarvoxel
