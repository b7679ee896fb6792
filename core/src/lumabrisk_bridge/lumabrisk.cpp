/*
 * Turns the first INVOIC message of an interchange into Lumabrisk JSON. to_lumabrisk_json walks
 * the message's segments once, and apply_segment writes each one into a shared InvoiceDraft. The
 * draft remembers the open invoice line, the last NAD qualifier and whether UNS has been seen, so
 * each segment's effect depends on the ones before it. draft_to_json then serializes the finished
 * draft, placing commas by looking at the last character written. Warnings collected along the way
 * go both into the JSON and into the returned list.
 */
#include "lumabrisk_bridge/lumabrisk.hpp"

#include "json_escape.hpp"

namespace tarvoxel {
namespace {

// Copies the view into an owned string, so the draft does not depend on the segment's storage.
std::string text_or_empty(const Segment& s, std::size_t element, std::size_t component) {
  return std::string(s.value(element, component));
}

// Replaces target only when the segment holds a non-empty value there.
template <class Target>
void set_if_non_empty(Target& target, const Segment& s, std::size_t element, std::size_t component) {
  // An empty value leaves the target as it was, so defaults such as country DE, type 380 or
  // currency EUR survive.
  const std::string_view v = s.value(element, component);
  if (!v.empty()) target = std::string(v);
}

// Moves the open line into the finished list. It is called at each LIN, at UNS and after the last
// segment, so no started line is lost.
void close_open_line(InvoiceDraft& d) {
  if (d.current_line) {
    d.lines.push_back(std::move(*d.current_line));
    d.current_line.reset();
  }
}

void append_segment_warning(InvoiceDraft& d, const Segment& s) {
  d.conversion_warnings.push_back("EDIFACT segment '" + s.tag + "' at SEG[" +
                                  std::to_string(s.position) +
                                  "] is not losslessly mapped into Lumabrisk minimal canonical "
                                  "JSON; verify business terms manually.");
}

void apply_nad(InvoiceDraft& d, const Segment& s) {
  // The qualifier is stored even when it names neither seller nor buyer, so a later RFF+VA is then
  // attached to no party.
  d.current_party_qualifier = text_or_empty(s, 1, 1);
  const std::string& q = d.current_party_qualifier;
  InvoiceParty* party = q == "SU" ? &d.seller : q == "BY" ? &d.buyer : nullptr;
  if (party != nullptr) {
    party->name = text_or_empty(s, 4, 1);
    party->street = text_or_empty(s, 5, 1);
    party->city = text_or_empty(s, 6, 1);
    party->postal_code = text_or_empty(s, 8, 1);
    set_if_non_empty(party->country_code, s, 9, 1);
  } else if (q != "DP" && q != "IV" && q != "PE") {
    d.conversion_warnings.push_back("EDIFACT NAD qualifier '" + q +
                                    "' is not mapped to Lumabrisk core Seller/Buyer party.");
  }
}

// Applies one segment to the draft. Line-level segments (IMD, QTY, PRI, MOA, TAX) change only the
// open line and are ignored while no LIN is open.
void apply_segment(InvoiceDraft& d, const Segment& s) {
  const std::string& tag = s.tag;
  // Tags that are not exactly three characters long are skipped without a warning.
  if (tag.size() != 3) return;
  if (tag == "BGM") {
    set_if_non_empty(d.type_code, s, 1, 1);
    d.invoice_number = text_or_empty(s, 2, 1);
  } else if (tag == "DTM") {
    const std::string_view qualifier = s.value(1, 1);
    // The date is normalized before the qualifier is checked; qualifiers other than 137, 13 and 35
    // discard it.
    std::string date = normalize_edifact_date(s.value(1, 2));
    if (qualifier == "137") {
      d.issue_date = std::move(date);
    } else if (qualifier == "13") {
      d.due_date = std::move(date);
    } else if (qualifier == "35") {
      d.delivery_date = std::move(date);
    }
  } else if (tag == "RFF") {
    const std::optional<std::string_view> qualifier = s.find_value(1, 1);
    if (!qualifier) return;
    if (*qualifier == "ON") {
      d.order_reference = text_or_empty(s, 1, 2);
    } else if (*qualifier == "VA") {
      // A VAT number goes to the party of the most recent NAD, so its place in the segment order
      // matters.
      if (d.current_party_qualifier == "SU") {
        d.seller.vat_id = text_or_empty(s, 1, 2);
      } else if (d.current_party_qualifier == "BY") {
        d.buyer.vat_id = text_or_empty(s, 1, 2);
      }
    }
  } else if (tag == "NAD") {
    apply_nad(d, s);
  } else if (tag == "FII") {
    // Needs at least two elements before the IBAN in element 2 and the BIC in element 3 are read.
    if (s.element_count() < 2) return;
    set_if_non_empty(d.iban, s, 2, 1);
    set_if_non_empty(d.bic, s, 3, 1);
  } else if (tag == "CUX") {
    set_if_non_empty(d.currency, s, 1, 2);
  } else if (tag == "LIN") {
    // A new LIN closes the previous line first, so consecutive lines do not merge.
    close_open_line(d);
    InvoiceLine line;
    line.id = text_or_empty(s, 1, 1);
    line.name = text_or_empty(s, 3, 1);
    d.current_line = std::move(line);
  } else if (tag == "IMD") {
    // When an IMD carries a description in element 3, component 4, it replaces the name taken from
    // the LIN.
    if (d.current_line && s.element_count() >= 3) set_if_non_empty(d.current_line->name, s, 3, 4);
  } else if (tag == "QTY") {
    if (!d.current_line) return;
    set_if_non_empty(d.current_line->quantity, s, 1, 2);
    set_if_non_empty(d.current_line->unit_code, s, 1, 3);
  } else if (tag == "PRI") {
    if (d.current_line) set_if_non_empty(d.current_line->net_price, s, 1, 2);
  } else if (tag == "MOA") {
    // After UNS, MOA and TAX belong to the summary section and do not change line data. Only MOA
    // qualifier 203 sets the line amount.
    if (d.in_summary || !d.current_line) return;
    if (s.value(1, 1) == "203") set_if_non_empty(d.current_line->line_extension_amount, s, 1, 2);
  } else if (tag == "TAX") {
    if (d.in_summary || !d.current_line || s.element_count() < 5) return;
    set_if_non_empty(d.current_line->tax_rate, s, 5, 4);
    set_if_non_empty(d.current_line->tax_category, s, 6, 1);
  } else if (tag == "UNS") {
    close_open_line(d);
    // Later segments see in_summary and no open line.
    d.in_summary = true;
  } else if (tag == "ALC" || tag == "TOD" || tag == "TDT" || tag == "PAI" || tag == "ALI") {
    append_segment_warning(d, s);
  }
}

// "key": after a comma, left out right after an opening brace.
void append_key(std::string& out, const char* key) {
  // Reads the last character, so the buffer must not be empty; every caller writes '{' or earlier
  // members first.
  if (out.back() != '{') out += ',';
  out += '"';
  out += key;
  out += "\":";
}

void append_member(std::string& out, const char* key, std::string_view value) {
  append_key(out, key);
  append_json_string(out, value);
}

void append_member_or_null(std::string& out, const char* key,
                           const std::optional<std::string>& value) {
  append_key(out, key);
  if (value) {
    append_json_string(out, *value);
  } else {
    out += "null";
  }
}

void append_party(std::string& out, const char* key, const InvoiceParty& p) {
  append_key(out, key);
  out += '{';
  append_member(out, "name", p.name);
  append_member_or_null(out, "vat_id", p.vat_id);
  append_key(out, "address");
  out += '{';
  append_member(out, "street", p.street);
  append_member(out, "city", p.city);
  append_member(out, "postal_code", p.postal_code);
  append_member(out, "country_code", p.country_code);
  // Closes the address object and the party object together.
  out += "}}";
}

void append_line(std::string& out, const InvoiceLine& l) {
  out += '{';
  append_member(out, "id", l.id);
  append_member(out, "name", l.name);
  append_member(out, "quantity", l.quantity);
  append_member(out, "unit_code", l.unit_code);
  append_member(out, "net_price", l.net_price);
  // The base quantity is always written as 1.
  append_member(out, "base_quantity", "1");
  append_member(out, "line_extension_amount", l.line_extension_amount);
  append_member(out, "tax_category", l.tax_category);
  append_member(out, "tax_rate", l.tax_rate);
  out += '}';
}

std::string draft_to_json(const InvoiceDraft& d) {
  std::string out;
  out.reserve(2048);
  out += '{';
  append_member(out, "profile", "EN16931");
  append_member(out, "invoice_number", d.invoice_number);
  append_member(out, "issue_date", d.issue_date);
  // Due and delivery dates appear only when a matching DTM was seen; the other members are always
  // written, defaults included.
  if (d.due_date) append_member(out, "due_date", *d.due_date);
  if (d.delivery_date) append_member(out, "delivery_date", *d.delivery_date);
  append_member(out, "type_code", d.type_code);
  append_member(out, "currency", d.currency);
  if (d.order_reference) {
    // The buyer reference repeats the order reference: INVOIC carries none of its own here.
    append_member(out, "order_reference", *d.order_reference);
    append_member(out, "buyer_reference", *d.order_reference);
  }
  append_party(out, "seller", d.seller);
  append_party(out, "buyer", d.buyer);
  append_key(out, "payment_means");
  out += '[';
  // Without an IBAN the payment_means array stays empty, and a BIC alone is not written. Payment
  // means type 58 is fixed.
  if (d.iban) {
    out += '{';
    append_member(out, "type_code", "58");
    append_member(out, "iban", *d.iban);
    append_member_or_null(out, "bic", d.bic);
    out += '}';
  }
  out += ']';
  append_key(out, "lines");
  out += '[';
  // Commas between lines are placed here, because each line opens with its own brace and
  // append_key is not used for it.
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (i > 0) out += ',';
    append_line(out, d.lines[i]);
  }
  out += ']';
  // The warnings member is left out entirely when there are no warnings.
  if (!d.conversion_warnings.empty()) {
    append_key(out, "conversion_warnings");
    out += '[';
    for (std::size_t i = 0; i < d.conversion_warnings.size(); ++i) {
      if (i > 0) out += ',';
      append_json_string(out, d.conversion_warnings[i]);
    }
    out += ']';
  }
  out += '}';
  return out;
}

}  // namespace

std::string normalize_edifact_date(std::string_view text) {
  std::string digits;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') digits += ch;
    // Stopping at eight digits keeps a date and time value such as CCYYMMDDHHMM to its date part.
    if (digits.size() == 8) break;  // later digits are dropped anyway
  }
  if (digits.size() == 8) {
    return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
  }
  if (digits.size() == 6) {
    return "20" + digits.substr(0, 2) + "-" + digits.substr(2, 2) + "-" + digits.substr(4, 2);
  }
  // Any other digit count, such as seven, returns the input as it stands, separators included.
  return std::string(text);
}

std::string json_string_or_null(const std::optional<std::string>& value) {
  if (!value) return "null";
  std::string out;
  append_json_string(out, *value);
  return out;
}

Result<LumabriskConversion> to_lumabrisk_json(const Interchange& interchange) {
  const Message* invoice = nullptr;
  // Takes the first INVOIC in all_messages order and ignores any later ones.
  for (const Message* m : all_messages(interchange)) {
    if (m->message_type == "INVOIC") {
      invoice = m;
      break;
    }
  }
  if (invoice == nullptr) {
    return CoreError{CoreErrorKind::Unsupported, "No EDIFACT INVOIC message found in interchange"};
  }
  InvoiceDraft draft;
  for (const Segment& s : invoice->segments) apply_segment(draft, s);
  // The last line is closed here, since a message need not end with UNS.
  close_open_line(draft);
  LumabriskConversion result;
  // The JSON must be built before the warnings are moved out of the draft, or its warnings member
  // would be empty.
  result.json = draft_to_json(draft);
  result.conversion_warnings = std::move(draft.conversion_warnings);
  return result;
}

}  // namespace tarvoxel
